/*
 * Sets up one picker entry for its level key and decides what a press does. An unlocked entry
 * starts its level directly; a locked one leaves itself in SelectedLevelPopup::level and shows a
 * rewarded video, after which the popup calls OnClick() on it.
 */
#include "grid/LevelUI.h"

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "grid/GridManager.h"
#include "grid/SelectedLevelPopup.h"
#include "services/AdManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"

namespace mg {

// clone() copies the pointers as they are, so without this a copy would keep switching the
// template's children.
void LevelUI::remap(const CloneMap& map) {
  map.fix(imgIcon);
  map.fix(imgAds);
  map.fix(imgLock);
  map.fix(imgSign);
  map.fix(txtAds);
  map.fix(imgNext);
  map.fix(txtLevel);
}

void LevelUI::Init(int32_t k, const std::string& title, bool locked, bool won) {
  key = k;
  isLocked = locked;
  // A locked entry's face is dimmed; its padlock, video sign and caption stay whole, so
  // the caption keeps its contrast on its band.
  if (auto* group = object().get<AlphaGroup>()) group->alpha = 1.0f;
  if (auto* face = object().get<Picture>()) face->setAlpha(locked ? 0.5f : 1.0f);
  if (imgIcon) imgIcon->setActive(!locked);
  // Tick and play sign exclude each other: with progress at 5, entry 4 wears the tick, 5 the play
  // sign and 6 the lock.
  if (imgSign) imgSign->setActive(!locked && won);
  if (imgNext) imgNext->setActive(!locked && !won);
  for (SceneObject* o : {imgLock, imgAds, txtAds})
    if (o) o->setActive(locked);
  if (txtLevel) txtLevel->text = title;
  if (auto* b = object().get<PushButton>()) b->addListener([this] { onClick(); });
}

void LevelUI::onClick() {
  if (!isLocked) {
    OnClick();
    return;
  }
  if (AdManager::Instance().isRewardedAvailable()) {
    // Set before the video starts, because the popup's finish handler reads it.
    SelectedLevelPopup::level = this;
    AdManager::Instance().ShowRewarded();
  }
}

// Does not check isLocked, which lets a watched video start a locked level.
void LevelUI::OnClick() {
  GridManager& gm = GridManager::Instance();
  gm.SetSize(key, 3, 1, 0);
  gm.LoadLevel();
  UIExtentions::Deactivate(UIController::Instance().selectLevelPopup);
}

}  // namespace mg
