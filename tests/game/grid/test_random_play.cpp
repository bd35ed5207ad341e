// Random boards of every kind, played on the real scene by a scripted player that mixes
// right and wrong taps, paid hints, the level picker and the way home. It must never
// meet a stuck board: one that no tap can move on while no popup is offered.
//
// The number of boards per kind is small by default so the suite stays quick; set
// MINDGRID_GRID_BOARDS (e.g. 1000) for the long run.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "economy/CurrencyManager.h"
#include "engine/Log.h"
#include "engine/ui/PushButton.h"
#include "grid/LevelUI.h"
#include "tests/game/grid/GridFixture.h"

namespace mg {
namespace {

constexpr int kDefaultBoards = 12;
// Longest wait a board may impose with nothing to tap: the show phase of a memory board
// after a stage (about 6 s) with room to spare.
constexpr double kStuckSeconds = 10;
// Frames of the waits between actions; the game's timings are virtual, so coarse frames
// only make the run cheaper.
constexpr double kDt = 0.05;

int boardsPerKind() {
  if (const char* env = std::getenv("MINDGRID_GRID_BOARDS")) {
    const int n = std::atoi(env);
    if (n > 0) return n;
  }
  return kDefaultBoards;
}

// Put on the first cell of a board once the player has seen it, so a new deal is told
// from the old one (a new board's cells are fresh clones without it).
class SeenBoard : public Component {
 public:
  std::string_view className() const override { return "SeenBoard"; }
};

struct Kind {
  GridManager::Type type;
  GridManager::STType st;
  const char* name;
};
constexpr Kind kKinds[] = {
    {GridManager::Type::Squares, GridManager::STType::None, "Squares"},
    {GridManager::Type::Numbers, GridManager::STType::None, "Numbers"},
    {GridManager::Type::Colors, GridManager::STType::None, "Colors"},
    {GridManager::Type::Sequence, GridManager::STType::None, "Sequence"},
    {GridManager::Type::HorseRide, GridManager::STType::None, "HorseRide"},
    {GridManager::Type::Fifteen, GridManager::STType::None, "Fifteen"},
    {GridManager::Type::FindPair, GridManager::STType::None, "FindPair"},
    {GridManager::Type::ST, GridManager::STType::Numberal, "STNumberal"},
    {GridManager::Type::ST, GridManager::STType::Ru, "STRu"},
    {GridManager::Type::ST, GridManager::STType::En, "STEn"},
};

class GridRandomPlay : public GridFixture, public ::testing::WithParamInterface<int> {
 protected:
  GridRandomPlay() : rng(static_cast<unsigned>(1000 + GetParam())), kind(kKinds[GetParam()]) {}

  std::mt19937 rng;
  Kind kind;
  int boards = 0;
  int actionsOnBoard = 0;
  std::deque<std::string> history;  // the last actions, for the failure message

  void note(const std::string& what) {
    history.push_back(std::to_string(runtime.time()).substr(0, 8) + " " + what + " (" + gm().SizeTxt() + " key " +
                      std::to_string(gm().curKey) + ", " + std::to_string(cells().size()) + " cells, found " +
                      std::to_string(gm().countCur) + ", errors " + std::to_string(gm().error) + ")");
    if (history.size() > 16) history.pop_front();
  }

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
  template <class T>
  T pickFrom(const std::vector<T>& v) {
    return v[static_cast<size_t>(pick(static_cast<int>(v.size())))];
  }
  void run(double seconds) { step(seconds, kDt); }
  // Taps a named button of a window through the real input path, and notes it.
  void press(const std::string& name, SceneObject* window) {
    note("press " + window->name() + "/" + name);
    tapObject(name, window);
  }
  SceneObject* grid() { return windows.gameManagerScreen; }

  std::string describe() {
    std::ostringstream s;
    s << kind.name << " board " << boards << " " << gm().SizeTxt() << " key " << gm().curKey << " step " << gm().step
      << " currentStep " << gm().currentStep << " count " << gm().count << " countCur " << gm().countCur << " error "
      << gm().error << "/" << gm().errorMax << " t " << runtime.time() << " actions " << actionsOnBoard << "\n  windows on:";
    SceneObject& canvas = *windows.homeScreen->parent();
    for (size_t i = 0; i < canvas.childCount(); ++i)
      if (canvas.child(i).activeSelf()) s << " " << canvas.child(i).name();
    s << "\n  last actions:";
    for (const std::string& h : history) s << "\n    " << h;
    s << "\n  cells (value found tappable next):";
    for (GridItem* c : cells())
      s << " " << c->value << (c->IsSuccess ? "+" : "-") << (c->isInteractable() ? "t" : ".") << (c->NextStep ? "n" : "");
    return s.str();
  }

  // A random offered level of the kind, with a random stored progress at or above it, so
  // wins lead both to level completion and to the picker.
  void startBoard() {
    gm().SetType(kind.type, kind.st, 3, 1, 0);
    std::vector<int> offered;
    for (int k = gm().keyMin(); k < gm().keyMax(); ++k)
      if (gm().HasKey(k)) offered.push_back(k);
    ASSERT_FALSE(offered.empty());
    const int key = pickFrom(offered);
    std::vector<int> above;
    for (int k : offered)
      if (k >= key) above.push_back(k);
    store.setInt(gm().progressKey(), pickFrom(above));
    note("open key " + std::to_string(key));
    open(kind.type, kind.st, key);
    ASSERT_EQ(gm().curKey, key);
  }

  void countBoard() {
    std::vector<GridItem*> all = cells();
    if (all.empty() || all.front()->object().get<SeenBoard>()) return;
    all.front()->object().add<SeenBoard>();
    ++boards;
    actionsOnBoard = 0;
  }

  // ---- What the player knows: the taps that move the board on, and wrong ones ----

  static int neighbours(int i, int x, int y, const std::vector<GridItem*>& all) {
    static constexpr int dc[8] = {-1, 1, -2, 2, -2, 2, -1, 1}, dr[8] = {2, 2, 1, 1, -1, -1, -2, -2};
    int n = 0;
    for (int k = 0; k < 8; ++k) {
      const int c = i % x + dc[k], r = i / x + dr[k];
      if (c >= 0 && r >= 0 && c < x && r < y && !all[static_cast<size_t>(r * x + c)]->IsSuccess) ++n;
    }
    return n;
  }

  // Cells whose tap moves the board on now (for FindPair: the first card of a pair).
  std::vector<GridItem*> rightTaps() {
    std::vector<GridItem*> all = cells(), out;
    const int x = gm().size.x, y = gm().size.y;
    if (static_cast<int>(all.size()) != x * y) return out;  // a board is being dealt
    auto open = [](GridItem* c) { return !c->IsSuccess && c->isInteractable(); };
    switch (kind.type) {
      case GridManager::Type::Squares:
      case GridManager::Type::Colors:
        for (GridItem* c : all)
          if (c->value > 0 && open(c)) out.push_back(c);
        break;
      case GridManager::Type::Numbers: {
        GridItem* next = nullptr;
        for (GridItem* c : all)
          if (c->value > 0 && !c->IsSuccess && (!next || c->value < next->value)) next = c;
        if (next && next->isInteractable()) out.push_back(next);
        break;
      }
      case GridManager::Type::Sequence:
        for (GridItem* c : all)
          if (c->value == gm().currentStep && open(c)) out.push_back(c);
        break;
      case GridManager::Type::HorseRide:
        for (GridItem* c : all)
          if (open(c) && (gm().step == 0 || c->NextStep)) out.push_back(c);
        break;
      case GridManager::Type::Fifteen: {
        int gap = -1;
        for (size_t i = 0; i < all.size(); ++i)
          if (all[i]->value == 0) gap = static_cast<int>(i);
        if (gap < 0) break;
        for (size_t i = 0; i < all.size(); ++i) {
          const int d = std::abs(static_cast<int>(i) % x - gap % x) + std::abs(static_cast<int>(i) / x - gap / x);
          if (d == 1 && all[i]->isInteractable()) out.push_back(all[i]);
        }
        break;
      }
      case GridManager::Type::FindPair: {
        if (gm().IsErrorFindPair) break;
        GridItem* waiting = gm().PrevSelected.get();
        for (GridItem* c : all)
          if (open(c) && c != waiting && (!waiting || c->value == waiting->value)) out.push_back(c);
        break;
      }
      case GridManager::Type::ST: {
        const auto& order = gm().number;
        const int s = gm().step;
        if (s < 0 || s >= static_cast<int>(order.size())) break;
        for (GridItem* c : all)
          if (c->value == order[static_cast<size_t>(s)] && open(c)) out.push_back(c);
        break;
      }
    }
    return out;
  }

  std::vector<GridItem*> wrongTaps() {
    std::vector<GridItem*> all = cells(), out;
    std::vector<GridItem*> right = rightTaps();
    for (GridItem* c : all) {
      if (c->IsSuccess || !c->isInteractable() || std::find(right.begin(), right.end(), c) != right.end()) continue;
      if (kind.type == GridManager::Type::Fifteen && c->value == 0) continue;
      out.push_back(c);
    }
    return out;
  }

  // ---- Actions ----

  void settleAfterCell() {
    switch (kind.type) {
      case GridManager::Type::HorseRide:
      case GridManager::Type::ST: run(1.15); break;  // the mark, then the success step
      case GridManager::Type::FindPair: run(1.05); break;  // the pictures turn before they are judged
      case GridManager::Type::Sequence: run(0.15); break;  // the success step moves the expected cell
      default: run(0.05); break;
    }
  }

  GridItem* partnerOf(GridItem* card, bool same) {
    std::vector<GridItem*> options;
    for (GridItem* c : cells())
      if (c != card && !c->IsSuccess && c->isInteractable() && (c->value == card->value) == same) options.push_back(c);
    return options.empty() ? nullptr : pickFrom(options);
  }

  void tapRight(const std::vector<GridItem*>& right) {
    note("right tap");
    GridItem* c = pickFrom(right);
    if (kind.type == GridManager::Type::HorseRide && chance(0.8)) {
      // Mostly the move with the fewest onward moves, which finishes many rides.
      const std::vector<GridItem*> all = cells();
      const int x = gm().size.x, y = gm().size.y;
      int best = 99;
      for (GridItem* r : right) {
        const int i = static_cast<int>(std::find(all.begin(), all.end(), r) - all.begin());
        const int n = neighbours(i, x, y, all);
        if (n < best || (n == best && chance(0.5))) best = n, c = r;
      }
    }
    tap(c->object());
    if (kind.type == GridManager::Type::Colors) tapObject("swatch-" + std::to_string(c->value), grid());
    if (kind.type == GridManager::Type::FindPair && !gm().PrevSelected.get())
      if (GridItem* other = partnerOf(c, true)) tap(other->object());
    settleAfterCell();
  }

  void tapWrong(const std::vector<GridItem*>& wrong) {
    note("wrong tap");
    GridItem* c = pickFrom(wrong);
    tap(c->object());
    if (kind.type == GridManager::Type::Colors) {
      int swatch = 1 + pick(gm().paletteSize() - 1);
      if (swatch == c->value) swatch = swatch % (gm().paletteSize() - 1) + 1;
      tapObject("swatch-" + std::to_string(swatch), grid());
    }
    if (kind.type == GridManager::Type::FindPair && !gm().PrevSelected.get())
      if (GridItem* other = partnerOf(c, false)) tap(other->object());
    settleAfterCell();
  }

  void useHint() {
    std::vector<std::string> offered;
    for (const char* name : {"btnRefrash", "btnSearsh", "btnView"}) {
      SceneObject* b = grid()->find(name);
      if (b && b->get<PushButton>()->interactable) offered.push_back(name);
    }
    if (offered.empty()) return;
    auto& wallet = CurrencyManager::Instance();
    wallet.deductBalance(wallet.GetCoinBalance());
    wallet.AddCoinBalance(chance(0.75) ? 400 : pick(100));  // sometimes too little
    press(pickFrom(offered), grid());
    run(0.3);
    for (SceneObject* p : {windows.refrashPopup, windows.searchPopup, windows.viewPopup})
      if (isOn(p)) press(chance(0.85) ? "btnYes" : "btnClose", p);
    run(0.3);
  }

  std::vector<SceneObject*> gridPopups() {
    return {windows.getMoreCoinsPopup, windows.levelCompleteScreen, windows.errorPopup, windows.errorNoStepPopup,
            windows.selectLevelPopup, windows.refrashPopup, windows.searchPopup, windows.viewPopup};
  }
  // The window drawn on top of all others that are on (later siblings are on top).
  SceneObject* topWindow() {
    SceneObject& canvas = *windows.homeScreen->parent();
    for (size_t i = canvas.childCount(); i-- > 0;) {
      SceneObject& w = canvas.child(i);
      if (w.activeSelf() && !w.destroyed() && w.get<Box>() && w.name() != "SimulatedAds") return &w;
    }
    return nullptr;
  }

  // Answers the popup on top; false when there is none.
  bool answerPopup() {
    SceneObject* top = topWindow();
    if (!top || top == grid() || top == windows.homeScreen) return false;
    if (top == windows.getMoreCoinsPopup) {
      press(chance(0.5) ? "btnWatchVideo" : "btnClose", top);
    } else if (top == windows.levelCompleteScreen) {
      run(1.8);  // the entry: content at 0.3 s, coins at 1.3 s
      press("btnContinue", top);
    } else if (top == windows.errorPopup) {
      const int r = pick(3);
      press(r == 0 ? "btnWatchVideo" : r == 1 ? "btnYes" : "btnClose", top);
    } else if (top == windows.errorNoStepPopup) {
      press(chance(0.6) ? "btnYes" : "btnClose", top);
    } else if (top == windows.selectLevelPopup) {
      std::vector<std::string> open, locked;
      SceneObject* list = top->find("LevelContent");
      for (size_t i = 0; list && i < list->childCount(); ++i) {
        SceneObject& e = list->child(i);
        if (e.destroyed() || !e.get<LevelUI>()) continue;
        (e.get<LevelUI>()->isLocked ? locked : open).push_back(e.name());
      }
      const int r = pick(10);
      if (r < 7 && !open.empty())
        press(pickFrom(open), top);
      else if (r < 8 && !locked.empty())
        press(pickFrom(locked), top);  // unlocked by a video
      else
        press("btnClose", top);
    } else if (top == windows.refrashPopup || top == windows.searchPopup || top == windows.viewPopup) {
      press("btnClose", top);
    } else {
      // A window of another part of the game that a tap meant for a closing popup
      // reached through to the home screen: not what this test is about, so it is put away.
      note("put away " + top->name());
      UIExtentions::Deactivate(top);
    }
    run(0.35);  // past the touch gate and the closing clip
    return true;
  }

  void leave() {
    if (chance(0.5))
      press("btnBack", grid());
    else
      press("btnSelectLevel", grid());
    run(0.35);
  }

  // One turn of the player; fails the test when the board is stuck.
  void turn(double& waitingSince) {
    if (answerPopup()) {
      waitingSince = runtime.time();
      return;
    }
    if (!isOn(grid())) {  // home: the next board
      run(0.3);
      for (SceneObject* p : gridPopups())
        if (isOn(p) && topWindow() != p) FAIL() << p->name() << " left open beneath " << topWindow()->name() << ": " << describe();
      if (!isOn(grid())) startBoard();
      waitingSince = runtime.time();
      return;
    }
    countBoard();
    const std::vector<GridItem*> right = rightTaps();
    if (right.empty()) {
      if (runtime.time() - waitingSince > kStuckSeconds) FAIL() << "stuck board: " << describe();
      run(0.1);
      return;
    }
    waitingSince = runtime.time();
    ++actionsOnBoard;
    if (actionsOnBoard > 80) return leave();  // a Fifteen board is left rather than solved
    const int r = pick(100);
    const std::vector<GridItem*> wrong = r < 75 ? std::vector<GridItem*>{} : wrongTaps();
    if (r < 75) {
      tapRight(right);
    } else if (r < 86 && !wrong.empty()) {
      tapWrong(wrong);
    } else if (r < 91) {
      useHint();
    } else if (r < 95) {
      leave();
    } else if (r < 97) {
      back();  // the back key: nothing on the grid screen
      run(0.3);
    } else {
      run(0.1 * pick(20));
    }
  }
};

TEST_P(GridRandomPlay, NeverMeetsAStuckBoard) {
  Log::setQuiet(true);
  const int target = boardsPerKind();
  double waitingSince = runtime.time();
  ASSERT_NO_FATAL_FAILURE(startBoard());
  for (long turns = 0; boards < target; ++turns) {
    ASSERT_LT(turns, 400L * target) << "the boards do not end: " << describe();
    ASSERT_NO_FATAL_FAILURE(turn(waitingSince));
  }
  Log::setQuiet(false);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, GridRandomPlay, ::testing::Range(0, static_cast<int>(std::size(kKinds))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kKinds[info.param].name); });

}  // namespace
}  // namespace mg
