// The back key on the windows the back table leaves out does what the window's own
// close or back button does: the same windows end up open, the same stack, the same coins.
#include <functional>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "grid/GridManager.h"
#include "grid/HowToCard.h"
#include "tests/game/shell/ShellFixture.h"

namespace mg {
namespace {

struct ButtonCase {
  const char* window;  // the window on top
  const char* button;  // its close or back button
  // Brings the window on top, from a returning player's home screen.
  std::function<void(ShellFixture&, Windows&)> open;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.window; }

void activate(SceneObject* w) { UIExtentions::Activate(w); }

// A returning player's grid game: its explanation card was seen before.
void openGridGame(Windows& w) {
  auto* gm = w.gameManagerScreen->get<GridManager>();
  gm->runtime().store().setInt(HowToCard::seenKey(GridManager::Type::Numbers), 1);
  gm->SetType(GridManager::Type::Numbers, GridManager::STType::None, 3, 1, 0);
  activate(w.gameManagerScreen);
}

const ButtonCase kCases[] = {
    {"DailyBonus", "btnClose", [](ShellFixture&, Windows& w) { activate(w.dailyBonusPopup); }},
    {"RememberScreen", "btnClose", [](ShellFixture&, Windows& w) { activate(w.rememberScreen); }},
    {"PuzzleScreen", "btnClose", [](ShellFixture&, Windows& w) { activate(w.puzzleScreen); }},
    {"SchulteScreen", "btnClose", [](ShellFixture&, Windows& w) { activate(w.schulteScreen); }},
    {"GameManagerScreen", "btnBack", [](ShellFixture&, Windows& w) { openGridGame(w); }},
    {"RefrashPopup", "btnClose", [](ShellFixture&, Windows& w) { openGridGame(w); activate(w.refrashPopup); }},
    {"SearchPopup", "btnClose", [](ShellFixture&, Windows& w) { openGridGame(w); activate(w.searchPopup); }},
    {"ViewPopup", "btnClose", [](ShellFixture&, Windows& w) { openGridGame(w); activate(w.viewPopup); }},
    {"ErrorPopup", "btnClose", [](ShellFixture&, Windows& w) { openGridGame(w); activate(w.errorPopup); }},
    {"ErrorNoStepPopup", "btnClose", [](ShellFixture&, Windows& w) { openGridGame(w); activate(w.errorNoStepPopup); }},
    {"SelectLevelPopup", "btnClose", [](ShellFixture&, Windows& w) { openGridGame(w); activate(w.selectLevelPopup); }},
    {"LevelComplete", "btnContinue", [](ShellFixture&, Windows& w) { openGridGame(w); activate(w.levelCompleteScreen); }},
    {"HowToCard", "btnClose", [](ShellFixture&, Windows& w) {
       openGridGame(w);
       w.gameManagerScreen->get<GridManager>()->howTo->Open(false);
     }},
};

struct Outcome {
  std::vector<std::string> stack, open;
  int coins = 0;
  bool operator==(const Outcome&) const = default;
};

// One game from a fresh start: opens the case's window, then leaves it by the key or by
// the button and reports where the game ended up three seconds later.
class OneGame : public ShellFixture {
 public:
  Outcome play(const ButtonCase& c, bool byKey) {
    startReturning();
    c.open(*this, windows);
    step(1);
    EXPECT_EQ(ui().Peek(), c.window);
    if (byKey) {
      back();
    } else {
      EXPECT_TRUE(tapObject(c.button, runtime.findObject(c.window)));
    }
    step(3);
    Outcome o{stack(), {}, store.getInt("coinBalance", 100)};
    for (SceneObject* w : {windows.homeScreen, windows.gameManagerScreen, windows.dailyBonusPopup, windows.rememberScreen,
                           windows.puzzleScreen, windows.schulteScreen, windows.refrashPopup, windows.searchPopup,
                           windows.viewPopup, windows.errorPopup, windows.errorNoStepPopup, windows.selectLevelPopup,
                           windows.levelCompleteScreen, windows.quitGameScreen})
      if (on(w)) o.open.push_back(w->name());
    return o;
  }
  void TestBody() override {}
};

class BackLikeButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(BackLikeButton, BackKeyDoesWhatTheButtonDoes) {
  const ButtonCase& c = GetParam();
  const Outcome byButton = OneGame().play(c, false);
  ASSERT_NE(byButton.stack.back(), c.window) << "the button leaves the window";
  const Outcome byKey = OneGame().play(c, true);
  EXPECT_EQ(byKey.stack, byButton.stack);
  EXPECT_EQ(byKey.open, byButton.open);
  EXPECT_EQ(byKey.coins, byButton.coins);
}

INSTANTIATE_TEST_SUITE_P(Windows, BackLikeButton, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.window); });

}  // namespace
}  // namespace mg
