// Playing by keyboard alone: the focus walks the top window in reading order and a board
// by its rows and columns, Enter presses what it is on through the real input path, and a
// key held down presses once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "driver/FrontEnd.h"
#include "tests/app/FrontEndStart.h"
#include "engine/CalendarTime.h"
#include "engine/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "audio/ProfileManager.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "grid/GridItem.h"
#include "grid/GridManager.h"
#include "grid/HowToCard.h"
#include "grid/KnightTour.h"
#include "grid/rules/FocusGeometry.h"
#include "scene/FocusRing.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "wordpuzzle/AnswerChar.h"
#include "wordpuzzle/AnswerPanel.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/InputChar.h"
#include "wordpuzzle/InputPanel.h"

namespace mg::app {
namespace {

using Key = FrontEnd::Key;
using Type = GridManager::Type;
using STType = GridManager::STType;
constexpr double kFrame = 1.0 / 60;

class KeyboardPlay : public ::testing::Test {
 protected:
  KeyboardPlay() {
    Log::setQuiet(true);
    platform.setClockLocal(*parseIso("2024-03-04T10:00:00"));
    core = phoneFrontEnd(platform);
    auto s = returningEnglishSave();
    store = s.get();
    store->setInt("HelpShown", 1);
    for (int t = 0; t <= static_cast<int>(Type::ST); ++t) store->setInt(HowToCard::seenKey(static_cast<Type>(t)), 1);
    core->start({std::move(s), nullptr, {}});
    play(0.5);
  }
  ~KeyboardPlay() override {
    core.reset();
    Log::setQuiet(false);
  }

  void play(double seconds) {
    for (double end = now + seconds - 1e-9; now < end;) core->wake(now += kFrame);
  }
  // One press and release of a key, a frame apart.
  void press(Key k) {
    core->keyDown(k);
    play(kFrame);
    core->keyUp(k);
    play(kFrame);
  }
  void type(const std::string& letter) {
    core->typed(letter);
    play(kFrame);
  }
  Windows& windows() { return core->session().windows(); }
  GridManager& gm() { return *windows().gameManagerScreen->get<GridManager>(); }
  void openGrid(Type type, STType st, int key) {
    gm().SetType(type, st, 3, 1, 0);
    gm().SetSize(key, 3, 1, 0);
    UIExtentions::Activate(windows().gameManagerScreen);
    play(0.3);
  }
  void waitTappable(double limit = 10) {
    for (double t = 0; t < limit; t += kFrame) {
      const auto cells = gm().cells();
      if (std::all_of(cells.begin(), cells.end(), [](GridItem* c) { return c->isInteractable() || c->value == 0; }))
        return;
      play(kFrame);
    }
  }
  int focusedCell() {
    SceneObject* f = core->keys()->focused();
    const auto cells = gm().cells();
    for (size_t k = 0; k < cells.size(); ++k)
      if (&cells[k]->object() == f) return static_cast<int>(k);
    return -1;
  }
  // Walks the focus onto board cell `target` with the arrow keys, the shortest way round
  // each axis, then presses Enter.
  void pressCell(int target) {
    for (int i = 0; i < 40 && focusedCell() < 0; ++i) press(Key::Right);
    int at = focusedCell();
    ASSERT_GE(at, 0) << "the focus never reached the board";
    const int cols = gm().size.x, rows = gm().size.y;
    const auto walk = [&](int delta, int n, Key forward, Key backward) {
      delta = ((delta % n) + n) % n;
      if (delta <= n / 2) for (int i = 0; i < delta; ++i) press(forward);
      else for (int i = 0; i < n - delta; ++i) press(backward);
    };
    walk(target / cols - at / cols, rows, Key::Down, Key::Up);
    walk(target % cols - at % cols, cols, Key::Right, Key::Left);
    ASSERT_EQ(focusedCell(), target);
    press(Key::Press);
  }
  int cellWith(int value) {
    const auto cells = gm().cells();
    for (size_t k = 0; k < cells.size(); ++k)
      if (cells[k]->value == value) return static_cast<int>(k);
    return -1;
  }
  bool on(SceneObject* w) { return w && w->activeInHierarchy(); }
  bool ringShown() { return on(core->session().runtime().findObject("FocusRing")); }

  FakePlatform platform;
  std::unique_ptr<FrontEnd> core;
  MemoryStore* store = nullptr;
  double now = 0;
};

TEST(FocusGeometry, StepsByRowsAndColumnsAndWrapsAtTheEdges) {
  struct Case {
    int cols, rows, from, dx, dy, to;
  } cases[] = {
      {3, 3, 0, 1, 0, 1}, {3, 3, 2, 1, 0, 0}, {3, 3, 0, -1, 0, 2}, {3, 3, 0, 0, -1, 6},
      {3, 3, 7, 0, 1, 1}, {4, 5, 19, 1, 1, 0}, {5, 2, 4, 0, 1, 9}, {1, 1, 0, 1, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rules::focusStep(c.cols, c.rows, c.from, c.dx, c.dy), c.to)
        << c.cols << "x" << c.rows << " from " << c.from << " by " << c.dx << "," << c.dy;
}

TEST(TypedLetters, PickTheirTrayLetter) {
  struct Case {
    std::vector<std::string> tray;
    const char* typed;
    int pick;
  } cases[] = {
      {{"A", "B", "C"}, "b", 1},         {{"A", "B", "B"}, "B", 1},
      {{"É", "E"}, "e", 1},              {{"A", "É"}, "e", 1},   // the one accented form
      {{"É", "È"}, "e", -1},             {{"É", "È"}, "è", 1},   // two forms: typed as they are
      {{"E"}, "é", -1},                  {{"Ü", "Ü"}, "u", 0},
      {{"Ñ"}, "ñ", 0},                   {{"A"}, "\xff", -1},    // not UTF-8
      {{"A"}, "", -1},                   {{"A"}, " ", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyPlay::pickLetter(c.tray, c.typed), c.pick) << c.typed;
}

// The ring shows at the first key, follows the arrows and goes at a tap of the pointer.
TEST_F(KeyboardPlay, TheRingShowsOnAKeyAndGoesOnATap) {
  ASSERT_TRUE(on(windows().homeScreen));
  EXPECT_FALSE(ringShown());
  press(Key::Down);
  EXPECT_TRUE(ringShown());
  SceneObject* first = core->keys()->focused();
  ASSERT_NE(first, nullptr);
  const auto all = core->keys()->targets();
  ASSERT_GT(all.size(), 2u);
  EXPECT_EQ(first, all.front());
  press(Key::Left);  // wraps to the last
  EXPECT_EQ(core->keys()->focused(), all.back());
  core->pointer(FrontEnd::Press::Down, {5, 5});
  core->pointer(FrontEnd::Press::Up, {5, 5});
  play(kFrame);
  EXPECT_FALSE(ringShown());
  EXPECT_EQ(core->keys()->focused(), nullptr);
}

TEST_F(KeyboardPlay, ASchulteTableByKeys) {
  openGrid(Type::ST, STType::Numberal, 0);
  waitTappable();
  const std::vector<int32_t> order = gm().number;
  ASSERT_FALSE(order.empty());
  for (int v : order) {
    pressCell(cellWith(v));
    play(1.15);
  }
  play(3);
  EXPECT_TRUE(on(windows().levelCompleteScreen));
}

// The 3x3 board solved breadth-first, each slide pressed by keys.
TEST_F(KeyboardPlay, AFifteenBoardByKeys) {
  openGrid(Type::Fifteen, STType::None, gm().keyMin());
  waitTappable();
  ASSERT_EQ(gm().size.x * gm().size.y, 9);
  std::vector<int> start;
  for (GridItem* c : gm().cells()) start.push_back(c->value);
  const std::vector<int> goal = {1, 2, 3, 4, 5, 6, 7, 8, 0};
  std::map<std::vector<int>, std::pair<std::vector<int>, int>> from;
  std::vector<std::vector<int>> todo{start};
  from[start] = {{}, 0};
  for (size_t i = 0; i < todo.size() && !from.count(goal); ++i) {
    const std::vector<int> b = todo[i];
    const int gap = static_cast<int>(std::find(b.begin(), b.end(), 0) - b.begin());
    for (int d : {-3, 3, -1, 1}) {
      const int t = gap + d;
      if (t < 0 || t > 8 || ((d == 1 || d == -1) && t / 3 != gap / 3)) continue;
      std::vector<int> n = b;
      std::swap(n[gap], n[t]);
      if (from.emplace(n, std::make_pair(b, b[t])).second) todo.push_back(n);
    }
  }
  ASSERT_TRUE(from.count(goal));
  std::vector<int> tiles;
  for (std::vector<int> b = goal; b != start; b = from[b].first) tiles.insert(tiles.begin(), from[b].second);
  for (int tile : tiles) {
    pressCell(cellWith(tile));
    play(0.4);
  }
  play(3);
  EXPECT_TRUE(on(windows().levelCompleteScreen));
}

TEST_F(KeyboardPlay, AKnightsRideByKeys) {
  openGrid(Type::HorseRide, STType::None, 2);
  waitTappable();
  const int x = gm().size.x, y = gm().size.y;
  const std::vector<bool>& starts = gm().knightStarts();
  const int first = static_cast<int>(std::find(starts.begin(), starts.end(), true) - starts.begin());
  const std::vector<int> tour = knight::findTour(x, y, first, 5'000'000);
  ASSERT_EQ(static_cast<int>(tour.size()), x * y);
  for (int sq : tour) {
    pressCell(sq);
    play(0.3);
  }
  play(3);
  EXPECT_TRUE(on(windows().levelCompleteScreen));
}

// Letters typed go into the answer; Backspace takes the last back; a wrong letter and a
// letter not in the tray change nothing they should not.
TEST_F(KeyboardPlay, AWordLevelByTyping) {
  UIExtentions::Activate(windows().gameScreen);
  play(0.3);
  GamePlay& gp = *windows().gameScreen->get<GamePlay>();
  ASSERT_TRUE(GamePlay::thisLevel);
  const std::string answer = GamePlay::thisLevel->answer;
  ASSERT_FALSE(answer.empty());
  const auto slots = [&] {
    std::string s;
    for (AnswerChar* a : gp.answerPanel->answerChars) s += a->GetCharacter().value_or("");
    return s;
  };
  type(std::string(1, static_cast<char>(std::tolower(answer[0]))));  // either case
  play(0.3);
  EXPECT_EQ(slots(), answer.substr(0, 1));
  press(Key::Erase);
  play(0.3);
  EXPECT_EQ(slots(), "");
  EXPECT_TRUE(on(windows().gameScreen)) << "Backspace in the word puzzle is no back key";
  for (char c : answer) {
    type(std::string(1, c));
    play(0.3);
  }
  play(3);
  EXPECT_TRUE(on(windows().levelCompleteScreen));
}

// Enter taps the focused button as it goes down, once, and the frames drawn while it is
// held show that button pressed; the frame after it comes up shows it as it was.
TEST_F(KeyboardPlay, AHeldEnterShowsItsButtonPressed) {
  SceneObject* settings = core->session().runtime().findObject("Settings");
  ASSERT_NE(settings, nullptr);
  UIExtentions::Activate(settings);
  play(1);
  SceneObject* sound = settings->find("btnSound");
  ASSERT_NE(sound, nullptr);
  for (int i = 0; i < 40 && core->keys()->focused() != sound; ++i) press(Key::Next);
  ASSERT_EQ(core->keys()->focused(), sound);
  const Visual* plate = sound->get<Picture>();
  auto drawn = [&] {
    for (const DrawCommand& c : core->renderer().commands(core->shown()->root(), core->viewport()))
      if (c.source == plate) return c.color;
    ADD_FAILURE() << "the switch is not drawn";
    return Color{};
  };
  const Color rest = drawn();
  const int soundBefore = store->getInt(ProfileManager::kSoundKey);
  core->keyDown(Key::Press);
  play(0.5);
  const Color held = drawn();
  EXPECT_TRUE(held.r < rest.r && held.g < rest.g && held.b < rest.b);
  EXPECT_NE(store->getInt(ProfileManager::kSoundKey), soundBefore) << "the key taps as it goes down";
  core->keyUp(Key::Press);
  core->wake(now += kFrame);
  EXPECT_EQ(drawn(), rest);
  EXPECT_NE(store->getInt(ProfileManager::kSoundKey), soundBefore) << "and only once";
  // A quick press: the key comes up while its tap still holds the touch gate shut.
  play(1);
  const Color flipped = drawn();
  core->keyDown(Key::Press);
  core->wake(now += kFrame);
  EXPECT_NE(drawn(), flipped);
  core->keyUp(Key::Press);
  core->wake(now += kFrame);
  EXPECT_EQ(drawn(), flipped);
  EXPECT_EQ(store->getInt(ProfileManager::kSoundKey), soundBefore);
}

// A key held down presses once, whether the system says it repeats or just sends it again;
// a letter the system repeats is typed once.
TEST_F(KeyboardPlay, AHeldKeyIsOneTapPerPress) {
  openGrid(Type::ST, STType::Numberal, 0);
  waitTappable();
  const int target = cellWith(gm().number.front());
  pressCell(target);
  play(0.1);
  ASSERT_TRUE(gm().cells()[static_cast<size_t>(target)]->IsSuccess);
  const int errors = gm().error;
  const int next = cellWith(gm().number[1]);
  // A wrong cell: every extra press would count one more error.
  const int row = target / 3 * 3;
  const int wrong = row + ((target + 1) % 3 == next - row ? (target + 2) % 3 : (target + 1) % 3);
  for (int i = 0; i < 3 && focusedCell() != wrong; ++i) press(Key::Right);
  ASSERT_EQ(focusedCell(), wrong);
  core->keyDown(Key::Press);
  for (int i = 0; i < 10; ++i) {
    play(0.2);
    core->keyDown(Key::Press, true);
    core->keyDown(Key::Press, false);
  }
  core->keyUp(Key::Press);
  play(1);
  EXPECT_EQ(gm().error, errors + 1);
}

}  // namespace
}  // namespace mg::app
