// The level ladder of each kind: defaults, limits, jumps and damaged keys.
#include "tests/game/grid/GridFixture.h"

namespace mg {
namespace {

using Ladder = GridFixture;
using Type = GridManager::Type;
using STType = GridManager::STType;

// keyMax is exclusive: a limit of 11 makes 10 the last level, and 5 makes it 4. The default is the
// lowest playable key, which for FindPair is 1 although keyMin stays 0. Each test starts without
// stored progress for these kinds, so SetType falls back to that default.
TEST_F(Ladder, DefaultsAndLimitsPerKind) {
  struct Case {
    Type type;
    STType st;
    int key, keyMin, keyMax;
    const char* storeKey;
  } cases[] = {
      {Type::Squares, STType::None, 0, 0, 11, "Squares"},
      {Type::HorseRide, STType::None, 2, 2, 11, "HorseRide"},
      {Type::FindPair, STType::None, 1, 0, 11, "FindPair"},  // 3x3 cannot hold pairs
      {Type::ST, STType::Numberal, 0, 0, 11, "ST-Numberal"},
      {Type::ST, STType::Ru, 0, 0, 5, "ST-Ru"},
      {Type::ST, STType::En, 0, 0, 5, "ST-En"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storeKey);
    gm().SetType(c.type, c.st, 3, 1, 0);
    EXPECT_EQ(gm().key(), c.key);
    EXPECT_EQ(gm().keyMin(), c.keyMin);
    EXPECT_EQ(gm().keyMax(), c.keyMax);
    EXPECT_EQ(gm().progressKey(), c.storeKey);
    EXPECT_EQ(gm().curKey, c.key);
    EXPECT_EQ(gm().SizeTxt(), std::to_string(gm().items[c.key].x) + "x" + std::to_string(gm().items[c.key].y));
  }
}

TEST_F(Ladder, FindPairListsOnlyEvenGrids) {
  gm().SetType(Type::FindPair, STType::None, 3, 1, 0);
  for (int k = 0; k < gm().keyMax(); ++k) {
    const GridSize s = gm().items[k];
    // Pairs need an even number of cells, so 3x3 with its 9 cells is not offered.
    EXPECT_EQ(gm().HasKey(k), (s.x * s.y) % 2 == 0) << k;
  }
  gm().SetType(Type::Squares, STType::None, 3, 1, 0);
  EXPECT_TRUE(gm().HasKey(0));  // 3x3 is fine for the other kinds
}

// NextLevel from a stored key: what is stored afterwards (-1: nothing).
TEST_F(Ladder, NextLevelStoresTheAdvance) {
  struct Case {
    Type type;
    STType st;
    int stored;
    int expect;
  } cases[] = {
      {Type::HorseRide, STType::None, 2, 4},   // key 3 is jumped over
      {Type::HorseRide, STType::None, 4, 5},
      {Type::FindPair, STType::None, 3, 5},    // 4x5 -> over 5x5 to 5x6
      {Type::FindPair, STType::None, 7, 9},    // 6x7 -> over 7x7 to 7x8
      {Type::Squares, STType::None, 0, 1},
      {Type::Squares, STType::None, 10, -1},   // the last level stores nothing
      {Type::ST, STType::En, 3, 4},
      {Type::ST, STType::En, 4, -1},           // five levels only
      {Type::ST, STType::Numberal, 4, 5},
  };
  for (const auto& c : cases) {
    gm().SetType(c.type, c.st, 3, 1, 0);
    store.setInt(gm().progressKey(), c.stored);
    // The first SetType only selects which progress key to write; this second one makes the
    // controller read the stored value.
    gm().SetType(c.type, c.st, 3, 1, 0);
    SCOPED_TRACE(gm().progressKey() + " from " + std::to_string(c.stored));
    gm().NextLevel();
    // For a row with -1 the stored key must be unchanged, not removed.
    EXPECT_EQ(store.getInt(gm().progressKey(), -1), c.expect < 0 ? c.stored : c.expect);
    // Several rows share a store key, so each one clears its own progress before the next.
    store.deleteKey(gm().progressKey());
  }
}

TEST_F(Ladder, FindPairCaseFromOneStepsToTwo) {
  // 3x4 at key 2 is even, so from 1 the next is 2.
  gm().SetType(Type::FindPair, STType::None, 3, 1, 0);
  store.setInt("FindPair", 1);
  gm().SetType(Type::FindPair, STType::None, 3, 1, 0);
  gm().NextLevel();
  EXPECT_EQ(store.getInt("FindPair", -1), 2);
}

TEST_F(Ladder, ReplayOfAnOlderLevelStoresNothing) {
  store.setInt("Squares", 5);
  gm().SetType(Type::Squares, STType::None, 3, 1, 0);
  // Picks level 2 while 5 is the highest unlocked. Storing the advance from here would write 3 and
  // take levels away from the player.
  gm().SetSize(2, 3, 1, 0);
  gm().NextLevel();
  EXPECT_EQ(store.getInt("Squares", -1), 5);
}

// Values above the range fall to the last level (99 becomes 10) and values below it rise to the
// first (HorseRide 0 becomes 2). A key inside the range can still be unplayable, and then the
// search goes upwards, as from 8 to 9 for FindPair.
TEST_F(Ladder, DamagedStoredKeysAreClampedIntoTheTable) {
  struct Case {
    Type type;
    STType st;
    int stored, key;
  } cases[] = {
      {Type::Squares, STType::None, 99, 10},  {Type::Squares, STType::None, -4, 0},
      {Type::HorseRide, STType::None, 0, 2},  {Type::ST, STType::Ru, 9, 4},
      {Type::FindPair, STType::None, 8, 9},   // 7x7 is odd: the next even entry
  };
  for (const auto& c : cases) {
    gm().SetType(c.type, c.st, 3, 1, 0);
    store.setInt(gm().progressKey(), c.stored);
    gm().SetType(c.type, c.st, 3, 1, 0);
    SCOPED_TRACE(gm().progressKey());
    EXPECT_EQ(gm().key(), c.key);
    // The board size must follow the corrected key, not the damaged one.
    EXPECT_EQ(gm().size, gm().items[c.key]);
  }
}

TEST_F(Ladder, NextAfterTheLastLevelGoesHome) {
  store.setInt("Squares", 10);
  gm().SetType(Type::Squares, STType::None, 3, 1, 0);
  gm().NextLevel();
  gm().Next();
  // No frame has run since Next(), so the change of screen is still waiting as a delayed call.
  EXPECT_TRUE(gm().isCallPending("ActivateHomeScreen"));

  store.setInt("Squares", 3);
  // Count 5, level 2 and step 7 differ from the values expected below, so the checks show that
  // moving to a new key resets them to 3, 1 and 0.
  gm().SetType(Type::Squares, STType::None, 5, 2, 7);
  gm().NextLevel();
  gm().Next();
  EXPECT_EQ(gm().curKey, 4);
  EXPECT_EQ(gm().count, 3);
  EXPECT_EQ(gm().level, 1);
  EXPECT_EQ(gm().step, 0);
}

}  // namespace
}  // namespace mg
