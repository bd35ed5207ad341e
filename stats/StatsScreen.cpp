#include "stats/StatsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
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

std::string statsFewestMovesText(const StatsRecord& r, const std::string& kind) {
  auto k = r.bestMoves.find(kind);
  if (k == r.bestMoves.end() || k->second.empty()) return kNone;
  std::vector<std::pair<std::string, int>> sizes(k->second.begin(), k->second.end());
  std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return cellCount(a.first) < cellCount(b.first); });
  std::string text;
  for (const auto& [size, moves] : sizes) {
    if (!text.empty()) text += " · ";
    text += size + " " + std::to_string(moves);
  }
  return text;
}

void StatsScreen::onEnable() { refresh(); }

void StatsScreen::refresh() {
  const StatsRecord r = Statistics::Instance().record();
  const int64_t today = Statistics::today();
  for (const KindRow& row : rows) {
    auto k = r.kinds.find(row.kind);
    const StatsRecord::Kind totals = k == r.kinds.end() ? StatsRecord::Kind{} : k->second;
    // A game never won has nothing to measure yet: a dash, as the word row shows where it
    // has no measure, rather than zeros that read as results. Hints bought still count.
    const bool won = totals.won > 0;
    show(row.won, won ? std::to_string(totals.won) : kNone);
    show(row.best, statsBestText(r, row.kind));
    char perWin[32] = "";
    if (won) std::snprintf(perWin, sizeof perWin, "%.1f", static_cast<double>(totals.errors) / totals.won);
    show(row.errorsPerWin, won ? perWin : kNone);
    show(row.hints, won || totals.hints > 0 ? std::to_string(totals.hints) : kNone);
  }
  if (fewestMoves) {
    const std::string line = LocalizationManager::Instance().GetLocalizedTextForTag("txtStatsFifteenMoves").value_or("{0}");
    // Capitals as the table's other texts, but not the sizes: "3x3", not "3X3".
    fewestMoves->text = LocalizationExtention::replaceAll(toUpperText(line), "{0}", statsFewestMovesText(r, "Fifteen"));
  }
  show(wordSolved, r.wordSolved > 0 ? std::to_string(r.wordSolved) : kNone);
  show(wordHints, r.wordSolved > 0 || r.wordHints > 0 ? std::to_string(r.wordHints) : kNone);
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
