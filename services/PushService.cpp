/*
 * Keeps the process-wide choice of push service and the printable names of the check results.
 * current() returns the installed service or, while there is none, a quiet one that accepts each
 * call and delivers nothing.
 */
#include "services/PushService.h"

namespace mg {

namespace {
// Until a real service is installed: always available, never a message.
class QuietPushService final : public PushService {
 public:
  // Answers inside the call, on the caller's own thread, so waitForChecks has nothing to wait for.
  void checkAndFixDependenciesAsync(CheckDone done) override { done(PushDependencyStatus::Available); }
  void waitForChecks() override {}
  std::shared_ptr<PushApp> defaultApp() override { return std::make_shared<PushApp>(PushApp{"default"}); }
  void subscribe(TokenHandler, MessageHandler) override {}
  void unsubscribe() override {}
};

PushService* installed = nullptr;
}  // namespace

const char* pushDependencyStatusName(PushDependencyStatus status) {
  switch (status) {
    case PushDependencyStatus::Available: return "Available";
    case PushDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case PushDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case PushDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case PushDependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case PushDependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case PushDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case PushDependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "UnavailableOther";
}

PushService& PushService::current() {
  static QuietPushService quiet;
  return installed ? *installed : quiet;
}

// The service is borrowed and must outlive its use; null brings the quiet one back.
void PushService::setCurrent(PushService* service) { installed = service; }

}  // namespace mg
