/*
 * Fills one entry of the episode list and gives it a locked, current or finished look.
 * SetEpisodeUI must come first, as it stores the episode number and the original sign; after that,
 * every enabling works out the look again from the player's progress. A press hands the number to
 * the episode screen, which opens the levels.
 */
#include "wordpuzzle/EpisodeContent.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "wordpuzzle/EpisodeScreen.h"
#include "wordpuzzle/Level.h"
#include "wordpuzzle/WordPuzzleText.h"

namespace mg {

namespace {

Picture* signPicture(SceneObject* sign) { return sign ? sign->get<Picture>() : nullptr; }

}  // namespace

void EpisodeContent::SetEpisodeUI(int _episodeNumber, const std::string& episodeName, const Level* thisLevel) {
  if (thisLevel) {
    const AssetLibrary* assets = runtime().assets();
    // Stops at the shorter of the two lists; frames beyond the level's pictures keep what the
    // template showed.
    for (size_t i = 0; i < pictureFrames.size() && i < thisLevel->allPictures.size(); ++i) {
      if (!pictureFrames[i]) continue;
      const std::string& path = thisLevel->allPictures[i];
      pictureFrames[i]->sprite = (assets && !path.empty()) ? assets->picture(path) : PictureRef{};
      if (!pictureFrames[i]->sprite) Log::warning("EpisodeContent: picture \"" + path + "\" missing");
    }
  }
  if (txtEpisodeName) txtEpisodeName->text = episodeName;
  // Saved before onEnable can put the check mark in its place, so the entry can return to this
  // sign later.
  if (Picture* sign = signPicture(imgSign)) templateSign_ = sign->sprite;
  isInitialized = true;
  episodeNumber = _episodeNumber;
}

void EpisodeContent::onEnable() {
  // A fresh clone can be switched on before it has a number, and then there is no progress to
  // compare with.
  if (!isInitialized) return;
  const int p = UIController::Instance().currentProgressEpisode;
  // With progress at episode 3, entries 1 and 2 get the check mark, 3 keeps the template's sign,
  // and 4 onwards are dimmed, locked and cannot be pressed.
  const bool locked = episodeNumber > p;
  if (auto* group = object().get<AlphaGroup>()) group->alpha = locked ? 0.5f : 1.0f;
  if (imgLock) imgLock->setActive(locked);
  if (imgSign) imgSign->setActive(!locked);
  if (auto* button = object().get<PushButton>()) button->interactable = !locked;
  // The sign follows the progress of the language in play, which may be lower than the
  // one that ticked this entry before.
  if (Picture* sign = signPicture(imgSign); sign && !locked)
    sign->sprite = episodeNumber < p ? EpisodeScreen::Instance().imgCheckMark : templateSign_;
  // The name given to SetEpisodeUI lasts only until this line next runs.
  if (txtEpisodeName) txtEpisodeName->text = wordPuzzleText("txtEpisode") + " " + std::to_string(episodeNumber);
}

void EpisodeContent::OnOpenEpisodeButtoPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  EpisodeScreen::Instance().OpenLevelScreen(episodeNumber);
}

const MethodTable& EpisodeContent::methods() const {
  static const MethodTable t =
      MethodTable().call("OnOpenEpisodeButtoPressed", &EpisodeContent::OnOpenEpisodeButtoPressed);
  return t;
}

void EpisodeContent::remap(const CloneMap& map) {
  // Taken by reference, so the fix changes the array itself and not a copy of the pointer.
  for (auto*& frame : pictureFrames) map.fix(frame);
  map.fix(txtEpisodeName);
  map.fix(imgLock);
  map.fix(imgSign);
}

}  // namespace mg
