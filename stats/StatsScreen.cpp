#include "stats/StatsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/SceneObject.h"
#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "stats/Statistics.h"

namespace mg {

namespace {

constexpr const char* kNone = "–";

void show(Label* label, const std::string& value) {
  if (label) label->text = value;
}

// Board sizes ordered by cell count, so "10x10" sorts after "9x9".
int cellCount(const std::string& size) {
  int x = 0, y = 0;
  if (std::sscanf(size.c_str(), "%dx%d", &x, &y) != 2) return 0;
  return x * y;
}

}  // namespace

std::string statsTimeText(double seconds) {
  const auto tenths = static_cast<long long>(std::llround(std::max(0.0, seconds) * 10));
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld.%lld", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

std::string statsBestText(const StatsRecord& r, const std::string& kind) {
  auto k = r.bests.find(kind);
  if (k == r.bests.end() || k->second.empty()) return kNone;
  const auto largest = std::max_element(k->second.begin(), k->second.end(), [](const auto& a, const auto& b) {
    return cellCount(a.first) < cellCount(b.first);
  });
  return largest->first + " " + statsTimeText(largest->second);
}

void StatsScreen::onEnable() { refresh(); }

void StatsScreen::refresh() {
  const StatsRecord r = Statistics::Instance().record();
  const int64_t today = Statistics::today();
  for (const KindRow& row : rows) {
    auto k = r.kinds.find(row.kind);
    const StatsRecord::Kind totals = k == r.kinds.end() ? StatsRecord::Kind{} : k->second;
    show(row.won, std::to_string(totals.won));
    show(row.best, statsBestText(r, row.kind));
    char perWin[32] = "0";
    if (totals.won > 0) std::snprintf(perWin, sizeof perWin, "%.1f", static_cast<double>(totals.errors) / totals.won);
    show(row.errorsPerWin, perWin);
    show(row.hints, std::to_string(totals.hints));
  }
  show(wordSolved, std::to_string(r.wordSolved));
  show(wordHints, std::to_string(r.wordHints));
  show(coinsEarned, std::to_string(r.coinsEarned));
  // What hints cost in the end: a price given back was not spent.
  show(coinsSpent, std::to_string(std::max(0, r.coinsSpent - r.coinsReturned)));
  show(daysPlayed, std::to_string(r.daysPlayed));
  show(currentStreak, std::to_string(r.currentStreak(today)));
  show(longestStreak, std::to_string(r.longestStreak));

  const auto days = r.lastDays(today);
  const int most = std::max(1, *std::max_element(days.begin(), days.end()));
  for (size_t i = 0; i < bars.size() && i < days.size(); ++i) {
    // An empty day keeps a low stub, so the chart reads as thirty days and not as a blank.
    const float h = days[i] > 0 ? chartHeight * static_cast<float>(days[i]) / static_cast<float>(most) : 6.f;
    if (bars[i]) bars[i]->sizeDelta.y = h;
    if (i < barCounts.size() && barCounts[i]) {
      // Three characters at most: a label wider than its bar would run into the next one.
      barCounts[i]->text = days[i] > 99 ? "99+" : days[i] > 0 ? std::to_string(days[i]) : "";
      if (auto* box = barCounts[i]->object().get<Box>(); box && bars[i]) box->anchoredPosition.y = bars[i]->anchoredPosition.y + h + 22;
    }
  }
  if (emptyNote) emptyNote->setActive(r.empty());
}

}  // namespace mg
