#pragma once
#include <chrono>
#include <cstdint>
#include <ratio>

namespace mg {

// A span of time in ticks of 100 ns.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// What a new session reports to the subscribers of SessionManager's event.
struct SessionInfo {
  int sessionCount = 0;
  int sessionOfDay = 0;
  TimeSpan durationSinceLastAccessed{0};

  SessionInfo() = default;
  SessionInfo(int sessionCount_, int sessionOfDay_, TimeSpan durationSinceLastAccessed_)
      : sessionCount(sessionCount_), sessionOfDay(sessionOfDay_), durationSinceLastAccessed(durationSinceLastAccessed_) {}
};

}  // namespace mg
