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

}  // namespace mg
