// The grid screens as a player sees them: the picker's signs, hint buttons that look off
// when off, a level-complete panel, a board that fits and sits centred, the game's own
// title, screens that never show through each other, and the card that explains a game.
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/GridArranger.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "grid/HowToCard.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "shell/UIController.h"
#include "tests/game/grid/GridFixture.h"

namespace mg {
namespace {

class GridScreens : public GridFixture {
 protected:
  Rect rectOf(const SceneObject& o) { return o.get<Box>()->worldRect(); }
  // The board's extent: from the top of its first cell to the bottom of its last.
  Rect boardRect() {
    const auto all = cells();
    const Rect first = rectOf(all.front()->object()), last = rectOf(all.back()->object());
    return {first.x, last.y, last.x + last.w - first.x, first.y + first.h - last.y};
  }
};

TEST_F(GridScreens, PickerEntriesShowATickALockAndAVideoPicture) {
  store.setInt("Squares", 2);
  open(Type::Squares);
  UIExtentions::Activate(windows.selectLevelPopup);
  step(0.5);
  SceneObject* won = windows.selectLevelPopup->find("level-1");
  SceneObject* locked = windows.selectLevelPopup->find("level-5");
  ASSERT_TRUE(won && locked);
  struct Sign {
    SceneObject* entry;
    const char* name;
    const char* picture;
  } signs[] = {
      {won, "imgSign", "Pictures/UI/check-mark"},
      {locked, "imgLock", "Pictures/UI/lock"},
      {locked, "imgAds", "Pictures/UI/video"},
  };
  for (const auto& s : signs) {
    SCOPED_TRACE(s.name);
    SceneObject* o = s.entry->find(s.name);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_EQ(o->get<Label>(), nullptr);
    ASSERT_NE(o->get<Picture>(), nullptr);
    EXPECT_EQ(o->get<Picture>()->sprite.path, s.picture);
    EXPECT_GT(o->get<Picture>()->sprite.width, 0) << "the picture was not found";
  }
}

// A hint a game does not offer is drawn faded; one it offers at full strength.
TEST_F(GridScreens, DisabledHintButtonsLookDisabled) {
  struct Case {
    Type type;
    const char* button;
    bool offered;
  } cases[] = {
      {Type::Squares, "btnSearsh", true}, {Type::Squares, "btnView", true}, {Type::Fifteen, "btnSearsh", false},
      {Type::Fifteen, "btnView", false},  {Type::HorseRide, "btnView", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(GridManager::TypeName(c.type)) + " " + c.button);
    open(c.type);
    SceneObject* b = windows.gameManagerScreen->find(c.button);
    const float face = b->get<Picture>()->shownAlpha(), label = b->find("Text")->get<Label>()->shownAlpha();
    if (c.offered) {
      EXPECT_FLOAT_EQ(face, 1.0f);
      EXPECT_FLOAT_EQ(label, 1.0f);
    } else {
      EXPECT_LT(face, 0.5f);
      EXPECT_LT(label, 0.5f);
    }
    windows.gameManagerScreen->setActive(false);
    step(0.1);
  }
}

// Level completion stands on an opaque panel that covers the board and the palette.
TEST_F(GridScreens, LevelCompleteHasAPanelOverTheBoard) {
  open(Type::Colors, STType::None, 5);
  UIController::Instance().OnGridLevelCompleted();
  step(2);
  const SceneObject* panel = windows.levelCompleteScreen->find("Panel");
  ASSERT_NE(panel, nullptr);
  const Picture* face = panel->get<Picture>();
  ASSERT_NE(face, nullptr);
  EXPECT_FLOAT_EQ(face->color.a, 1.0f);
  EXPECT_EQ(panel->parent(), windows.levelCompleteScreen);
  const Rect p = rectOf(*panel), board = boardRect(), palette = rectOf(gm().Colors->object());
  for (const Rect& r : {board, palette}) {
    EXPECT_LE(p.x, r.x);
    EXPECT_GE(p.x + p.w, r.x + r.w);
    EXPECT_LE(p.y, r.y);
    EXPECT_GE(p.y + p.h, r.y + r.h);
  }
}

// Every level of every kind: the board stays clear of the counters above and of the
// palette or hint bar below, and sits in the middle of the room between them.
TEST_F(GridScreens, TheBoardFitsAndIsCentredBetweenCountersAndHints) {
  for (Type type : {Type::Squares, Type::Colors, Type::FindPair}) {
    for (int key = 0; key < static_cast<int>(gm().items.size()); ++key) {
      gm().SetType(type, STType::None, 3, 1, 0);
      if (!gm().HasKey(key)) continue;
      SCOPED_TRACE(std::string(GridManager::TypeName(type)) + " " + std::to_string(key));
      open(type, STType::None, key);
      const Rect board = boardRect();
      const float top = rectOf(*gm().Count).y;
      const SceneObject& below = type == Type::Colors ? gm().Colors->object() : *gm().search->object().parent();
      const Rect b = rectOf(below);
      EXPECT_LE(board.y + board.h, top);
      EXPECT_GE(board.y, b.y + b.h);
      EXPECT_NEAR(board.y + board.h / 2, (top + b.y + b.h) / 2, 1.0f);
      windows.gameManagerScreen->setActive(false);
      step(0.1);
    }
  }
}

TEST_F(GridScreens, TheTitleIsTheGamesOwnName) {
  struct Case {
    Type type;
    STType st;
    const char* tag;
  } cases[] = {
      {Type::Squares, STType::None, "txtGameSquares"},   {Type::Numbers, STType::None, "txtGameNumbers"},
      {Type::Colors, STType::None, "txtGameColors"},     {Type::Sequence, STType::None, "txtGameSequence"},
      {Type::HorseRide, STType::None, "txtGameHorseRide"}, {Type::Fifteen, STType::None, "txtGameFifteen"},
      {Type::FindPair, STType::None, "txtGameFindPair"}, {Type::ST, STType::En, "txtGameSTEn"},
      {Type::ST, STType::Numberal, "txtGameSTNumberal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    open(c.type, c.st);
    step(0.1);
    const std::string name = LocalizationManager::Instance().GetLocalizedTextForTag(c.tag).value_or("?");
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(gm().title->text, toUpperText(name));
    windows.gameManagerScreen->setActive(false);
    step(0.1);
  }
}

// Through the real buttons: while the grid screen is on it is whole, and a home screen
// partly shown is never seen over it (it is beneath the grid, or the grid is off).
TEST_F(GridScreens, EnteringAndLeavingAGameShowsOneScreenAtATime) {
  auto shown = [](SceneObject* w) { return w->activeInHierarchy() ? w->get<AlphaGroup>()->alpha : 0.0f; };
  auto gridInFront = [this] { return windows.gameManagerScreen->siblingIndex() > windows.homeScreen->siblingIndex(); };
  ASSERT_TRUE(tapObject("btnRemember"));
  step(1);
  ASSERT_TRUE(tapObject("btnGame-Squares", windows.rememberScreen));
  bool entered = false;
  for (int f = 0; f < 90; ++f) {
    frames(1);
    const float grid = shown(windows.gameManagerScreen), home = shown(windows.homeScreen);
    if (grid > 0) {
      entered = true;
      EXPECT_FLOAT_EQ(grid, 1.0f) << "frame " << f;
    }
    if (home > 0 && home < 1 && grid > 0) {
      EXPECT_TRUE(gridInFront()) << "frame " << f;
    }
  }
  ASSERT_TRUE(entered);
  step(1);
  ASSERT_TRUE(tapObject("btnBack", windows.gameManagerScreen));
  for (int f = 0; f < 60; ++f) {
    frames(1);
    const float grid = shown(windows.gameManagerScreen), home = shown(windows.homeScreen);
    if (grid > 0) {
      EXPECT_FLOAT_EQ(grid, 1.0f) << "frame " << f;
    }
    if (home > 0 && home < 1 && grid > 0) {
      EXPECT_TRUE(gridInFront()) << "frame " << f;
    }
  }
  EXPECT_TRUE(isOn(windows.homeScreen));
  EXPECT_FALSE(isOn(windows.gameManagerScreen));
}

// The first game of a kind opens its card before any board is dealt; a tap closes it and
// deals the board; the next visit goes straight to the board; "?" brings the card back.
TEST_F(GridScreens, EachGameExplainsItselfOnceAndOnRequest) {
  store.deleteKey(HowToCard::seenKey(Type::Numbers));
  open(Type::Numbers);
  ASSERT_TRUE(isOn(windows.howToCard));
  EXPECT_TRUE(cells().empty());
  const Label* message = windows.howToCard->find("Message")->get<Label>();
  auto& strings = LocalizationManager::Instance();
  for (const char* lang : {"EN", "FR", "DE", "IT", "ES", "SV"}) {
    SCOPED_TRACE(lang);
    strings.SetLanguage(lang);
    frames(1);
    EXPECT_EQ(message->text, toUpperText(strings.GetLocalizedTextForTag("txtHowToNumbers").value_or("?")));
    EXPECT_GT(message->text.size(), 20u);
  }
  strings.SetLanguage("EN");
  step(0.5);
  ASSERT_TRUE(tapObject("Message", windows.howToCard));  // a tap anywhere on the card
  step(0.5);
  EXPECT_FALSE(isOn(windows.howToCard));
  EXPECT_EQ(cells().size(), 9u);
  EXPECT_EQ(store.getInt(HowToCard::seenKey(Type::Numbers), 0), 1);

  windows.gameManagerScreen->setActive(false);
  open(Type::Numbers);
  EXPECT_FALSE(isOn(windows.howToCard));
  EXPECT_EQ(cells().size(), 9u);
  step(0.5);
  ASSERT_TRUE(tapObject("btnHowTo", windows.gameManagerScreen));
  EXPECT_TRUE(isOn(windows.howToCard));
  step(0.5);
  ASSERT_TRUE(tapObject("btnClose", windows.howToCard));
  step(0.5);
  EXPECT_FALSE(isOn(windows.howToCard));
  EXPECT_EQ(cells().size(), 9u);
}

}  // namespace
}  // namespace mg
