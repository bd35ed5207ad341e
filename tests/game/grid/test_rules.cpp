// The grid kinds' rules on their own: boards and taps in, verdicts, outcomes and the
// changed board out; no scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/RandomSource.h"
#include "grid/rules/GridKinds.h"

namespace mg::rules {
namespace {

using K = GridKind;
using V = Verdict;
using O = Outcome;

// A tap on a cell; a paint paints the cell (Colors' swatch) instead.
Tap tapOn(int32_t cell) { return {cell}; }
Tap paint(int32_t cell, int32_t colour) { return {cell, colour}; }

// Changes the board it is given, so successive calls play one game. A paint value of zero or more
// goes to r.paint, so colour 0 would also count as a paint; a negative value means a plain tap.
Judgement play(K kind, Board& b, Tap t) {
  const GridRules& r = rulesFor(kind);
  return t.paint >= 0 ? r.paint(b, t.cell, t.paint) : r.tap(b, t.cell);
}

// A board of the kind as a deal leaves it, from values in screen order.
Board started(K kind, int32_t columns, int32_t rows, std::vector<int32_t> values) {
  Board b = Board::of(columns, rows, std::move(values));
  // Cases that need a dealt kind's own set-up go through here, while the others take Board::of as
  // it is. For Fifteen, the 3x3 board given with 9 in its last cell is later compared with 0 as
  // its gap.
  rulesFor(kind).start(b);
  return b;
}

// One scripted game. The board is a function, so a case can adjust fields after construction. The
// verdicts are checked tap by tap, but the outcome is checked for the last tap only, so a case
// that should end early must put the deciding tap last.
struct Case {
  const char* what;
  K kind;
  std::function<Board()> board;
  std::vector<Tap> taps;
  std::vector<V> verdicts;        // one per tap
  O outcome;                      // of the last tap
  std::vector<bool> found;        // afterwards
  // Empty by default, so the loop tests it before calling it.
  std::function<void(const Board&)> also = {};
};

TEST(GridRules, JudgeTapsAgainstTheBoardAsItStands) {
  const Case cases[] = {
      {"Squares: a mark is right, a blank wrong and still open, a found cell ignored", K::Squares,
       [] { return Board::of(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}); },
       {tapOn(0), tapOn(1), tapOn(1), tapOn(0)}, {V::Right, V::Wrong, V::Wrong, V::Ignored}, O::None,
       {true, false, false, false, false, false, false, false, false}},
      {"Squares: the stage's last mark starts the next stage", K::Squares,
       [] { return Board::of(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}); },
       {tapOn(0), tapOn(4), tapOn(8)}, {V::Right, V::Right, V::Right}, O::NextStage,
       {true, false, false, false, true, false, false, false, true},
       [](const Board& b) { EXPECT_EQ(b.step, 1); }},
      {"Squares: the last stage of a 3x3 level wins it", K::Squares,
       [] {
         Board b = Board::of(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
         // Steps count from 0, so 2 is the third stage of a 3x3 level. The same three taps from a
         // fresh board give NextStage and step 1 in the case above.
         b.step = 2;
         return b;
       },
       {tapOn(0), tapOn(4), tapOn(8)}, {V::Right, V::Right, V::Right}, O::Won,
       {true, false, false, false, true, false, false, false, true},
       [](const Board& b) {
         EXPECT_EQ(b.level, 2);
         // Winning leaves 3 targets here, whereas finishing a stage on the 4x2 grid below goes on
         // to 4.
         EXPECT_EQ(b.count, 3);
       }},
      {"Squares: on a wide grid the next stage has one target more", K::Squares,
       [] { return Board::of(4, 2, {1, 1, 1, 0, 0, 0, 0, 0}); }, {tapOn(0), tapOn(1), tapOn(2)},
       {V::Right, V::Right, V::Right}, O::NextStage, {true, true, true, false, false, false, false, false},
       [](const Board& b) { EXPECT_EQ(b.count, 4); }},
      {"Squares: once an outcome is decided, a further right tap decides nothing", K::Squares,
       [] {
         Board b = Board::of(2, 1, {1, 1});
         // There are two marks but a count of 1, so the single tap already brings the found cells
         // up to the count. With settled set beforehand, the tap must still be Right and mark its
         // cell, yet give no outcome and leave step at 0.
         b.count = 1;
         b.settled = true;
         return b;
       },
       {tapOn(0)}, {V::Right}, O::None, {true, false}, [](const Board& b) { EXPECT_EQ(b.step, 0); }},
      {"Numbers: out of order is wrong and stays open; the smallest is right", K::Numbers,
       [] { return Board::of(3, 3, {5, 0, 3, 0, 0, 0, 0, 0, 9}); },
       {tapOn(0), tapOn(2), tapOn(0), tapOn(8)}, {V::Wrong, V::Right, V::Right, V::Right}, O::NextStage,
       {true, false, true, false, false, false, false, false, true}},
      {"Colors: a tap selects, the swatch judges; only the cell selected last is painted", K::Colors,
       [] { return Board::of(2, 2, {3, 0, 5, 0}); },
       {tapOn(0), tapOn(2), paint(2, 4), paint(2, 5)}, {V::Selected, V::Selected, V::Wrong, V::Right}, O::None,
       {false, false, true, false}, [](const Board& b) { EXPECT_EQ(b.selected, -1); }},
      {"Sequence: at stage 2, position 1 before 0 is wrong; then 0, 1 end the line", K::Sequence,
       [] {
         Board b = started(K::Sequence, 3, 1, {2, 0, 1});
         // The line at step 1 is positions 0 and 1. With values 2, 0, 1 they lie in cells 1 and 2,
         // so tapping cell 2 first is wrong and the taps 1, 2 complete the line.
         b.step = 1;
         return b;
       },
       {tapOn(2), tapOn(1), tapOn(2)}, {V::Wrong, V::Right, V::Right}, O::NextLine, {false, true, true},
       [](const Board& b) {
         // Ending the line has already moved step on to 2, while currentStep still names position
         // 1, the last one tapped.
         EXPECT_EQ(b.step, 2);
         EXPECT_EQ(b.currentStep, 1);
       }},
      {"Sequence: the line that covers the grid wins", K::Sequence,
       [] {
         Board b = started(K::Sequence, 2, 1, {1, 0});
         // Step 1 makes the line two positions long, which is the whole 2x1 grid, so its end is
         // Won and not NextLine.
         b.step = 1;
         return b;
       },
       {tapOn(1), tapOn(0)}, {V::Right, V::Right}, O::Won, {true, true}},
      {"HorseRide: a square no tour starts from is no first move", K::HorseRide,
       [] { return started(K::HorseRide, 3, 3, std::vector<int32_t>(9, 0)); }, {tapOn(4)}, {V::Ignored}, O::None,
       std::vector<bool>(9, false)},
      {"HorseRide: a move into a dead end is right and stuck; an unmarked square is then wrong", K::HorseRide,
       [] {
         Board b = Board::of(3, 4, std::vector<int32_t>(12, 0));
         b.found.assign(12, true);
         // Cells 0, 1 and 4 stay free, which leaves nine of twelve visited and agrees with step 9.
         // From cell 4 a knight reaches only 9 and 11, both already found, so the ride is stuck
         // there.
         b.found[0] = b.found[1] = b.found[4] = false;
         b.step = 9;
         // Marked by hand, because no earlier move has been played on this board to mark it.
         b.reachable[4] = true;
         return b;
       },
       {tapOn(4), tapOn(1)}, {V::Right, V::Wrong}, O::None,
       {false, false, true, true, true, true, true, true, true, true, true, true},
       [](const Board& b) {
         // Only the right move onto cell 4 adds to the nine; the wrong tap on cell 1 does not.
         EXPECT_EQ(b.step, 10);
         for (bool r : b.reachable) EXPECT_FALSE(r);
       }},
      {"HorseRide: from a corner of 5x5 two squares are reachable", K::HorseRide,
       [] { return started(K::HorseRide, 5, 5, std::vector<int32_t>(25, 0)); }, {tapOn(0)}, {V::Right}, O::None,
       [] {
         std::vector<bool> f(25, false);
         f[0] = true;
         return f;
       }(),
       [](const Board& b) {
         std::vector<int> marked;
         for (int k = 0; k < 25; ++k)
           if (b.reachable[k]) marked.push_back(k);
         // From cell 0, one row down and two across is 1*5+2 = 7, and two rows down and one across
         // is 2*5+1 = 11.
         EXPECT_EQ(marked, (std::vector<int>{7, 11}));
       }},
      {"Fifteen: the diagonal tile and the gap stay; the tile beside the gap slides", K::Fifteen,
       [] { return started(K::Fifteen, 3, 3, {1, 2, 3, 4, 8, 5, 7, 6, 9}); },
       {tapOn(4), tapOn(8), tapOn(7)}, {V::Ignored, V::Ignored, V::Moved}, O::None,
       {true, true, true, true, false, false, true, true, false},
       [](const Board& b) { EXPECT_EQ(b.values, (std::vector<int32_t>{1, 2, 3, 4, 8, 5, 7, 0, 6})); }},
      {"Fifteen: the slide that puts the last tile home wins", K::Fifteen,
       [] { return started(K::Fifteen, 2, 2, {1, 2, 4, 3}); }, {tapOn(3)}, {V::Right}, O::Won,
       {true, true, true, true}},
      {"FindPair: a card waits, itself again changes nothing, an unequal second locks the board", K::FindPair,
       [] { return Board::of(2, 2, {0, 1, 1, 0}); },
       {tapOn(0), tapOn(0), tapOn(1), tapOn(2)}, {V::Turned, V::Ignored, V::Wrong, V::Ignored}, O::None,
       {false, false, false, false},
       [](const Board& b) {
         EXPECT_TRUE(b.mismatch);
         // The first card stays recorded as waiting while the unequal pair shows. The last tap, on
         // cell 2, has the same picture as cell 1, so it is the lock that refuses it and not the
         // pictures.
         EXPECT_EQ(b.waiting, 0);
       }},
      {"FindPair: equal pictures are found together; the last pair wins", K::FindPair,
       [] { return Board::of(2, 2, {0, 1, 1, 0}); },
       {tapOn(0), tapOn(3), tapOn(2), tapOn(1)}, {V::Turned, V::Right, V::Turned, V::Right}, O::Won,
       {true, true, true, true}},
      {"ST: 3 after 1 is wrong and 2 is still expected; the last value wins", K::ST,
       [] { return started(K::ST, 2, 2, {3, 1, 4, 2}); },
       {tapOn(1), tapOn(0), tapOn(3), tapOn(0), tapOn(2)}, {V::Right, V::Wrong, V::Right, V::Right, V::Right}, O::Won,
       {true, true, true, true}, [](const Board& b) { EXPECT_EQ(b.step, 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b = c.board();
    // Guards the verdict lookup below, which uses the tap's index.
    ASSERT_EQ(c.taps.size(), c.verdicts.size());
    Judgement last;
    for (size_t i = 0; i < c.taps.size(); ++i) {
      last = play(c.kind, b, c.taps[i]);
      EXPECT_EQ(last.verdict, c.verdicts[i]) << "tap " << i;
    }
    EXPECT_EQ(last.outcome, c.outcome);
    EXPECT_EQ(b.found, c.found);
    if (c.also) c.also(b);
  }
}

// Compares the whole list of taps, order included, so a kind that hints two cards must name them
// in cell order. An empty list means the kind has no hint for that board.
TEST(GridRules, HintsNameWhatSearchTaps) {
  struct HintCase {
    const char* what;
    K kind;
    std::function<Board()> board;
    std::vector<Tap> taps;
  } cases[] = {
      {"Numbers: the smallest number", K::Numbers, [] { return Board::of(2, 2, {4, 0, 2, 7}); }, {tapOn(2)}},
      {"ST: the value expected", K::ST, [] { return started(K::ST, 2, 2, {3, 1, 4, 2}); }, {tapOn(1)}},
      {"Sequence: the position expected, once it takes taps", K::Sequence,
       [] { return started(K::Sequence, 3, 1, {2, 0, 1}); }, {tapOn(1)}},
      {"Sequence: nothing while the cell is locked", K::Sequence,
       [] {
         Board b = started(K::Sequence, 3, 1, {2, 0, 1});
         // The same values give cell 1 as the hint in the case above, so the locked cells alone
         // account for the empty list.
         b.tappable.assign(3, false);
         return b;
       },
       {}},
      {"FindPair: both cards of the smallest picture, picture 0 too", K::FindPair,
       [] { return Board::of(2, 2, {1, 0, 1, 0}); }, {tapOn(1), tapOn(3)}},
      {"FindPair: the partner of the card waiting", K::FindPair,
       [] {
         Board b = Board::of(2, 2, {1, 0, 1, 0});
         // Cell 2 holds picture 1, so the hint is cell 0 alone, even though picture 0 is the
         // smaller one.
         b.waiting = 2;
         return b;
       },
       {tapOn(0)}},
      {"FindPair: nothing while an unequal pair shows", K::FindPair,
       [] {
         Board b = Board::of(2, 2, {1, 0, 1, 0});
         b.waiting = 0;
         // A waiting card would otherwise call for its partner, as in the case above; the mismatch
         // takes precedence.
         b.mismatch = true;
         return b;
       },
       {}},
      {"Squares: nothing when every mark is found", K::Squares,
       [] {
         Board b = Board::of(2, 1, {1, 0});
         b.found[0] = true;
         return b;
       },
       {}},
      {"HorseRide: no search", K::HorseRide, [] { return started(K::HorseRide, 5, 5, std::vector<int32_t>(25, 0)); }, {}},
      {"Fifteen: no search", K::Fifteen, [] { return started(K::Fifteen, 2, 2, {2, 1, 3, 4}); }, {}},
  };
  RandomSource random(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(rulesFor(c.kind).search(c.board(), random), c.taps);
  }
  // The random kinds pick an unfound target; Colors paints it with its own colour.
  for (int seed = 0; seed < 20; ++seed) {
    RandomSource r(static_cast<uint64_t>(seed));
    Board b = Board::of(3, 2, {0, 6, 0, 2, 0, 5});
    // The targets are cells 1, 3 and 5; with 3 found, only 1 and 5 may be picked. The hint must
    // then carry that cell's own value: 6 for cell 1, 5 for cell 5.
    b.found[3] = true;
    const auto taps = rulesFor(K::Colors).search(b, r);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_TRUE(taps[0].cell == 1 || taps[0].cell == 5) << taps[0].cell;
    EXPECT_EQ(taps[0].paint, b.values[static_cast<size_t>(taps[0].cell)]);
  }
  // Show again has something to show while a target is unfound.
  Board shown = Board::of(2, 1, {1, 0});
  EXPECT_TRUE(rulesFor(K::Squares).showsAgain(shown));
  shown.found[0] = true;
  EXPECT_FALSE(rulesFor(K::Squares).showsAgain(shown));
}

// A fresh board of the kind, dealt as the game deals it: the table's [i][j] becomes cell
// i·rows + j, and the second shuffle comes after the cells have taken their values.
Board deal(K kind, int32_t x, int32_t y, const Board& carried, RandomSource& random) {
  const GridRules& r = rulesFor(kind);
  Board b = carried;
  int32_t errors = 3;
  // Only the first deal asks for the limits. A later stage arrives with values on its board and
  // must keep the count that the previous stage's last tap left there.
  if (b.values.empty()) r.limits(x * y, b.count, errors);
  Table t;
  r.deal(t, {x, y, b.count, 8}, random);
  std::vector<int32_t> values;
  for (int32_t i = 0; i < x; ++i)
    for (int32_t j = 0; j < y; ++j) values.push_back(r.cellValue(t[i][j], x * y));
  // The values are already copied out, so this cannot alter the board. Any numbers it draws still
  // shift what later stages get from the same source.
  r.reshuffle(t, random);
  Board fresh = Board::of(x, y, values);
  // A new board starts with nothing found, so just the progress through the level is carried over.
  // It has to be in place before start runs.
  fresh.count = b.count;
  fresh.level = b.level;
  fresh.step = b.step;
  r.start(fresh);
  return fresh;
}

// Plays full levels from dealt boards, with each kind's solver supplying the taps and the rules
// judging them. A failed ASSERT leaves the whole test, so later sizes and seeds are then not
// played.
TEST(GridRules, TheSolverWinsEveryKindWithoutAWrongTap) {
  struct Size {
    K kind;
    int32_t x, y;
  } sizes[] = {
      {K::Squares, 3, 3},   {K::Squares, 4, 4},   {K::Numbers, 3, 3},  {K::Numbers, 4, 5},  {K::Colors, 3, 4},
      {K::Colors, 4, 4},    {K::Sequence, 3, 3},  {K::Sequence, 4, 4}, {K::HorseRide, 3, 4}, {K::HorseRide, 5, 5},
      {K::Fifteen, 3, 3},   {K::Fifteen, 3, 4},   {K::Fifteen, 4, 4},  {K::FindPair, 4, 4}, {K::FindPair, 3, 4},
      {K::ST, 3, 3},        {K::ST, 5, 5},
  };
  for (const Size& s : sizes)
    for (uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(std::string(rulesFor(s.kind).name()) + " " + std::to_string(s.x) + "x" + std::to_string(s.y) +
                   " seed " + std::to_string(seed));
      RandomSource random(seed);
      Board b = deal(s.kind, s.x, s.y, Board{}, random);
      bool won = false;
      // The cap ends a game that never reaches Won, which then fails at the check after the loop.
      for (int round = 0; round < 200 && !won; ++round) {
        const std::vector<Tap> taps = rulesFor(s.kind).solve(b);
        ASSERT_FALSE(taps.empty());
        Outcome o = Outcome::None;
        for (const Tap& t : taps) {
          if (t.paint >= 0) {
            // A paint is judged for the selected cell, so that cell is tapped first, as a player
            // would do.
            ASSERT_EQ(play(s.kind, b, tapOn(t.cell)).verdict, V::Selected);
          }
          const Judgement j = play(s.kind, b, t);
          ASSERT_NE(j.verdict, V::Wrong);
          ASSERT_NE(j.verdict, V::Ignored);
          // Keeps a decision made by any tap of the round, so a later None cannot erase it.
          if (j.outcome != Outcome::None) o = j.outcome;
        }
        // A next stage replaces the board with a new deal, while a next line goes on with the same
        // one. After any other round the solver is asked again from the board as it now stands.
        if (o == Outcome::NextStage) b = deal(s.kind, s.x, s.y, b, random);
        if (o == Outcome::NextLine) rulesFor(s.kind).nextLine(b);
        won = o == Outcome::Won;
      }
      EXPECT_TRUE(won);
    }
}

}  // namespace
}  // namespace mg::rules
