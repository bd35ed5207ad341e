/*
 * Keeps the statistics record: counters, win days with their streak, a 30-day ring of wins and the
 * best results, stored as JSON under three keys. Reading and writing treat the keys as separate
 * parts, so damage in one does not cost the others. Day handling goes through dayOf, which maps
 * the device clock's day to the record's own day; countWinDay is what stores the shift that dayOf
 * uses later. The streak and the ring are both moved by countWinDay, so totals and days belong in
 * the same save after a win.
 */
#include "stats/StatsRecord.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/CalendarTime.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace mg {

using json = nlohmann::json;

namespace {

// Stored data is found by these names, so changing one makes the record start from zero.
constexpr const char* kTotals = "statsTotals";
constexpr const char* kBests = "statsBests";
constexpr const char* kDays = "statsDays";
// The member of the bests' key that holds the fewest moves; no game kind has this name.
constexpr const char* kMovesMember = "moves";

// A counter read from the store: a whole number from 0 up, else the key is damaged.
int counter(const json& j, const char* name) {
  // An absent member is not damage. saveTotals relies on this when it leaves out a clockShift of
  // 0.
  if (!j.contains(name)) return 0;
  const json& v = j.at(name);
  if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > INT32_MAX)
    throw std::invalid_argument(std::string("\"") + name + "\" is not a count");
  return static_cast<int>(v.get<int64_t>());
}

// Like counter, but -1 is allowed and also stands for an absent member: no day yet.
int64_t dayNumber(const json& j, const char* name) {
  if (!j.contains(name)) return -1;
  const json& v = j.at(name);
  if (!v.is_number_integer() || v.get<int64_t>() < -1) throw std::invalid_argument(std::string("\"") + name + "\" is not a day");
  return v.get<int64_t>();
}

// Parses one key, or logs why it starts from zero. A missing key is a first run: no line.
template <class Read>
void readKey(const KeyValueStore& store, const char* key, Read read) {
  if (!store.hasKey(key)) return;
  const std::string text = store.getString(key);
  try {
    const json j = json::parse(text);
    // Valid JSON of another type, such as a list, counts as damage too.
    if (!j.is_object()) throw std::invalid_argument("not an object");
    read(j);
  } catch (const std::exception& e) {
    Log::warning(std::string("statistics: \"") + key + "\" in the store is damaged (" + e.what() +
                 "); that part starts from zero");
    // Passed on after the log line so that load can flag the part as damaged.
    throw;
  }
}

}  // namespace

// Whole division drops the time of day, so two readings on the same local date give the same
// number.
int64_t localDayNumber(int64_t localTicks) { return localTicks / kTicksPerDay; }

int64_t StatsRecord::dayOf(int64_t today) const {
  // The two days come from different keys and can differ when one key was lost; the later one
  // counts.
  const int64_t last = std::max(lastWinDay, ringDay);
  const int64_t shift = clockShift > 0 && today < last - 1 ? clockShift : 0;  // none once the clock is back
  const int64_t day = today + shift;
  // With the last day at 1000, no shift and the clock at 600, day is 600 and the answer is 1000.
  // Once a win has stored the shift of 400, clock day 601 gives 1001. A clock only one day behind,
  // at 999, is returned as it is.
  return last > day + 1 ? last : day;
}

void StatsRecord::countWinDay(int64_t today) {
  const int64_t day = dayOf(today);
  // Logs only when the shift grows, so later wins under the same shift add no line.
  if (day - today > clockShift)
    Log::info("statistics: the last day played lies " + std::to_string(day - today - clockShift) +
              " days ahead of the device clock (it was set ahead, or moved back); it counts as today");
  // Must be stored after the comparison above. It becomes 0 again when dayOf no longer moves the
  // day.
  clockShift = day - today;
  today = day;
  if (lastWinDay >= 0 && today < lastWinDay) today = lastWinDay;  // the clock went back by a day
  // Further wins on the same day leave the streak and the days played alone. After a last win on
  // day 1000, day 1001 extends the streak, while day 1002 starts a new one at 1.
  if (today != lastWinDay) {
    streak = lastWinDay >= 0 && today == lastWinDay + 1 ? streak + 1 : 1;
    daysPlayed += 1;
    lastWinDay = today;
    longestStreak = std::max(longestStreak, streak);
  }
  // The ring moves on to today; days between get no wins.
  if (ringDay < 0 || today - ringDay >= kRingDays) {
    // On the first win, or after 30 days or more, no kept slot falls inside the new window.
    ring.fill(0);
  } else if (today > ringDay) {
    // From ring day 1000 to 1003 the shift is 3: the slots move left by three and the last three,
    // now days 1001 to 1003, are cleared. The branch above keeps the shift below the ring's size.
    const auto shift = static_cast<size_t>(today - ringDay);
    std::rotate(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(shift), ring.end());
    std::fill(ring.end() - static_cast<std::ptrdiff_t>(shift), ring.end(), 0);
  }
  if (today >= ringDay) {
    ringDay = today;
    ring.back() += ring.back() < INT32_MAX ? 1 : 0;
  } else if (ringDay - today < kRingDays) {
    // Reached when the ring is ahead of the win day, for instance after the totals were lost. With
    // ringDay 1000 and today 999 the win goes into slot 28, next to last.
    ring[static_cast<size_t>(kRingDays - 1 - (ringDay - today))] += 1;
  }
}

int StatsRecord::currentStreak(int64_t today) const {
  if (lastWinDay < 0) return 0;
  today = dayOf(today);
  // After a last win on day 1000 the streak still shows on 1001 and is 0 from 1002. The stored
  // streak is not changed here; the next win resets it.
  return today <= lastWinDay + 1 ? streak : 0;
}

std::array<int, StatsRecord::kRingDays> StatsRecord::lastDays(int64_t today) const {
  std::array<int, kRingDays> out{};
  if (ringDay < 0) return out;
  // The window does not end before ringDay, so the newest wins stay in view when the clock is a
  // day behind.
  const int64_t end = std::max(dayOf(today), ringDay);
  for (int i = 0; i < kRingDays; ++i) {
    const int64_t day = end - (kRingDays - 1) + i;
    const int64_t back = ringDay - day;
    // Days after ringDay give a negative back and stay 0. With ringDay 1000 and the window ending
    // on 1003, day 1000 moves from slot 29 to slot 26.
    if (back >= 0 && back < kRingDays) out[static_cast<size_t>(i)] = ring[static_cast<size_t>(kRingDays - 1 - back)];
  }
  return out;
}

bool StatsRecord::offerBest(const std::string& kind, const std::string& size, double seconds) {
  // Written as a negated >= so that NaN is refused along with negative times. Infinity has no JSON
  // number and would be dumped as null, which load rejects.
  if (!(seconds >= 0) || !std::isfinite(seconds)) return false;
  auto& sizes = bests[kind];
  auto it = sizes.find(size);
  // An equal time is not a new best.
  if (it != sizes.end() && it->second <= seconds) return false;
  sizes[size] = seconds;
  return true;
}

bool StatsRecord::offerBestMoves(const std::string& kind, const std::string& size, int moves) {
  // Checked before the table is touched, so an unmeasured game leaves no empty entry for its kind.
  if (moves < 0) return false;
  auto& sizes = bestMoves[kind];
  auto it = sizes.find(size);
  if (it != sizes.end() && it->second <= moves) return false;
  sizes[size] = moves;
  return true;
}

bool StatsRecord::empty() const {
  return kinds.empty() && wordSolved == 0 && wordHints == 0 && coinsEarned == 0 && coinsSpent == 0 && daysPlayed == 0;
}

StatsRecord StatsRecord::load(const KeyValueStore& store) {
  StatsRecord r;
  try {
    readKey(store, kTotals, [&](const json& j) {
      // Filled first and copied to r only after the last check. A throw halfway thus leaves r's
      // totals at their defaults instead of half read.
      StatsRecord t;
      if (j.contains("kinds")) {
        if (!j.at("kinds").is_object()) throw std::invalid_argument("\"kinds\" is not an object");
        for (const auto& [name, k] : j.at("kinds").items()) {
          if (!k.is_object()) throw std::invalid_argument("kind \"" + name + "\" is not an object");
          t.kinds[name] = Kind{counter(k, "won"), counter(k, "errors"), counter(k, "hints")};
        }
      }
      t.wordSolved = counter(j, "wordSolved");
      t.wordHints = counter(j, "wordHints");
      t.coinsEarned = counter(j, "coinsEarned");
      t.coinsSpent = counter(j, "coinsSpent");
      t.coinsReturned = counter(j, "coinsReturned");
      t.daysPlayed = counter(j, "daysPlayed");
      t.streak = counter(j, "streak");
      t.longestStreak = counter(j, "longestStreak");
      t.lastWinDay = dayNumber(j, "lastWinDay");
      t.clockShift = counter(j, "clockShift");
      r.kinds = std::move(t.kinds);
      r.wordSolved = t.wordSolved;
      r.wordHints = t.wordHints;
      r.coinsEarned = t.coinsEarned;
      r.coinsSpent = t.coinsSpent;
      r.coinsReturned = t.coinsReturned;
      r.daysPlayed = t.daysPlayed;
      r.streak = t.streak;
      // Keeps the longest streak from being below the current one, whatever the store says.
      r.longestStreak = std::max(t.longestStreak, t.streak);
      r.lastWinDay = t.lastWinDay;
      r.clockShift = t.clockShift;
    });
  } catch (const std::exception&) {
    // The flag makes the next save write this part again, even when the caller does not ask for
    // it.
    r.damaged |= Totals;
  }
  try {
    readKey(store, kBests, [&](const json& j) {
      std::map<std::string, std::map<std::string, double>> b;
      std::map<std::string, std::map<std::string, int>> m;
      for (const auto& [kind, sizes] : j.items()) {
        if (!sizes.is_object()) throw std::invalid_argument("kind \"" + kind + "\" is not an object");
        // This member holds a table of its own, one level deeper: kind, then size, then moves.
        if (kind == kMovesMember) {
          for (const auto& [moveKind, moveSizes] : sizes.items()) {
            if (!moveSizes.is_object()) throw std::invalid_argument("moves of \"" + moveKind + "\" are not an object");
            for (const auto& [size, v] : moveSizes.items()) m[moveKind][size] = counter(moveSizes, size.c_str());
          }
          continue;
        }
        for (const auto& [size, v] : sizes.items()) {
          if (!v.is_number() || !(v.get<double>() >= 0)) throw std::invalid_argument("a best time is not a number of seconds");
          b[kind][size] = v.get<double>();
        }
      }
      r.bests = std::move(b);
      r.bestMoves = std::move(m);
    });
  } catch (const std::exception&) {
    r.damaged |= Bests;
  }
  try {
    readKey(store, kDays, [&](const json& j) {
      const int64_t day = dayNumber(j, "day");
      std::array<int, kRingDays> ring{};
      if (j.contains("wins")) {
        const json& w = j.at("wins");
        // A slot's day follows from its position, so a list of another length cannot be matched to
        // days.
        if (!w.is_array() || w.size() != static_cast<size_t>(kRingDays))
          throw std::invalid_argument("\"wins\" is not a list of 30 counts");
        for (size_t i = 0; i < ring.size(); ++i) {
          if (!w[i].is_number_integer() || w[i].get<int64_t>() < 0 || w[i].get<int64_t>() > INT32_MAX)
            throw std::invalid_argument("a day's wins are not a count");
          ring[i] = static_cast<int>(w[i].get<int64_t>());
        }
      }
      // The day and its ring are taken over together, since neither has a meaning without the
      // other.
      r.ringDay = day;
      r.ring = ring;
    });
  } catch (const std::exception&) {
    r.damaged |= Days;
  }
  return r;
}

void StatsRecord::save(KeyValueStore& store, unsigned parts) const {
  // Any save therefore replaces a damaged key with the values this record now holds.
  parts |= damaged;
  if (parts & Totals) saveTotals(store);
  if (parts & Bests) {
    json j = json(bests);
    // Added after the times have filled the object, as a member beside the kinds.
    if (!bestMoves.empty()) j[kMovesMember] = bestMoves;
    store.setString(kBests, j.dump());
  }
  if (parts & Days) store.setString(kDays, json{{"day", ringDay}, {"wins", ring}}.dump());
}

void StatsRecord::saveTotals(KeyValueStore& store) const {
  // Starts as an object, so a record without kinds is written as {} and not as null, which load
  // would refuse.
  json kindsJson = json::object();
  for (const auto& [name, k] : kinds) kindsJson[name] = {{"won", k.won}, {"errors", k.errors}, {"hints", k.hints}};
  json j = {{"kinds", kindsJson},         {"wordSolved", wordSolved},   {"wordHints", wordHints},
            {"coinsEarned", coinsEarned}, {"coinsSpent", coinsSpent},   {"coinsReturned", coinsReturned},
            {"daysPlayed", daysPlayed},   {"streak", streak},           {"longestStreak", longestStreak},
            {"lastWinDay", lastWinDay}};
  if (clockShift > 0) j["clockShift"] = clockShift;
  store.setString(kTotals, j.dump());
}

}  // namespace mg
