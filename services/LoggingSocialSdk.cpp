/*
 * Answers social SDK calls with log lines; init sets its flag before running done, so the callback
 * already sees it initialised.
 */
#include "services/LoggingSocialSdk.h"

#include "engine/Log.h"

namespace mg {

void LoggingSocialSdk::init(std::function<void()> done) {
  initialized_ = true;
  Log::info("social SDK: initialised");
  if (done) done();
}

void LoggingSocialSdk::activateApp() {
  ++activations_;
  Log::info("social SDK: app activation " + std::to_string(activations_));
}

}  // namespace mg
