#pragma once
#include "economy/SessionInfo.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace mg {

// Counts play sessions: a launch starts one, and so does a return from the background
// after at least backgroundThreshHoldTimeSpan away.
class SessionManager : public Component {
 public:
  static inline Event<SessionInfo> OnSessionUpdatedEvent;

  bool isFreshLauched = true;
  TimeSpan backgroundThreshHoldTimeSpan = std::chrono::seconds(10);
  int sessionCount = 0;
  int sessionOfDay = 0;
  int daysSinceInstalled = 0;  // kept for the record; never computed
  TimeSpan durationSinceLastAccessed{0};

  // Starts a new session; run as a delayed call by this name.
  void CheckForSessionStatus();

  void onStart() override;
  void onPause(bool paused) override;
  void onQuit() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "SessionManager"; }
};

}  // namespace mg
