#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace mg {

// The visible part of a push message.
struct PushNotificationPart {
  std::string title, body;
};

struct PushMessage {
  std::string from;
  std::optional<PushNotificationPart> notification;
};

enum class PushDependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                                  UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating,
                                  UnavailableOther };
const char* pushDependencyStatusName(PushDependencyStatus status);

// The push service's application handle.
struct PushApp {
  std::string name;
};

// A push-messaging service. The dependency check answers on a worker thread; token and
// message callbacks may come on any thread.
class PushService {
 public:
  using CheckDone = std::function<void(PushDependencyStatus)>;
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;

  virtual ~PushService() = default;
  virtual void checkAndFixDependenciesAsync(CheckDone done) = 0;
  // Blocks until every continuation of a check has returned.
  virtual void waitForChecks() = 0;
  virtual std::shared_ptr<PushApp> defaultApp() = 0;
  virtual void subscribe(TokenHandler onToken, MessageHandler onMessage) = 0;
  virtual void unsubscribe() = 0;
  // Delivers what has arrived since the last call; called on the main thread.
  virtual void poll() {}
  // True when the service tells of arrivals itself (arrivalsWaiting), so that it needs a
  // poll only then; otherwise it is polled on a timer.
  virtual bool notifiesArrivals() const { return false; }
  // Whether a poll now has something to do.
  virtual bool arrivalsWaiting() const { return false; }

  // The service in use; until one is installed, a quiet one that never sends anything.
  static PushService& current();
  static void setCurrent(PushService* service);
};

}  // namespace mg
