/*
 * Decides when a play session begins and records it in the store. onStart() and a long enough
 * absence in onPause() both schedule CheckForSessionStatus(), which updates the counts and raises
 * the event. Pausing and quitting write the last accessed time from which the next session
 * measures the time away.
 */
#include "economy/SessionManager.h"

#include <limits>

#include "economy/BonusLadder.h"
#include "economy/StoredMoment.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"

namespace mg {

namespace {
constexpr const char* kFirstOpen = "firstOpenDate";
constexpr const char* kLastPause = "lastPauseTime";
constexpr const char* kLastAccessed = "lastAccessedDate";
constexpr const char* kSessionCount = "sessionCount";

int64_t nowUtc() { return Platform::current().utcNowTicks(); }

// A missing key gives nullopt silently, an unreadable one with a warning; callers treat both
// alike.
std::optional<int64_t> readMoment(const KeyValueStore& store, const char* key) {
  if (!store.hasKey(key)) return std::nullopt;
  const std::string text = store.getString(key);
  auto moment = readStoredMoment(text);
  if (!moment) Log::warning(std::string("session records: \"") + key + "\" is not a stored moment; ignored");
  return moment;
}
}  // namespace

void SessionManager::onStart() {
  KeyValueStore& store = runtime().store();
  if (!store.hasKey(kFirstOpen)) store.setString(kFirstOpen, storedMomentText(nowUtc()));
  callLater("CheckForSessionStatus", 1);
}

void SessionManager::onPause(bool paused) {
  KeyValueStore& store = runtime().store();
  if (paused) {
    // From the first pause on, a resume is judged by the time away.
    isFreshLauched = false;
    const std::string now = storedMomentText(nowUtc());
    StoreAction pause(store);
    store.setString(kLastPause, now);
    store.setString(kLastAccessed, now);
    return;
  }
  // A game kept open in the background overnight offers the new bonus day on return, as a
  // relaunch would.
  BonusLadder::rollOver(store);
  if (isFreshLauched) return;  // the resume that comes with the launch itself
  // Both moments are UTC ticks of 100 ns, which TimeSpan counts directly. Away for 9 s (90,000,000
  // ticks) is below the default 10 s and keeps the session; exactly 10 s, or no readable pause,
  // starts a new one.
  if (auto pausedAt = readMoment(store, kLastPause)) {
    if (TimeSpan(nowUtc() - *pausedAt) < backgroundThreshHoldTimeSpan) return;  // the session goes on
  }
  callLater("CheckForSessionStatus", 1);
}

void SessionManager::CheckForSessionStatus() {
  KeyValueStore& store = runtime().store();
  StoreAction session(store);
  sessionCount = store.hasKey(kSessionCount) ? store.getInt(kSessionCount) : 1;
  // Saturates: a count at the top of the range stays there instead of wrapping negative.
  if (sessionCount < std::numeric_limits<int>::max()) sessionCount += 1;
  store.setInt(kSessionCount, sessionCount);
  store.deleteKey(kLastPause);

  const int64_t now = nowUtc();
  // The per-day count follows the local date, while the time away below is measured in UTC, which
  // a change of time zone leaves alone.
  const std::string dayKey = sessionOfDayKey(civilFromTicks(Platform::current().localNowTicks()));
  sessionOfDay = store.getInt(dayKey, 0) + 1;
  store.setInt(dayKey, sessionOfDay);

  // With no readable record the time away comes out as 0.
  const int64_t lastAccessed = readMoment(store, kLastAccessed).value_or(now);
  durationSinceLastAccessed = TimeSpan(now - lastAccessed);
  if (!OnSessionUpdatedEvent.empty())
    OnSessionUpdatedEvent.raise(SessionInfo(sessionCount, sessionOfDay, durationSinceLastAccessed));
}

void SessionManager::onQuit() { runtime().store().setString(kLastAccessed, storedMomentText(nowUtc())); }

const MethodTable& SessionManager::methods() const {
  static const MethodTable t = MethodTable().call("CheckForSessionStatus", &SessionManager::CheckForSessionStatus);
  return t;
}

}  // namespace mg
