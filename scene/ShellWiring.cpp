#include "engine/Log.h"
#include "scene/Windows.h"
#include "shell/UIController.h"

namespace mg {

// The screen controller holds every window; it reaches them only through these fields.
void wireShell(SceneContext& ctx) {
  auto* ui = ctx.managers.get<UIController>();
  if (!ui) {
    Log::error("wireShell: no UIController on the managers");
    return;
  }
  const Windows& w = ctx.windows;
  ui->UICanvas = &ctx.canvas;
  ui->homeScreen = w.homeScreen;
  ui->episodeScreen = w.episodeScreen;
  ui->levelScreen = w.levelScreen;
  ui->gameScreen = w.gameScreen;
  ui->settingScreen = w.settingScreen;
  ui->levelCompleteScreen = w.levelCompleteScreen;
  ui->quitGameScreen = w.quitGameScreen;
  ui->selectLanguageScreen = w.selectLanguageScreen;
  ui->commonPopup = w.commonPopup;
  ui->revealLetterPopup = w.revealLetterPopup;
  ui->removeLettersPopup = w.removeLettersPopup;
  ui->getMoreCoinsPopup = w.getMoreCoinsPopup;
  ui->rememberScreen = w.rememberScreen;
  ui->puzzleScreen = w.puzzleScreen;
  ui->schulteScreen = w.schulteScreen;
  ui->gameManagerScreen = w.gameManagerScreen;
  ui->refrashPopup = w.refrashPopup;
  ui->searchPopup = w.searchPopup;
  ui->viewPopup = w.viewPopup;
  ui->errorPopup = w.errorPopup;
  ui->errorNoStepPopup = w.errorNoStepPopup;
  ui->selectLevelPopup = w.selectLevelPopup;
  ui->dailyBonusPopup = w.dailyBonusPopup;
}

}  // namespace mg
