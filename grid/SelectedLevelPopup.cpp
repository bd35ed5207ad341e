#include "grid/SelectedLevelPopup.h"

#include "grid/GridManager.h"
#include "grid/WalletPause.h"
#include "grid/LevelUI.h"
#include "services/AdManager.h"

namespace mg {

void SelectedLevelPopup::onEnable() {
  // A video watched here unlocks a level; the wallet must not pay for it as well.
  WalletPause::update();
  rewardedLink_ = EventLink(AdManager::OnRewardedFinishedEvent, [this](bool done) { OnRewardedFinished(done); });

  if (!levelContentScroll || !levelUIPref) return;
  for (size_t i = 0; i < levelContentScroll->childCount(); ++i) levelContentScroll->child(i).destroy();
  // The entries of the old list are going; none of them may be played by a late video.
  level = nullptr;

  GridManager& gm = GridManager::Instance();
  const int32_t unlocked = gm.key();
  for (int32_t k = gm.keyMin(); k < gm.keyMax(); ++k) {
    if (!gm.HasKey(k)) continue;
    const GridSize s = gm.items[static_cast<size_t>(k)];
    SceneObject& entry = levelUIPref->object().clone(*levelContentScroll, "level-" + std::to_string(k));
    entry.setActive(true);
    if (auto* ui = entry.get<LevelUI>()) ui->Init(k, std::to_string(s.x) + "x" + std::to_string(s.y), unlocked < k, k < unlocked);
  }
}

void SelectedLevelPopup::onDisable() {
  rewardedLink_.reset();
  WalletPause::update();
  GridManager::Instance().PickerClosed();
}

void SelectedLevelPopup::onDestroy() {
  if (level && level->object().isDescendantOf(object())) level = nullptr;
}

void SelectedLevelPopup::OnRewardedFinished(bool isCompleted) {
  if (isCompleted && level) level->OnClick();
}

}  // namespace mg
