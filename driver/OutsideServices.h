#pragma once
#include <memory>

#include "engine/Runtime.h"
#include "services/JsonLinesAnalytics.h"
#include "services/PushService.h"

namespace mg {
class AdNetwork;
class LoggingSocialSdk;
class SimulatedReviewFlow;

// The outside services the game talks to, as a front end chooses them: ads from the
// development host or the simulated network with its on-screen stand-in, analytics as JSON
// lines (a file, the browser's console, or none), push messages (or none), the social SDK's
// logging form and the simulated review flow.
struct ServiceChoice {
  bool simulatedAds = false;
  std::unique_ptr<JsonLinesAnalytics> analytics;  // null: no analytics
  std::unique_ptr<PushService> push;              // null: no push messages
};

// Those services installed process-wide while this lives, and taken away when it goes.
class OutsideServices {
 public:
  explicit OutsideServices(ServiceChoice choice);
  ~OutsideServices();
  OutsideServices(const OutsideServices&) = delete;
  OutsideServices& operator=(const OutsideServices&) = delete;

  // For each new runtime, before its scene loads: the simulated network lives in the
  // runtime's virtual time, so it is made again for every run.
  void attach(Runtime& runtime);
  // Before that runtime goes away.
  void detach();
  PushService* push() const { return push_.get(); }

 private:
  bool simulatedAds_;
  std::unique_ptr<AdNetwork> network_;
  std::unique_ptr<JsonLinesAnalytics> analytics_;
  std::unique_ptr<PushService> push_;
  std::unique_ptr<LoggingSocialSdk> social_;
  std::unique_ptr<SimulatedReviewFlow> review_;
};

}  // namespace mg
