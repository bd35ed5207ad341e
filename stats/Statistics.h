#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Singleton.h"
#include "stats/StatsRecord.h"

namespace mg {

// The player's statistics. The games report each counted action here as it happens; the
// record is written with it and read again when the statistics are shown, so nothing is
// held across start-up. Kinds are the grid game kind names ("Squares", "ST", ...), sizes
// "3x3".
class Statistics : public Singleton<Statistics> {
 public:
  // A won grid board: `seconds` is the time it took and `moves` the moves it took,
  // negative when the game does not measure them. True when the time is a new best for
  // the kind and size.
  bool recordGridWin(std::string_view kind, std::string_view size, double seconds, int errors, int moves = -1);
  void recordGridHint(std::string_view kind);
  void recordWordSolved();
  void recordWordHint();
  void recordCoinsEarned(int coins);
  void recordCoinsSpent(int coins);
  void recordCoinsReturned(int coins);

  // The best time for a kind and size, when one has been reported.
  std::optional<double> bestTime(std::string_view kind, std::string_view size) const;
  // The fewest moves for a kind and size, when any were reported.
  std::optional<int> bestMoves(std::string_view kind, std::string_view size) const;
  StatsRecord record() const;
  // The local day number now, by the device clock.
  static int64_t today();
  // Everything, as the driver answers it.
  nlohmann::ordered_json report() const;

  std::string_view className() const override { return "Statistics"; }
};

}  // namespace mg
