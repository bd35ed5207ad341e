// Each kind played to a won level through real taps on the real scene.
#include <map>
#include <queue>

#include "engine/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "tests/game/grid/GridFixture.h"

namespace mg {
namespace {

class GridPlay : public GridFixture {
 protected:
  bool won() { return isOn(windows.levelCompleteScreen); }

  // Sequence: every stage repeats the order from position 0; each tap waits for the
  // success step (0.1 s) so the next one is judged against the new position.
  void playSequence() {
    for (int stage = 0; stage < 100 && !won(); ++stage) {
      waitTappable(cells());
      const int last = gm().step;
      for (int v = 0; v <= last; ++v) {
        tapCell(cellWith(v));
        step(0.12);
      }
      step(1.0);
    }
  }

  // The knight's ride along an open tour found by search (reading order r·x + c).
  static bool tour(int x, int y, std::vector<int>& path, std::vector<bool>& seen) {
    if (static_cast<int>(path.size()) == x * y) return true;
    static constexpr int dc[8] = {-1, 1, -2, 2, -2, 2, -1, 1}, dr[8] = {2, 2, 1, 1, -1, -1, -2, -2};
    const int c = path.back() % x, r = path.back() / x;
    for (int k = 0; k < 8; ++k) {
      const int cc = c + dc[k], rr = r + dr[k];
      if (cc < 0 || rr < 0 || cc >= x || rr >= y || seen[rr * x + cc]) continue;
      seen[rr * x + cc] = true;
      path.push_back(rr * x + cc);
      if (tour(x, y, path, seen)) return true;
      path.pop_back();
      seen[rr * x + cc] = false;
    }
    return false;
  }
  void playHorseRide() {
    const int x = gm().size.x, y = gm().size.y;
    std::vector<int> path;
    for (int start = 0; start < x * y && static_cast<int>(path.size()) < x * y; ++start) {
      path = {start};
      std::vector<bool> seen(x * y, false);
      seen[start] = true;
      if (!tour(x, y, path, seen)) path.clear();
    }
    ASSERT_EQ(static_cast<int>(path.size()), x * y);
    for (int i : path) {
      tapCell(cells()[i]);
      step(1.2);  // colour (1 s), then the marking and the move count (0.1 s)
    }
  }

  // Fifteen: a breadth-first search over the board in reading order (0 = gap).
  void playFifteen() {
    const int x = gm().size.x, y = gm().size.y;
    ASSERT_LE(x * y, 9) << "the test's solver is for small boards";
    waitTappable({});
    step(3);  // every tile is tappable 2d + 0.5 s after the deal
    std::vector<int> start;
    for (GridItem* c : cells()) start.push_back(c->value);
    std::vector<int> goal;
    for (int v = 1; v < x * y; ++v) goal.push_back(v);
    goal.push_back(0);
    std::map<std::vector<int>, std::vector<int>> from;  // state -> previous state
    std::queue<std::vector<int>> q;
    from[start] = {};
    q.push(start);
    while (!q.empty() && !from.count(goal)) {
      auto s = q.front();
      q.pop();
      const int g = static_cast<int>(std::find(s.begin(), s.end(), 0) - s.begin());
      const int gc = g % x, gr = g / x;
      const int nb[4][2] = {{gc - 1, gr}, {gc + 1, gr}, {gc, gr - 1}, {gc, gr + 1}};
      for (auto [c, r] : nb) {
        if (c < 0 || r < 0 || c >= x || r >= y) continue;
        auto t = s;
        std::swap(t[g], t[r * x + c]);
        if (from.emplace(t, s).second) q.push(t);
      }
    }
    ASSERT_TRUE(from.count(goal)) << "the deal cannot be solved";
    std::vector<std::vector<int>> line{goal};
    while (!from[line.back()].empty()) line.push_back(from[line.back()]);
    std::reverse(line.begin(), line.end());
    if (line.size() == 1) {  // dealt arranged: move a tile away and back
      tapCell(cellWith(x * y - 1));
      tapCell(cellWith(x * y - 1));
    }
    for (size_t i = 1; i < line.size(); ++i) {
      // The tile that moves is the one standing where the gap goes.
      const int g = static_cast<int>(std::find(line[i].begin(), line[i].end(), 0) - line[i].begin());
      tapCell(cellWith(line[i - 1][g]));
    }
    step(0.2);
  }

  void playFindPair() {
    std::map<int, std::vector<GridItem*>> pairs;
    for (GridItem* c : cells()) pairs[c->value].push_back(c);
    for (auto& [v, two] : pairs) {
      ASSERT_EQ(two.size(), 2u) << v;
      tapCell(two[0]);
      tapCell(two[1]);
      step(1.2);
    }
  }

};

TEST_F(GridPlay, EveryKindIsWonThroughTaps) {
  struct Case {
    Type type;
    STType st;
    const char* storeKey;
    int wonKey, storedAfter;
  } cases[] = {
      {Type::Squares, STType::None, "Squares", 0, 1},     {Type::Numbers, STType::None, "Numbers", 0, 1},
      {Type::Colors, STType::None, "Colors", 0, 1},       {Type::Sequence, STType::None, "Sequence", 0, 1},
      {Type::HorseRide, STType::None, "HorseRide", 2, 4}, {Type::Fifteen, STType::None, "Fifteen", 0, 1},
      {Type::FindPair, STType::None, "FindPair", 1, 2},   {Type::ST, STType::En, "ST-En", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storeKey);
    open(c.type, c.st);
    EXPECT_EQ(gm().curKey, c.wonKey);
    switch (c.type) {
      case Type::Squares:
      case Type::Numbers:
      case Type::Colors: playMemory(c.type); break;
      case Type::Sequence: playSequence(); break;
      case Type::HorseRide: playHorseRide(); break;
      case Type::Fifteen: playFifteen(); break;
      case Type::FindPair: playFindPair(); break;
      case Type::ST: playSchulte(); break;
    }
    step(0.1);
    ASSERT_TRUE(won()) << "errors " << gm().error << ", step " << gm().step << ", currentStep " << gm().currentStep;
    EXPECT_EQ(gm().error, 0);
    step(1.0);  // the screen stores the advance 0.3 s after it opens
    EXPECT_EQ(store.getInt(c.storeKey, -1), c.storedAfter);
    // The time of a timed kind, Fifteen's moves, nothing for the others.
    const SceneObject* score = windows.levelCompleteScreen->find("Score");
    const bool timed = GridManager::timed(c.type);
    EXPECT_EQ(score->activeInHierarchy(), timed || c.type == Type::Fifteen);
    if (timed) {
      EXPECT_GT(gm().lastScore().seconds, 0);
      EXPECT_EQ(score->get<Label>()->text.rfind("TIME ", 0), 0u) << score->get<Label>()->text;
    }
    if (c.type == Type::Fifteen) {
      EXPECT_EQ(score->get<Label>()->text, "MOVES " + std::to_string(gm().lastScore().moves));
    }
    // Leave both screens for the next kind.
    windows.levelCompleteScreen->setActive(false);
    windows.gameManagerScreen->setActive(false);
    step(0.1);
  }
}

// A kind or level picked in the 0.1 s between a load and its deal (an untimed level
// button, a game button on the screen coming in) leaves the pending deal for a board
// that is gone; the deal must build the board picked, not fill the old one.
TEST_F(GridPlay, APickBeforeTheDealDealsThePickedBoard) {
  struct Case {
    const char* what;
    Type from;
    int fromKey;
    Type to;
    int toKey;
  } cases[] = {
      {"a larger Colors level", Type::Colors, 0, Type::Colors, 6},
      {"a smaller Squares level", Type::Squares, 6, Type::Squares, 0},
      {"Numbers picked over Colors", Type::Colors, 2, Type::Numbers, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.from, STType::None, c.fromKey);
    gm().LoadLevel();
    step(0.05);
    std::vector<std::string> lines;
    const int sink = Log::addSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    gm().SetType(c.to, STType::None, 3, 1, 0);
    gm().SetSize(c.toKey, 3, 1, 0);
    step(0.3);  // the stale deal step, then the fresh load's own
    Log::removeSink(sink);
    const GridSize size = gm().size;
    ASSERT_EQ(gm().gridTemplate.size(), static_cast<size_t>(size.x));
    for (const auto& column : gm().gridTemplate) EXPECT_EQ(column.size(), static_cast<size_t>(size.y));
    const auto dealt = cells();
    EXPECT_EQ(dealt.size(), static_cast<size_t>(size.x * size.y));
    for (GridItem* cell : dealt) EXPECT_EQ(cell->type, c.to);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("dealing it afresh") != std::string::npos;
    }));
    windows.gameManagerScreen->setActive(false);
    step(0.1);
  }
}

}  // namespace
}  // namespace mg

namespace mg {
namespace {

// Leaving a board while its cells are revealing (Numbers shows its targets, then hides
// them) writes nothing to the log for each cell: the switched-off cells just stop.
TEST_F(GridFixture, LeavingDuringTheRevealLogsNothingPerCell) {
  std::vector<std::string> warnings;
  const int sink = Log::addSink([&](LogLevel level, std::string_view m) {
    if (level == LogLevel::Warning || level == LogLevel::Error) warnings.emplace_back(m);
  });
  open(Type::Numbers);
  step(0.1);
  windows.gameManagerScreen->setActive(false);
  step(5);
  Log::removeSink(sink);
  for (const auto& w : warnings) EXPECT_EQ(w.find("setIsClick"), std::string::npos) << w;
}

}  // namespace
}  // namespace mg
