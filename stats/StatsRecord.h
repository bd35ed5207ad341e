#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace mg {

class KeyValueStore;

// The player's statistics as kept in the store: three keys, so start-up does not grow with
// the days played. "statsTotals" holds the counters and the streak, "statsBests" the best
// times, "statsDays" the wins of the last 30 days as a ring.
struct StatsRecord {
  static constexpr int kRingDays = 30;

  struct Kind {
    int won = 0;
    int errors = 0;  // errors made on the boards that were won
    int hints = 0;
  };
  std::map<std::string, Kind> kinds;  // by grid game kind name
  int wordSolved = 0;
  int wordHints = 0;
  int coinsEarned = 0;
  int coinsSpent = 0;     // every coin paid
  int coinsReturned = 0;  // coins given back for a hint that could not act
  int daysPlayed = 0;     // days with at least one win
  int streak = 0;         // the run of days ending on lastWinDay
  int longestStreak = 0;
  int64_t lastWinDay = -1;  // local day number; -1 before the first win
  // Days added to the clock's day while the days kept lie ahead of it (a clock that was set
  // ahead, since put right): play goes on from the last day kept. 0 once the clock is back.
  int64_t clockShift = 0;

  // Best seconds per kind and board size ("3x3").
  std::map<std::string, std::map<std::string, double>> bests;
  // Fewest moves per kind and board size (Fifteen). Kept in the bests' key, under "moves".
  std::map<std::string, std::map<std::string, int>> bestMoves;

  // Wins per day: ring[i] is day ringDay - (kRingDays - 1) + i.
  int64_t ringDay = -1;
  std::array<int, kRingDays> ring{};

  // A win on local day `today`: days played, streak and the ring move on. A day before the
  // last win day means the device clock went back: the win counts on the last win day and
  // no new day opens, as the daily bonus does. More than a day before it, the clock's days
  // are shifted so that today is the last win day (with a log line): the streak and the
  // chart go on from there day by day, instead of every win piling onto a day years ahead,
  // and once the clock is back at the days kept the shift goes.
  void countWinDay(int64_t today);
  // The day the record counts local day `today` as (today, shifted as above).
  int64_t dayOf(int64_t today) const;
  // The streak shown on `today`: yesterday's run counts until today ends without a win.
  int currentStreak(int64_t today) const;
  // Wins per day for the 30 days ending on `today` (or on the last win day when the clock
  // went back behind it), oldest first.
  std::array<int, kRingDays> lastDays(int64_t today) const;
  // Keeps the lower time; true when it is a new best.
  bool offerBest(const std::string& kind, const std::string& size, double seconds);
  // Keeps the fewer moves; true when it is a new best. Negative moves are not counted.
  bool offerBestMoves(const std::string& kind, const std::string& size, int moves);
  bool empty() const;

  // The three keys, as flags.
  enum Part : unsigned { Totals = 1, Bests = 2, Days = 4 };
  unsigned damaged = 0;  // parts read from a damaged key

  // Reads the three keys; a missing key starts from zero, a damaged one too, with a log line.
  static StatsRecord load(const KeyValueStore& store);
  // Writes the parts given and any part that was read damaged, so it is logged only once.
  void save(KeyValueStore& store, unsigned parts) const;

 private:
  void saveTotals(KeyValueStore& store) const;
};

// The local day number of a local clock reading.
int64_t localDayNumber(int64_t localTicks);

}  // namespace mg
