/*
 * Fills one level-list entry. SetLevelUI takes the pictures from the level data, while
 * InitializeLevel sets the locked or open look from its two flags and the number from levelNumber,
 * which must be set beforehand.
 */
#include "wordpuzzle/LevelContent.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "wordpuzzle/EpisodeScreen.h"
#include "wordpuzzle/Level.h"
#include "wordpuzzle/WordPuzzleText.h"

namespace mg {

void LevelContent::SetLevelUI(const Level* thisLevel) {
  if (!thisLevel) return;
  const AssetLibrary* assets = runtime().assets();
  for (size_t i = 0; i < pictureFrames.size() && i < thisLevel->allPictures.size(); ++i) {
    if (!pictureFrames[i]) continue;
    const std::string& path = thisLevel->allPictures[i];
    // An empty path or absent library clears the frame, so no picture of a previously shown level
    // stays behind.
    pictureFrames[i]->sprite = (assets && !path.empty()) ? assets->picture(path) : PictureRef{};
    if (!pictureFrames[i]->sprite) Log::warning("LevelContent: picture \"" + path + "\" missing");
  }
}

void LevelContent::InitializeLevel(bool isLocked, bool isLastUnlockedLevel) {
  if (auto* group = object().get<AlphaGroup>()) group->alpha = isLocked ? 0.5f : 1.0f;
  if (imgLock) imgLock->setActive(isLocked);
  if (imgSign) imgSign->setActive(!isLocked);
  if (auto* button = object().get<PushButton>()) button->interactable = !isLocked;
  if (!isLocked)
    if (auto* sign = imgSign ? imgSign->get<Picture>() : nullptr) {
      const EpisodeScreen& screen = EpisodeScreen::Instance();
      // The last unlocked level gets the arrow, the other open ones the check mark. Locked entries
      // skip this, since their sign is hidden.
      sign->sprite = isLastUnlockedLevel ? screen.imgRightArrow : screen.imgCheckMark;
    }
  if (txtLevel) txtLevel->text = wordPuzzleText("txtLevel") + " " + std::to_string(levelNumber);
}

}  // namespace mg
