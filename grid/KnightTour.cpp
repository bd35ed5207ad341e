#include "grid/KnightTour.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace mg::knight {

namespace {

constexpr std::array<std::pair<int, int>, 8> kMoves = {
    {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};

// Enough for every board of the ladder: the searches that end early find a tour within a
// few hundred steps, and the small boards are searched to the end well within it.
constexpr long kBudget = 2'000'000;

struct Search {
  int columns, rows;
  std::vector<std::vector<int>> next;  // the squares a knight's move away
  std::vector<bool> seen;
  std::vector<int> path;
  long steps = 0, budget;

  Search(int c, int r, long b) : columns(c), rows(r), next(static_cast<size_t>(c * r)), seen(static_cast<size_t>(c * r)), budget(b) {
    for (int sq = 0; sq < c * r; ++sq)
      for (auto [dc, dr] : kMoves) {
        const int cc = sq % c + dc, rr = sq / c + dr;
        if (cc >= 0 && rr >= 0 && cc < c && rr < r) next[static_cast<size_t>(sq)].push_back(rr * c + cc);
      }
  }
  int onward(int sq) const {
    int n = 0;
    for (int t : next[static_cast<size_t>(sq)]) n += seen[static_cast<size_t>(t)] ? 0 : 1;
    return n;
  }
  // A square left with no way in (no unvisited neighbour and not next to the knight)
  // can never be visited: the branch is dead.
  bool stranded(int at) const {
    for (int sq = 0; sq < columns * rows; ++sq) {
      if (seen[static_cast<size_t>(sq)] || onward(sq) > 0) continue;
      const auto& n = next[static_cast<size_t>(at)];
      if (std::find(n.begin(), n.end(), sq) == n.end()) return true;
    }
    return false;
  }
  // 1 found, 0 none, -1 gave up.
  int from(int at) {
    if (static_cast<int>(path.size()) == columns * rows) return 1;
    if (++steps > budget) return -1;
    if (stranded(at)) return 0;
    std::vector<int> options;
    for (int t : next[static_cast<size_t>(at)])
      if (!seen[static_cast<size_t>(t)]) options.push_back(t);
    std::stable_sort(options.begin(), options.end(), [this](int a, int b) { return onward(a) < onward(b); });
    for (int t : options) {
      seen[static_cast<size_t>(t)] = true;
      path.push_back(t);
      const int r = from(t);
      if (r != 0) return r;
      path.pop_back();
      seen[static_cast<size_t>(t)] = false;
    }
    return 0;
  }
};

}  // namespace

std::vector<int> findTour(int columns, int rows, int start, long budget, bool* gaveUp) {
  if (gaveUp) *gaveUp = false;
  if (columns <= 0 || rows <= 0 || start < 0 || start >= columns * rows) return {};
  Search s(columns, rows, budget);
  s.seen[static_cast<size_t>(start)] = true;
  s.path.push_back(start);
  const int r = s.from(start);
  if (r == 1) return s.path;
  if (r < 0 && gaveUp) *gaveUp = true;
  return {};
}

const std::vector<bool>& openTourStarts(int columns, int rows) {
  static std::map<std::pair<int, int>, std::vector<bool>> known;
  const auto key = std::make_pair(columns, rows);
  if (auto it = known.find(key); it != known.end()) return it->second;
  const int n = std::max(0, columns * rows);
  std::vector<bool> starts(static_cast<size_t>(n), false);
  for (int sq = 0; sq < n; ++sq) {
    const bool minority = n % 2 == 1 && (sq % columns + sq / columns) % 2 == 1;
    if (minority) continue;
    bool gaveUp = false;
    starts[static_cast<size_t>(sq)] = !findTour(columns, rows, sq, kBudget, &gaveUp).empty() || gaveUp;
    if (gaveUp)
      Log::warning("knight's ride: no tour found from square " + std::to_string(sq) + " of " + std::to_string(columns) + "x" +
                   std::to_string(rows) + " within the search budget; it is offered all the same");
  }
  return known.emplace(key, std::move(starts)).first->second;
}

}  // namespace mg::knight
