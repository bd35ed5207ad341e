#pragma once
#include "engine/Singleton.h"

namespace mg {

// Starts the social SDK and reports each activation of the app to it: at launch and at
// every return from the background.
class FBManager : public Singleton<FBManager> {
 public:
  void onCreate() override;
  void onPause(bool paused) override;
  std::string_view className() const override { return "FBManager"; }

 private:
  void activate();
};

}  // namespace mg
