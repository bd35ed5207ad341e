#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/Singleton.h"
#include "services/PushService.h"

namespace mg {

// Prepares push messaging: waits for the service's dependency check, registers the
// notification channel and re-posts incoming push messages as local notifications.
// The check's continuation runs on a worker thread and touches only this component's
// two fields and the registration calls.
class FirebaseManager : public Singleton<FirebaseManager> {
 public:
  std::shared_ptr<PushApp> app;
  std::atomic<bool> isFirebaseInitialized{false};

  void InitializeFirebase();
  void OnTokenReceived(const std::string& sender, const std::string& token);
  void OnMessageReceived(const std::string& sender, const PushMessage& message);

  void onStart() override;
  void onFrame() override;
  void onDestroy() override;
  std::string_view className() const override { return "FirebaseManager"; }

  static constexpr const char* kChannelId = "channel_id";
  static constexpr size_t kMaxTitleLength = 120;
  static constexpr size_t kMaxBodyLength = 500;

 private:
  double pollElapsed_ = 0;
};

}  // namespace mg
