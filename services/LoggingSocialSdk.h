#pragma once
#include "services/SocialSdk.h"

namespace mg {

// The desktop form: initialises at once and logs each activation.
class LoggingSocialSdk final : public SocialSdk {
 public:
  bool isInitialized() const override { return initialized_; }
  void init(std::function<void()> done) override;
  void activateApp() override;
  int activations() const { return activations_; }

 private:
  bool initialized_ = false;
  int activations_ = 0;
};

}  // namespace mg
