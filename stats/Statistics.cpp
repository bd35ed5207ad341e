/*
 * Turns counted game actions into changes of the stored StatsRecord and answers queries from it.
 * Every recording call runs the same round: load the record, change it, save the parts it touched.
 * No record is held between calls, so the store has the only copy, and a save must follow its load
 * with no other recording in between, or that other change is lost. Counters go up through add,
 * while the rules for days, streaks and bests stay in StatsRecord.
 */
#include "stats/Statistics.h"

#include <climits>
#include <set>

#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"

namespace mg {

namespace {
// Raises a counter and stops at INT_MAX. Zero and negative amounts change nothing, so counters do
// not go down here.
void add(int& counter, int amount) {
  if (amount <= 0) return;
  // The room left is compared before adding, as a signed sum past INT_MAX is undefined. With the
  // counter at INT_MAX - 2 and an amount of 5, 5 > 2 gives INT_MAX. This needs a counter that is
  // not negative, which load ensures.
  counter = amount > INT_MAX - counter ? INT_MAX : counter + amount;
}

// The value kept for a kind and size in a table of bests, if any.
template <class Table>
auto bestIn(const Table& table, std::string_view kind, std::string_view size)
    -> std::optional<typename Table::mapped_type::mapped_type> {
  // Uses find, as operator[] would not work on a const table. The value is returned as a copy, so
  // callers may pass a table of a temporary record.
  auto k = table.find(std::string(kind));
  if (k == table.end()) return std::nullopt;
  auto s = k->second.find(std::string(size));
  if (s == k->second.end()) return std::nullopt;
  return s->second;
}

}  // namespace

int64_t Statistics::today() { return localDayNumber(Platform::current().localNowTicks()); }

StatsRecord Statistics::record() const { return StatsRecord::load(runtime().store()); }

bool Statistics::recordGridWin(std::string_view kind, std::string_view size, double seconds, int errors, int moves) {
  KeyValueStore& store = runtime().store();
  StatsRecord r = StatsRecord::load(store);
  // Creates the kind on its first win. The reference stays valid, since std::map does not move its
  // elements.
  StatsRecord::Kind& k = r.kinds[std::string(kind)];
  add(k.won, 1);
  add(k.errors, errors);
  r.countWinDay(today());
  // Both offers are made before their results are combined; inside the || a new best time would
  // skip the moves.
  const bool best = r.offerBest(std::string(kind), std::string(size), seconds);
  const bool fewest = r.offerBestMoves(std::string(kind), std::string(size), moves);
  // countWinDay changes the streak in the totals and the ring in the days, so both are written
  // together. The bests are written only when one of them changed.
  r.save(store, StatsRecord::Totals | StatsRecord::Days | (best || fewest ? StatsRecord::Bests : 0u));
  // Tells of the time only; a new fewest-moves figure is stored but not reported to the caller.
  return best;
}

void Statistics::recordGridHint(std::string_view kind) {
  KeyValueStore& store = runtime().store();
  StatsRecord r = StatsRecord::load(store);
  // A hint on a kind not won yet creates that kind with zero wins.
  add(r.kinds[std::string(kind)].hints, 1);
  r.save(store, StatsRecord::Totals);
}

void Statistics::recordWordSolved() {
  KeyValueStore& store = runtime().store();
  StatsRecord r = StatsRecord::load(store);
  add(r.wordSolved, 1);
  r.countWinDay(today());
  r.save(store, StatsRecord::Totals | StatsRecord::Days);
}

void Statistics::recordWordHint() {
  KeyValueStore& store = runtime().store();
  StatsRecord r = StatsRecord::load(store);
  add(r.wordHints, 1);
  r.save(store, StatsRecord::Totals);
}

void Statistics::recordCoinsEarned(int coins) {
  // Returns before the load, so an amount of zero costs no reading or writing of the store.
  if (coins <= 0) return;
  KeyValueStore& store = runtime().store();
  StatsRecord r = StatsRecord::load(store);
  add(r.coinsEarned, coins);
  r.save(store, StatsRecord::Totals);
}

void Statistics::recordCoinsSpent(int coins) {
  if (coins <= 0) return;
  KeyValueStore& store = runtime().store();
  StatsRecord r = StatsRecord::load(store);
  add(r.coinsSpent, coins);
  r.save(store, StatsRecord::Totals);
}

void Statistics::recordCoinsReturned(int coins) {
  if (coins <= 0) return;
  KeyValueStore& store = runtime().store();
  StatsRecord r = StatsRecord::load(store);
  // Kept as a counter of its own; coinsSpent is not lowered.
  add(r.coinsReturned, coins);
  r.save(store, StatsRecord::Totals);
}

std::optional<double> Statistics::bestTime(std::string_view kind, std::string_view size) const {
  return bestIn(record().bests, kind, size);
}

std::optional<int> Statistics::bestMoves(std::string_view kind, std::string_view size) const {
  return bestIn(record().bestMoves, kind, size);
}

nlohmann::ordered_json Statistics::report() const {
  const StatsRecord r = record();
  // Read once, so the streak and the list of days are worked out for the same day even around
  // midnight.
  const int64_t now = today();
  // Every kind with counters or bests (bests outlive counters lost with a damaged key).
  std::set<std::string> names;
  // The set joins the names of the three tables without duplicates and in sorted order, which
  // ordered_json then keeps.
  for (const auto& [name, k] : r.kinds) names.insert(name);
  for (const auto& [name, sizes] : r.bests) names.insert(name);
  for (const auto& [name, sizes] : r.bestMoves) names.insert(name);
  auto bestsOf = [](const auto& all, const std::string& name) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    if (auto b = all.find(name); b != all.end())
      for (const auto& [size, value] : b->second) out[size] = value;
    return out;
  };
  nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
  for (const std::string& name : names) {
    auto k = r.kinds.find(name);
    // A kind known only from its bests is reported with zero counters.
    const StatsRecord::Kind totals = k == r.kinds.end() ? StatsRecord::Kind{} : k->second;
    kinds[name] = {{"won", totals.won},
                   {"errors", totals.errors},
                   {"hints", totals.hints},
                   {"best", bestsOf(r.bests, name)},
                   {"bestMoves", bestsOf(r.bestMoves, name)}};
  }
  const auto days = r.lastDays(now);
  return {{"kinds", kinds},
          {"wordSolved", r.wordSolved},
          {"wordHints", r.wordHints},
          {"coinsEarned", r.coinsEarned},
          {"coinsSpent", r.coinsSpent},
          {"coinsReturned", r.coinsReturned},
          {"daysPlayed", r.daysPlayed},
          {"currentStreak", r.currentStreak(now)},
          {"longestStreak", r.longestStreak},
          {"lastDays", days}};
}

}  // namespace mg
