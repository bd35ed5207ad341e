#pragma once
#include "../GameFixture.h"
#include "../services/RecordingAnalytics.h"
#include "economy/CurrencyManager.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "services/AdNetwork.h"
#include "services/AnalyticManager.h"
#include "shell/InputManager.h"
#include "shell/UIExtentions.h"

namespace mg {

// The real scene past its first-run popups, with analytics recorded.
class EconomyFixture : public GameFixture {
 protected:
  EconomyFixture() {
    Log::setQuiet(true);
    AnalyticManager::setServices(&analytics, &analytics, &analytics);
    store.setInt("SelectLanguage", 1);
    store.setInt("DailyBonusFirstOpen", 1);
  }
  ~EconomyFixture() override {
    AnalyticManager::setServices(nullptr, nullptr, nullptr);
    AdNetwork::setCurrent(nullptr);
  }

  CurrencyManager& wallet() { return CurrencyManager::Instance(); }
  void open(SceneObject* window) {
    UIExtentions::Activate(window);
    runtime.step(kFrame);
  }
  // Waits out the touch gate, so that the next tap is taken.
  void settle() { step(0.3); }

  RecordingAnalytics analytics;
};

}  // namespace mg
