// No visible text runs into a visible widget it does not belong to (a button, a picture,
// another text), in any window, in any language. A text's own ancestors and descendants
// are its own; so is a surface drawn beneath it that holds all of it (a tile's face), and
// a backdrop that covers the whole canvas is everyone's. The few overlaps that are meant
// are listed below.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/CalendarTime.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiTree.h"
#include "localization/LocalizationManager.h"
#include "render/SceneRenderer.h"
#include "render/TextLayout.h"
#include "shell/UIController.h"
#include "tests/app/AppFixture.h"

namespace mg::app {
namespace {

// Overlaps that are meant: the text (window/object) and the widget it may run into.
struct Meant {
  const char* window;
  const char* text;
  const char* widget;  // an object name; "*" for any widget
};
const Meant kMeant[] = {
    // The tutorial's banner sits on its own panel over the hint buttons, which wait while
    // it runs.
    {"GameScreen", "BannerText", "btnRevealLetter"},
    {"GameScreen", "BannerText", "btnRemoveExtraLetter"},
    {"GameScreen", "BannerText", "Text"},
    {"GameScreen", "Text", "BannerText"},
    {"GameScreen", "Text", "TextBack"},
};

std::vector<SceneObject*> allWindows(const Windows& w) {
  return {w.homeScreen,        w.episodeScreen,       w.levelScreen,        w.gameScreen,        w.settingScreen,
          w.levelCompleteScreen, w.quitGameScreen,    w.selectLanguageScreen, w.commonPopup,       w.revealLetterPopup,
          w.removeLettersPopup, w.getMoreCoinsPopup,  w.rememberScreen,     w.puzzleScreen,      w.schulteScreen,
          w.gameManagerScreen, w.refrashPopup,        w.searchPopup,        w.viewPopup,         w.errorPopup,
          w.errorNoStepPopup,  w.selectLevelPopup,    w.dailyBonusPopup,    w.howToCard,        w.statisticsScreen};
}

std::optional<PixelRect> visibleRect(const SceneObject& o, const Viewport& vp) {
  const Box* box = o.get<Box>();
  if (!box) return std::nullopt;
  PixelRect r = vp.toPixels(box->worldRect()).intersect(vp.canvasArea());
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (p->get<ScrollArea>())
      if (const Box* view = p->get<Box>()) r = r.intersect(vp.toPixels(view->worldRect()));
  if (r.empty()) return std::nullopt;
  return r;
}

bool related(const SceneObject& a, const SceneObject& b) { return &a == &b || a.isDescendantOf(b) || b.isDescendantOf(a); }

bool meant(const std::string& window, const SceneObject& text, const SceneObject& widget) {
  return std::any_of(std::begin(kMeant), std::end(kMeant), [&](const Meant& m) {
    return window == m.window && text.name() == m.text && (std::string(m.widget) == "*" || widget.name() == m.widget);
  });
}

class Overlaps : public AppFixture {
 protected:
  void showAlone(SceneObject& window) {
    for (SceneObject* w : allWindows(session->windows()))
      if (w) w->setActive(false);
    window.setActive(true);
    for (int i = 0; i < 41; ++i) runtime().step(HeadlessDriver::kFrame);
    if (auto* g = window.get<AlphaGroup>()) g->alpha = 1;
    runtime().step(HeadlessDriver::kFrame);
  }

  // The rectangle a label's lines cover, in pixels; nullopt when nothing shows.
  std::optional<PixelRect> inkOf(const SceneRenderer::TextPlacement& t, const Viewport& vp) {
    const auto shown = visibleRect(*t.object, vp);
    if (!shown) return std::nullopt;
    const TextLayout layout = TextLayout::make(t.object->get<Label>()->text, t.style, t.box.w, t.box.h, *measurer);
    if (layout.lines.empty()) return std::nullopt;
    float left = t.box.w, right = 0, top = t.box.h, bottom = 0;
    for (const auto& line : layout.lines) {
      left = std::min(left, line.left);
      right = std::max(right, line.left + line.width);
      top = std::min(top, line.top);
      bottom = std::max(bottom, line.top + layout.lineHeight);
    }
    // The line box carries the font's leading; the letters keep inside its middle.
    const float inset = layout.lineHeight * 0.15f;
    PixelRect ink{t.box.x + left, t.box.y + top + inset, right - left, bottom - top - 2 * inset};
    ink = ink.intersect(*shown);
    if (ink.empty()) return std::nullopt;
    return ink;
  }

  std::vector<std::string> problems(SceneObject& window, const std::string& language) {
    const Viewport vp = Viewport::fit(1080, 1920);
    const PixelRect canvas = vp.canvasArea();
    struct Shown {
      SceneObject* object;
      PixelRect rect;
      bool text;
      size_t order;  // place in the drawing order
    };
    std::vector<Shown> shown;
    const auto order = ui::drawOrder(runtime().root());
    auto place = [&](const SceneObject* o) {
      for (size_t i = 0; i < order.size(); ++i)
        if (order[i].object == o) return i;
      return order.size();
    };
    for (const auto& t : SceneRenderer::texts(runtime().root(), vp))
      if (t.object->isDescendantOf(window))
        if (auto ink = inkOf(t, vp)) shown.push_back({t.object, *ink, true, place(t.object)});
    for (size_t i = 0; i < order.size(); ++i) {
      const ui::DrawItem& item = order[i];
      const auto* picture = dynamic_cast<const Picture*>(item.visual);
      if (!picture || !item.object->isDescendantOf(window) || picture->shownAlpha() < 0.05f) continue;
      if (picture->fill == FillMode::Radial && picture->fillAmount <= 0) continue;
      const auto r = visibleRect(*item.object, vp);
      if (!r || (r->w >= canvas.w - 1 && r->h >= canvas.h - 1)) continue;  // a backdrop
      shown.push_back({item.object, *r, false, i});
    }
    std::vector<std::string> out;
    for (const Shown& t : shown) {
      if (!t.text) continue;
      for (const Shown& w : shown) {
        if (related(*t.object, *w.object) || meant(window.name(), *t.object, *w.object)) continue;
        const PixelRect both = t.rect.intersect(w.rect);
        if (both.w < 2 || both.h < 2) continue;
        if (w.order < t.order && both == t.rect) continue;  // the surface the text is written on
        out.push_back(language + " " + window.name() + ": \"" + t.object->get<Label>()->plainText() + "\" (" +
                      t.object->parent()->name() + "/" + t.object->name() + ") runs into " +
                      w.object->parent()->name() + "/" + w.object->name());
      }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
};

TEST_F(Overlaps, NoTextRunsIntoAWidgetOfAnotherInAnyLanguage) {
  start();
  // A returning player: the grid screen deals its board instead of explaining the game.
  for (const char* kind : {"Squares", "Numbers", "Colors", "Sequence", "HorseRide", "Fifteen", "FindPair", "ST"})
    run(std::string("store-int HowToSeen-") + kind + " 1");
  // Today's bonus claimed, so the bonus shows its countdown; Fifteen's fewest moves in
  // the statistics, as wide as three sizes make them.
  run("store-int DailyBonusDayComplited 1");
  run("store-str DailyBonusDayComplitedDate " + std::to_string(platform.localNowTicks() - 3 * kTicksPerSecond));
  run(R"(store-str statsBests {"moves": {"Fifteen": {"3x3": 120, "4x4": 1234, "5x5": 9999}}})");
  run("wait 1");
  std::vector<std::string> found;
  for (const char* code : {"EN", "FR", "DE", "IT", "ES", "SV"}) {
    LocalizationManager::Instance().SetLanguage(code);
    for (SceneObject* window : allWindows(session->windows())) {
      ASSERT_NE(window, nullptr);
      showAlone(*window);
      if (window == session->windows().levelScreen) {
        // The level list shows an episode: open it from the episode list, as a player does.
        showAlone(*session->windows().episodeScreen);
        run("wait 1");
        ASSERT_EQ(run("tap EpisodeScreen episode-1")["tapped"], "episode-1");
        run("wait 1");
      }
      for (auto& p : problems(*window, code)) found.push_back(std::move(p));
    }
  }
  for (const auto& p : found) ADD_FAILURE() << p;
}

// Level completion once its content has come in: the circle, its number and what it
// measures, the reward and the score lines keep clear of one another in every language.
TEST_F(Overlaps, LevelCompletionsTextsKeepClearOfTheCircleAndOfEachOther) {
  start();
  run("wait 1");
  std::vector<std::string> found;
  SceneObject& done = *session->windows().levelCompleteScreen;
  for (const char* code : {"EN", "FR", "DE", "IT", "ES", "SV"}) {
    LocalizationManager::Instance().SetLanguage(code);
    done.setActive(false);
    UIController::Instance().OnGridLevelCompleted();  // a grid level, which pays its coins
    run("wait 2.5");
    ASSERT_TRUE(done.activeInHierarchy());
    ASSERT_TRUE(done.find("ProgressCaption")->activeInHierarchy());
    ASSERT_TRUE(done.find("Reward")->activeInHierarchy());
    for (auto& p : problems(done, code)) found.push_back(std::move(p));
  }
  for (const auto& p : found) ADD_FAILURE() << p;
}

// The level list: each level's caption, whole line box and not only its letters' middle,
// keeps clear of the pictures of its own slot (a caption cut into the lower row of pictures
// read as part of them).
TEST_F(Overlaps, LevelCaptionsKeepClearOfTheirSlotsPictures) {
  start();
  run("wait 1");
  showAlone(*session->windows().episodeScreen);
  run("wait 1");
  ASSERT_EQ(run("tap EpisodeScreen episode-1")["tapped"], "episode-1");
  run("wait 1");
  const Viewport vp = Viewport::fit(1080, 1920);
  int checked = 0;
  for (const auto& t : SceneRenderer::texts(runtime().root(), vp)) {
    if (t.object->name() != "txtLevel" || !t.object->isDescendantOf(*session->windows().levelScreen)) continue;
    const SceneObject& slot = *t.object->parent();
    const TextLayout layout = TextLayout::make(t.object->get<Label>()->text, t.style, t.box.w, t.box.h, *measurer);
    ASSERT_FALSE(layout.lines.empty());
    const auto& line = layout.lines.front();
    const PixelRect lineBox{t.box.x + line.left, t.box.y + line.top, line.width, layout.lineHeight};
    for (int i = 0; i < 4; ++i) {
      const SceneObject* picture = slot.childNamed("picture-" + std::to_string(i));
      ASSERT_NE(picture, nullptr);
      const PixelRect p = vp.toPixels(picture->get<Box>()->worldRect());
      EXPECT_TRUE(lineBox.intersect(p).empty()) << slot.name() << " caption runs into " << picture->name();
    }
    ++checked;
  }
  EXPECT_GE(checked, 20);
}

// Widgets side by side that once touched: each pair keeps at least a few pixels apart (at
// 1080 x 1920): the grid screen's "?" and its two counters; the statistics table's column
// headings, each in its own column.
TEST_F(Overlaps, NeighbouringWidgetsKeepAGap) {
  start();
  run("wait 1");
  const Viewport vp = Viewport::fit(1080, 1920);
  auto rectOf = [&](SceneObject& within, const std::string& path) -> std::optional<PixelRect> {
    SceneObject* o = &within;
    for (size_t from = 0; o && from <= path.size();) {
      const size_t slash = std::min(path.find('/', from), path.size());
      o = o->find(path.substr(from, slash - from));
      from = slash + 1;
    }
    if (!o || !o->get<Box>()) return std::nullopt;
    return vp.toPixels(o->get<Box>()->worldRect());
  };
  struct Pair {
    SceneObject* window;
    const char* a;
    const char* b;
  };
  const Windows& w = session->windows();
  const Pair pairs[] = {
      {w.gameManagerScreen, "btnHowTo", "Count/Frame"},
      {w.gameManagerScreen, "btnHowTo", "Error/Frame"},
      {w.gameManagerScreen, "btnHowTo", "btnSelectLevel"},
      {w.statisticsScreen, "Header/Game", "Header/Won"},
      {w.statisticsScreen, "Header/Won", "Header/Best"},
      {w.statisticsScreen, "Header/Best", "Header/ErrorsPerWin"},
      {w.statisticsScreen, "Header/ErrorsPerWin", "Header/Hints"},
  };
  constexpr float kGap = 8;
  for (const Pair& p : pairs) {
    const auto a = rectOf(*p.window, p.a), b = rectOf(*p.window, p.b);
    ASSERT_TRUE(a && b) << p.a << " / " << p.b;
    const PixelRect grown{a->x - kGap, a->y - kGap, a->w + 2 * kGap, a->h + 2 * kGap};
    EXPECT_TRUE(grown.intersect(*b).empty()) << p.window->name() << ": " << p.a << " and " << p.b << " are closer than "
                                             << kGap << " px";
  }
}

}  // namespace
}  // namespace mg::app
