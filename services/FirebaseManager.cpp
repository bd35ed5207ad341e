#include "services/FirebaseManager.h"

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"

namespace mg {

namespace {
constexpr double kPollSeconds = 1.0;

// Push payloads come from outside: keep printable text only, and not too much of it.
std::string cleanText(const std::string& text, size_t maxBytes) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) c = ' ';
    out += static_cast<char>(c);
  }
  if (out.size() > maxBytes) {
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not inside a letter
    out.resize(cut);
  }
  return out;
}
}  // namespace

void FirebaseManager::onStart() {
  // The answer may come on a worker thread: the continuation touches only `app`, the flag
  // and the registration calls.
  PushService::current().checkAndFixDependenciesAsync([this](PushDependencyStatus status) {
    if (status == PushDependencyStatus::Available) {
      InitializeFirebase();
    } else {
      Log::error(std::string("Could not resolve all Firebase dependencies: ") + pushDependencyStatusName(status));
    }
  });
}

void FirebaseManager::InitializeFirebase() {
  PushService& service = PushService::current();
  app = service.defaultApp();
  service.subscribe([this](const std::string& token) { OnTokenReceived("push service", token); },
                    [this](const PushMessage& message) { OnMessageReceived(message.from, message); });
  // High importance, no badge, lights or vibration, private on the lock screen: the
  // platform's defaults for a channel created with these three fields.
  Platform::current().createNotificationChannel(kChannelId, "Default Channel", "Generic notifications");
  isFirebaseInitialized.store(true, std::memory_order_release);
}

void FirebaseManager::OnTokenReceived(const std::string&, const std::string&) {
  // The token identifies the device: it is neither logged, stored nor sent anywhere.
  Log::info("push: a registration token has arrived");
}

void FirebaseManager::OnMessageReceived(const std::string& sender, const PushMessage& message) {
  Log::info("Received a new message from: " + cleanText(sender, 100));
  if (!message.notification) return;
  Notification n;
  n.channelId = kChannelId;
  n.title = cleanText(message.notification->title, kMaxTitleLength);
  n.text = cleanText(message.notification->body, kMaxBodyLength);
  Platform::current().postNotification(n);
}

void FirebaseManager::onFrame() {
  if (!isFirebaseInitialized.load(std::memory_order_acquire)) return;
  PushService& service = PushService::current();
  // A service that tells of arrivals is asked only then; the others once a second.
  if (service.notifiesArrivals()) {
    if (service.arrivalsWaiting()) service.poll();
    return;
  }
  pollElapsed_ += runtime().deltaTime();
  if (pollElapsed_ + Runtime::kEpsilon < kPollSeconds) return;
  pollElapsed_ = 0;
  service.poll();
}

void FirebaseManager::onDestroy() {
  PushService& service = PushService::current();
  service.waitForChecks();  // no continuation may outlive this component
  service.unsubscribe();
}

}  // namespace mg
