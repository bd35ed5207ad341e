#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "render/SceneRenderer.h"
#include "app/SoftwarePainter.h"
#include "render/TextLayout.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollArea.h"
#include "grid/GridManager.h"
#include "grid/LevelComplete.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "scene/Theme.h"
#include "stats/Statistics.h"
#include "tests/app/AppFixture.h"

namespace mg::app {
namespace {

// Every window of the screen controller's table, the category screens and the card a game
// shows the first time it is played (which opens over the grid screen by itself).
std::vector<SceneObject*> allWindows(const Windows& w) {
  return {w.homeScreen,        w.episodeScreen,       w.levelScreen,        w.gameScreen,        w.settingScreen,
          w.levelCompleteScreen, w.quitGameScreen,    w.selectLanguageScreen, w.commonPopup,       w.revealLetterPopup,
          w.removeLettersPopup, w.getMoreCoinsPopup,  w.rememberScreen,     w.puzzleScreen,      w.schulteScreen,
          w.gameManagerScreen, w.refrashPopup,        w.searchPopup,        w.viewPopup,         w.errorPopup,
          w.errorNoStepPopup,  w.selectLevelPopup,    w.dailyBonusPopup,   w.statisticsScreen,  w.howToCard};
}

bool insideScrollArea(const SceneObject& o) {
  // The walk starts at the parent, so a ScrollArea on the object itself does not count. Scrolled
  // content may rightly lie off the canvas, which is why textProblems() asks.
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (p->get<ScrollArea>()) return true;
  return false;
}

class RenderEveryWindow : public AppFixture {
 protected:
  // Only this window on, fully shown, after its opening has played out.
  void showAlone(SceneObject& window) {
    // Null entries are passed over here; the tests assert on them before they call this.
    for (SceneObject* w : allWindows(session->windows()))
      if (w) w->setActive(false);
    window.setActive(true);
    runtime().step(HeadlessDriver::kFrame);
    // Forty more frames let the opening animation run out, so that positions and sizes are read at
    // rest.
    for (int i = 0; i < 40; ++i) runtime().step(HeadlessDriver::kFrame);
    // The group's alpha is forced to full, and one more frame follows so that the tree is updated
    // with it.
    if (auto* g = window.get<AlphaGroup>()) g->alpha = 1;
    runtime().step(HeadlessDriver::kFrame);
  }

  // Problems with the texts of the window: a line outside its box, a box off the canvas.
  std::vector<std::string> textProblems(SceneObject& window, const std::string& language) {
    std::vector<std::string> out;
    // At 1080 x 1920 the scale is 1, so the pixel sizes in the messages are canvas units.
    const Viewport vp = Viewport::fit(1080, 1920);
    for (const auto& t : SceneRenderer::texts(runtime().root(), vp)) {
      // texts() collects from the whole tree, so texts outside this window are dropped. The window
      // is compared separately in case it carries a label itself.
      if (!t.object->isDescendantOf(window) && t.object != &window) continue;
      const Label* label = t.object->get<Label>();
      const std::string where = language + " " + window.name() + "/" + t.object->name() + " \"" + label->plainText() + "\"";
      // The raw text goes in, tags included, with the style and box the renderer reports, so the
      // lines are those of the drawn label.
      const TextLayout layout = TextLayout::make(label->text, t.style, t.box.w, t.box.h, *measurer);
      for (const auto& line : layout.lines) {
        // Positions count from the box's corner, with one pixel of slack for rounding: in a box
        // 300 wide, a line starting at 0 may be up to 301 wide.
        if (line.left < -1 || line.left + line.width > t.box.w + 1)
          out.push_back(where + ": a line " + std::to_string(line.width) + " px wide in a box of " +
                        std::to_string(t.box.w));
        if (line.top < -1 || line.top + layout.lineHeight > t.box.h + 1)
          out.push_back(where + ": " + std::to_string(layout.lines.size()) + " lines do not fit a box " +
                        std::to_string(t.box.h) + " px high");
      }
      if (!insideScrollArea(*t.object)) {
        const PixelRect on = t.box.intersect(vp.canvasArea());
        // One percent of the area may be lost to rounding. A 200 x 50 box that is 1 px off keeps
        // 9950 of 10000 and passes; 5 px off leaves 9750 and is reported.
        if (on.w * on.h < t.box.w * t.box.h * 0.99f) out.push_back(where + ": its box leaves the canvas");
      }
    }
    return out;
  }

  // The size a label of the window is drawn at on the full canvas, 0 when it is not drawn.
  float drawnSize(const SceneObject& label) {
    for (const auto& t : SceneRenderer::texts(runtime().root(), Viewport::fit(1080, 1920)))
      if (t.object == &label) return t.style.pixelSize;
    return 0;
  }
};

// With MINDGRID_SHOT_DIR set, each window is also saved there as a PNG, in each language of
// MINDGRID_SHOT_LANGUAGES ("DE FR"; the start language without it): tools/window_shots.sh.
TEST_F(RenderEveryWindow, EachWindowDrawsSomethingOfItsOwn) {
  start();
  run("wait 1");
  const char* shotDir = std::getenv("MINDGRID_SHOT_DIR");
  const char* shotLanguages = std::getenv("MINDGRID_SHOT_LANGUAGES");
  std::vector<std::string> languages;
  if (shotDir && shotLanguages) {
    std::istringstream words(shotLanguages);
    for (std::string code; words >> code;) languages.push_back(code);
  }
  if (languages.empty()) languages.push_back("");
  const Viewport vp = Viewport::fit(540, 960);
  SceneRenderer renderer;
  renderer.canvas = theme::background;
  for (const std::string& language : languages)
  for (SceneObject* window : allWindows(session->windows())) {
    if (!language.empty()) LocalizationManager::Instance().SetLanguage(language);
    ASSERT_NE(window, nullptr);
    SCOPED_TRACE(window->name());
    if (window == session->windows().levelScreen) {
      // The level list shows an episode: open it from the episode list, as a player does.
      showAlone(*session->windows().episodeScreen);
      EXPECT_EQ(run("tap EpisodeScreen episode-1")["tapped"], "episode-1");
      run("wait 1");
      ASSERT_TRUE(window->activeInHierarchy());
    } else {
      showAlone(*window);
    }
    SoftwarePainter painter(vp.pixelWidth, vp.pixelHeight, fonts.get());
    const SceneRenderer::Stats stats = renderer.render(runtime().root(), vp, painter);
    EXPECT_GT(stats.texts + stats.pictures + stats.panels, 1);
    // Not blank: a fair share of pixels differ from the commonest colour (the backdrop).
    std::map<uint32_t, int> counts;
    const auto& px = painter.pixels();
    for (size_t i = 0; i < px.size(); i += 4)
      ++counts[(uint32_t{px[i]} << 16) | (uint32_t{px[i + 1]} << 8) | px[i + 2]];
    int commonest = 0;
    for (const auto& [colour, n] : counts) commonest = std::max(commonest, n);
    const int total = vp.pixelWidth * vp.pixelHeight;
    EXPECT_GT(total - commonest, total / 100) << "the window is nearly one colour";
    EXPECT_GT(counts.size(), 8u);
    if (shotDir)
      painter.savePng(std::filesystem::path(shotDir) / ((language.empty() ? "" : language + "-") + window->name() + ".png"));
  }
}

TEST_F(RenderEveryWindow, EveryTextFitsItsWidgetInEveryLanguage) {
  start();
  run("wait 1");
  std::vector<std::string> problems;
  for (const char* code : {"EN", "FR", "DE", "IT", "ES", "SV"}) {
    // The language is set before showAlone(), whose frames then run with it.
    LocalizationManager::Instance().SetLanguage(code);
    for (SceneObject* window : allWindows(session->windows())) {
      ASSERT_NE(window, nullptr);
      showAlone(*window);
      // Problems are gathered rather than failed at once, so one run lists them for all windows
      // and languages.
      for (auto& p : textProblems(*window, code)) problems.push_back(std::move(p));
    }
  }
  for (const auto& p : problems) ADD_FAILURE() << p;
}

// The windows as a player who has played for years sees them: the statistics with the
// widest numbers each field can show, level completion with a time and a best, Fifteen's
// moves and undo, in every language.
TEST_F(RenderEveryWindow, TextsWithTheirWidestNumbersFitInEveryLanguage) {
  nlohmann::json totals = {{"wordSolved", 99999}, {"wordHints", 99999},    {"coinsEarned", 9999999},
                           {"coinsSpent", 9999999}, {"daysPlayed", 9999}, {"streak", 9999},
                           {"longestStreak", 9999}, {"lastWinDay", Statistics::today()}};
  nlohmann::json bests = nlohmann::json::object();
  for (const char* kind : {"Squares", "Numbers", "Colors", "Sequence", "HorseRide", "Fifteen", "FindPair", "ST"}) {
    totals["kinds"][kind] = {{"won", 99999}, {"errors", 9999999}, {"hints", 99999}};
    bests[kind] = {{"8x8", 3599.94}};
  }
  bests["ST"] = {{"5x5 Ru", 3599.94}};
  bests["moves"] = {{"Fifteen", {{"8x8", 99999}}}};
  nlohmann::json days = {{"day", Statistics::today()}, {"wins", std::vector<int>(30, 9999)}};
  store.setString("statsTotals", totals.dump());
  store.setString("statsBests", bests.dump());
  store.setString("statsDays", days.dump());
  start();
  run("wait 1");
  const Windows& w = session->windows();
  GridManager& gm = *w.gameManagerScreen->get<GridManager>();
  std::vector<std::string> problems;
  for (const char* code : {"EN", "FR", "DE", "IT", "ES", "SV"}) {
    LocalizationManager::Instance().SetLanguage(code);
    showAlone(*w.statisticsScreen);
    EXPECT_FALSE(w.statisticsScreen->find("EmptyNote")->activeInHierarchy());
    EXPECT_EQ(w.statisticsScreen->find("row-ST")->find("Best")->get<Label>()->text, "5x5 Ru 59:59.9");
    for (auto& p : textProblems(*w.statisticsScreen, code)) problems.push_back(std::move(p));
    if (const char* shotDir = std::getenv("MINDGRID_SHOT_DIR")) {
      const Viewport vp = Viewport::fit(540, 960);
      SoftwarePainter painter(vp.pixelWidth, vp.pixelHeight, fonts.get());
      SceneRenderer renderer;
      renderer.canvas = theme::background;
      renderer.render(runtime().root(), vp, painter);
      painter.savePng(std::filesystem::path(shotDir) / (std::string("Statistics-widest-") + code + ".png"));
    }

    // Level completion's score lines, the longer of each kind.
    showAlone(*w.levelCompleteScreen);
    for (const BoardScore& score : {BoardScore{3599.94, -1, 3599.94, std::nullopt, false},
                                    BoardScore{-1, 99999, std::nullopt, 99999, false}, BoardScore{12.5, -1, 12.5, {}, true}}) {
      const auto [line, best] = LevelComplete::scoreTexts(score);
      for (const auto& [name, text] : {std::pair{"Score", line}, std::pair{"BestScore", best}}) {
        SceneObject* o = w.levelCompleteScreen->find(name);
        o->get<Label>()->text = text;
        o->setActive(true);
        o->parent()->setActive(true);
      }
      runtime().step(HeadlessDriver::kFrame);
      for (auto& p : textProblems(*w.levelCompleteScreen, code)) problems.push_back(std::move(p));
    }

    // What the percentage measures, both ways, and the reward.
    for (const char* tag : {"txtProgressLadder", "txtProgressEpisode"}) {
      SceneObject* caption = w.levelCompleteScreen->find("ProgressCaption");
      caption->get<Label>()->text = toUpperText(LocalizationManager::Instance().GetLocalizedTextForTag(tag).value_or(""));
      caption->setActive(true);
      w.levelCompleteScreen->find("Reward")->setActive(true);
      runtime().step(HeadlessDriver::kFrame);
      for (auto& p : textProblems(*w.levelCompleteScreen, code)) problems.push_back(std::move(p));
    }

    // The grid counters with their words at the largest board's numbers.
    gm.SetType(GridManager::Type::FindPair, GridManager::STType::None, 3, 1, 0);
    showAlone(*w.gameManagerScreen);
    for (const char* tag : {"txtCounterStage", "txtCounterFound", "txtCounterPairs", "txtCounterVisited"}) {
      auto words = [](const char* t, const char* numbers) {
        const std::string text = LocalizationManager::Instance().GetLocalizedTextForTag(t).value_or("");
        return toUpperText(LocalizationExtention::replaceAll(text, "{0}", numbers));
      };
      gm.uiCount->text = words(tag, "64/64");
      gm.uiError->text = words("txtCounterMistakes", "32/32");
      runtime().step(HeadlessDriver::kFrame);
      for (auto& p : textProblems(*w.gameManagerScreen, code)) problems.push_back(std::move(p));
      // Readable on a phone: at least 11 px of a 360 px wide screen.
      for (const Label* counter : {gm.uiCount, gm.uiError})
        EXPECT_GE(drawnSize(counter->object()), 33.0f) << code << " " << counter->text;
    }

    // Fifteen's counter at a thousand moves, and its undo.
    gm.SetType(GridManager::Type::Fifteen, GridManager::STType::None, 3, 1, 0);
    showAlone(*w.gameManagerScreen);
    for (int i = 0; i < 1000; ++i) gm.FifteenSlid(1, false);
    runtime().step(HeadlessDriver::kFrame);
    EXPECT_TRUE(w.gameManagerScreen->find("btnUndo")->activeInHierarchy());
    for (auto& p : textProblems(*w.gameManagerScreen, code)) problems.push_back(std::move(p));
  }
  for (const auto& p : problems) ADD_FAILURE() << p;
}

// The level picker's video caption is drawn at 12 px of a 360 px wide phone or more, in
// every language.
TEST_F(RenderEveryWindow, ThePickersVideoCaptionIsReadableOnAPhone) {
  start();
  run("wait 1");
  const Windows& w = session->windows();
  GridManager& gm = *w.gameManagerScreen->get<GridManager>();
  gm.SetType(GridManager::Type::Squares, GridManager::STType::None, 3, 1, 0);
  for (const char* code : {"EN", "FR", "DE", "IT", "ES", "SV"}) {
    LocalizationManager::Instance().SetLanguage(code);
    showAlone(*w.selectLevelPopup);
    SceneObject* locked = w.selectLevelPopup->find("level-5");
    ASSERT_NE(locked, nullptr);
    SceneObject* caption = locked->find("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_GE(drawnSize(*caption), 36.0f) << code << " " << caption->get<Label>()->text;
  }
}

}  // namespace
}  // namespace mg::app
