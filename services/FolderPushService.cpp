#include "services/FolderPushService.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"
#include "engine/RandomSource.h"

namespace mg {

namespace fs = std::filesystem;

namespace {
constexpr uintmax_t kMaxFileBytes = 64 * 1024;

std::optional<std::string> stringField(const nlohmann::json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
}  // namespace

FolderPushService::FolderPushService(fs::path folder) : folder_(std::move(folder)) {}

FolderPushService::~FolderPushService() {
  waitForChecks();
  stopWatch();
}

void FolderPushService::checkAndFixDependenciesAsync(CheckDone done) {
  std::lock_guard lock(mutex_);
  // The answer comes on a worker thread, as with a real service.
  checks_.emplace_back([this, done = std::move(done)] {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    done(ec ? PushDependencyStatus::UnavailableMissing : PushDependencyStatus::Available);
  });
}

void FolderPushService::waitForChecks() {
  std::vector<std::thread> running;
  {
    std::lock_guard lock(mutex_);
    running.swap(checks_);
  }
  for (auto& t : running)
    if (t.joinable()) t.join();
}

std::shared_ptr<PushApp> FolderPushService::defaultApp() { return std::make_shared<PushApp>(PushApp{"desktop-push"}); }

void FolderPushService::subscribe(TokenHandler onToken, MessageHandler onMessage) {
  std::lock_guard lock(mutex_);
  onToken_ = std::move(onToken);
  onMessage_ = std::move(onMessage);
  tokenSent_ = false;
  subscribedFlag_.store(static_cast<bool>(onMessage_));
}

void FolderPushService::unsubscribe() {
  std::lock_guard lock(mutex_);
  onToken_ = {};
  onMessage_ = {};
  subscribedFlag_.store(false);
}

std::optional<PushMessage> FolderPushService::parseMessage(const std::string& text) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  PushMessage message;
  message.from = stringField(doc, "from").value_or("");
  if (auto it = doc.find("notification"); it != doc.end() && !it->is_null()) {
    if (!it->is_object()) return std::nullopt;
    PushNotificationPart part;
    part.title = stringField(*it, "title").value_or("");
    part.body = stringField(*it, "body").value_or("");
    message.notification = std::move(part);
  }
  return message;
}

void FolderPushService::setWakeHook(std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(hook);
}

bool FolderPushService::notifiesArrivals() const { return watchFd_ >= 0; }

bool FolderPushService::arrivalsWaiting() const {
  if (!subscribedFlag_.load()) return false;
  if (!tokenSent_ || !scanDone_ || !pending_.empty() || arrivedWaiting_.load() || rescan_.load() || watchLost_.load())
    return true;
  // Without a watch the folder is looked through once a second.
  return watchFd_ < 0 && std::chrono::steady_clock::now() - lastLook_ >= std::chrono::seconds(1);
}

void FolderPushService::poll() {
  TokenHandler onToken;
  MessageHandler onMessage;
  {
    std::lock_guard lock(mutex_);
    onToken = onToken_;
    onMessage = onMessage_;
  }
  readLastPoll_ = 0;
  if (!onMessage) return;
  if (onToken && !tokenSent_) onToken(RandomSource::current().newGuid().toString());  // a fresh token per run
  tokenSent_ = true;
  if (watchLost_.exchange(false)) stopWatch();  // the folder went away: watch it afresh
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) {
    lastLook_ = std::chrono::steady_clock::now();
    scanDone_ = true;
    return;
  }
  // Watch first, then look through the folder, so that no file slips between the two.
  if (watchFd_ < 0) startWatch();
  if (rescan_.exchange(false) || (watchFd_ < 0 && scanDone_ && pending_.empty())) {
    scan_.reset();
    scanDone_ = false;
    lastLook_ = std::chrono::steady_clock::now();
  }
  takeArrivals();
  continueScan();
  while (readLastPoll_ < kReadsPerPoll && !pending_.empty()) {
    const std::string name = *pending_.begin();
    pending_.erase(pending_.begin());
    deliver(name, onMessage);
  }
}

void FolderPushService::takeArrivals() {
  std::lock_guard lock(mutex_);
  for (size_t n = 0; n < kListedPerPoll && !arrived_.empty(); ++n) {
    pending_.insert(std::move(arrived_.front()));
    arrived_.pop_front();
  }
  arrivedWaiting_.store(!arrived_.empty());
}

void FolderPushService::continueScan() {
  if (scanDone_) return;
  std::error_code ec;
  if (!scan_) scan_.emplace(folder_, ec);
  if (ec) {
    scan_.reset();
    scanDone_ = true;
    return;
  }
  fs::directory_iterator& it = *scan_;
  for (size_t n = 0; n < kListedPerPoll && it != fs::directory_iterator(); ++n, it.increment(ec)) {
    if (ec) break;
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) pending_.insert(it->path().filename().string());
  }
  if (ec || it == fs::directory_iterator()) {
    scan_.reset();
    scanDone_ = true;
  }
}

void FolderPushService::deliver(const std::string& name, const MessageHandler& onMessage) {
  const fs::path file = folder_ / name;
  std::error_code ec;
  const auto written = fs::last_write_time(file, ec);
  if (ec || !fs::is_regular_file(file, ec)) return;  // gone since it was listed
  if (auto it = delivered_.find(name); it != delivered_.end()) {
    if (it->second == written) return;  // delivered already, and not written anew
    delivered_.erase(it);
  }
  ++readLastPoll_;
  std::optional<PushMessage> message;
  if (fs::file_size(file, ec) <= kMaxFileBytes && !ec) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    message = parseMessage(text.str());
  }
  if (!message) {
    Log::warning("push: " + name + " is not a push message; moved aside as .bad");
    fs::rename(file, fs::path(file).concat(".bad"), ec);
    if (ec && !removeFile(file)) delivered_[name] = written;
    return;
  }
  // Remembered before it is handed on: a file that cannot be deleted is still delivered once.
  if (!removeFile(file)) {
    Log::warning("push: " + name + " cannot be deleted; it is not delivered again");
    delivered_[name] = written;
  }
  onMessage(*message);
}

bool FolderPushService::removeFile(const fs::path& file) {
  std::error_code ec;
  return fs::remove(file, ec) && !ec;
}

void FolderPushService::startWatch() {
  watchFd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watchFd_ >= 0 && inotify_add_watch(watchFd_, folder_.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_ONLYDIR) < 0) {
    ::close(watchFd_);
    watchFd_ = -1;
  }
  if (watchFd_ >= 0) stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (watchFd_ < 0 || stopFd_ < 0) {
    Log::warning(std::string("push: cannot watch the push folder (") + std::strerror(errno) +
                 "); it is looked through once a second instead");
    if (watchFd_ >= 0) ::close(watchFd_);
    watchFd_ = -1;
    return;
  }
  watcher_ = std::thread([this] { watchLoop(); });
}

void FolderPushService::stopWatch() {
  if (watchFd_ < 0) return;
  const uint64_t one = 1;
  if (::write(stopFd_, &one, sizeof one) < 0) Log::warning("push: cannot stop the folder watch cleanly");
  if (watcher_.joinable()) watcher_.join();
  ::close(watchFd_);
  ::close(stopFd_);
  watchFd_ = stopFd_ = -1;
}

// The watch thread: waits for the kernel's events, queues the names of arrived message
// files and wakes the game. It touches only the queue (under the lock) and two flags.
void FolderPushService::watchLoop() {
  alignas(inotify_event) char buffer[16 * 1024];
  for (;;) {
    pollfd fds[2] = {{watchFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    bool arrived = false;
    std::function<void()> wake;
    for (;;) {
      const ssize_t got = ::read(watchFd_, buffer, sizeof buffer);
      if (got <= 0) break;
      std::lock_guard lock(mutex_);
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if (event->mask & (IN_Q_OVERFLOW | IN_IGNORED)) {
          rescan_.store(true);  // events were lost, or the folder went away
          if (event->mask & IN_IGNORED) watchLost_.store(true);
          arrived = true;
          continue;
        }
        if (event->len == 0) continue;
        const std::string name(event->name);
        if (fs::path(name).extension() != ".json") continue;
        arrived_.push_back(name);
        arrived = true;
      }
      if (!arrived_.empty()) arrivedWaiting_.store(true);
      wake = wake_;
    }
    if (arrived && wake) wake();
  }
}

}  // namespace mg
