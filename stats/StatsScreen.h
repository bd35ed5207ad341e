#pragma once
#include <string>
#include <vector>

#include "shell/Popup.h"

namespace mg {

class Box;
class Label;
class SceneObject;
struct StatsRecord;

// The statistics window: reads the record each time it opens and fills its texts and the
// 30-day chart.
class StatsScreen : public Popup {
 public:
  struct KindRow {
    std::string kind;  // a grid game kind name
    Label* won = nullptr;
    Label* best = nullptr;
    Label* errorsPerWin = nullptr;
    Label* hints = nullptr;
  };
  std::vector<KindRow> rows;
  Label* fewestMoves = nullptr;  // Fifteen's fewest moves, one figure per board size
  Label* wordSolved = nullptr;
  Label* wordHints = nullptr;
  Label* coinsEarned = nullptr;
  Label* coinsSpent = nullptr;
  Label* daysPlayed = nullptr;
  Label* currentStreak = nullptr;
  Label* longestStreak = nullptr;
  std::vector<Box*> bars;  // oldest day first
  std::vector<Label*> barCounts;
  float chartHeight = 300;
  SceneObject* emptyNote = nullptr;  // shown while nothing has been won or spent

  void refresh();
  void onEnable() override;
  std::string_view className() const override { return "StatsScreen"; }
};

// "0:12.4" for 12.4 seconds.
std::string statsTimeText(double seconds);
// The best time shown for a kind: on its largest board size with a time, with the size.
std::string statsBestText(const StatsRecord& r, const std::string& kind);
// The fewest moves of a kind on each board size it was won on, smallest first:
// "3x3 14 · 4x4 52"; a dash when there are none.
std::string statsFewestMovesText(const StatsRecord& r, const std::string& kind);

}  // namespace mg
