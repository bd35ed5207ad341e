#pragma once
#include <functional>

namespace mg {

// The social SDK's start-up and activation reports.
class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool isInitialized() const = 0;
  virtual void init(std::function<void()> done) = 0;
  virtual void activateApp() = 0;

  // The SDK in use; until one is installed, one that logs its activations.
  static SocialSdk& current();
  static void setCurrent(SocialSdk* sdk);
};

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
