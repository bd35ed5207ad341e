#include "services/FolderPushService.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>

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
    // Takes the threads out under the lock and joins them without it: a continuation may call
    // subscribe, which needs the same mutex, and would otherwise deadlock with this wait.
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
  // A fresh token per run, from a source of its own: subscribing happens on a worker thread,
  // and a draw from the game's seeded source there would shift the deals by a moment that
  // depends on the machine's load.
  if (onToken_) token_ = RandomSource::fromOperatingSystem().newGuid().toString();
  subscribedFlag_.store(static_cast<bool>(onMessage_));
}

void FolderPushService::unsubscribe() {
  std::lock_guard lock(mutex_);
  onToken_ = {};
  onMessage_ = {};
  subscribedFlag_.store(false);
}

std::optional<PushMessage> FolderPushService::parseMessage(const std::string& text) {
  // With exceptions switched off, bad JSON comes back as a discarded value.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  PushMessage message;
  message.from = stringField(doc, "from").value_or("");
  if (auto it = doc.find("notification"); it != doc.end() && !it->is_null()) {
    // A missing or null notification is allowed and leaves the part empty, but any other
    // non-object, such as "notification": 5, rejects the whole message. Missing or non-text fields
    // inside it become empty strings.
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
  std::string token;
  {
    std::lock_guard lock(mutex_);
    token = token_;
  }
  if (onToken && !tokenSent_) onToken(token);
  tokenSent_ = true;
  if (watchLost_.exchange(false)) stopWatch();  // the folder went away: watch it afresh
  // Every file is reached through this descriptor of the folder, itself opened without
  // following a link: a link in place of the folder cannot lead the reads and deletes
  // elsewhere, even if it is put there between two looks.
  const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) {
    std::error_code ec;
    const bool link = (errno == ELOOP || errno == ENOTDIR) && fs::is_symlink(folder_, ec);
    if (link && !folderIsLink_)
      Log::warning("push: the push folder " + folder_.string() +
                   " is a symbolic link, which is not followed; no push messages are read");
    folderIsLink_ = link;
    lastLook_ = std::chrono::steady_clock::now();
    scanDone_ = true;
    return;
  }
  folderIsLink_ = false;
  // Watch first, then look through the folder, so that no file slips between the two.
  if (watchFd_ < 0) startWatch();
  if (rescan_.exchange(false) || (watchFd_ < 0 && scanDone_ && pending_.empty())) {
    scan_.reset();
    scanDone_ = false;
    lastLook_ = std::chrono::steady_clock::now();
  }
  takeArrivals();
  continueScan();
  dirFd_ = dir;
  while (readLastPoll_ < kReadsPerPoll && !pending_.empty()) {
    const std::string name = *pending_.begin();
    pending_.erase(pending_.begin());
    deliver(name, onMessage);
  }
  dirFd_ = -1;
  ::close(dir);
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
    // Links and pipes are listed too, to be told apart (and logged once) where they are read.
    if (it->path().extension() == ".json" && !it->is_directory(ec)) pending_.insert(it->path().filename().string());
  }
  if (ec || it == fs::directory_iterator()) {
    scan_.reset();
    scanDone_ = true;
  }
}

namespace {

// When a file was last written, to the nanosecond.
int64_t writtenAt(const struct stat& st) {
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

// The text of an open message file, or nullopt when it is larger than a message may be.
std::optional<std::string> readBounded(int fd) {
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return text;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kMaxFileBytes) return std::nullopt;
  }
}

}  // namespace

void FolderPushService::deliver(const std::string& name, const MessageHandler& onMessage) {
  struct stat st {};
  if (::fstatat(dirFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;  // gone since it was listed
  const int64_t written = writtenAt(st);
  if (auto it = delivered_.find(name); it != delivered_.end()) {
    if (it->second == written) return;  // delivered or refused already, and not written anew
    delivered_.erase(it);
  }
  // Only a regular file is read: a link is not followed, and a pipe or a device is not
  // waited on. Each is logged once and left as it is.
  int fd = -1;
  int openError = 0;
  if (S_ISREG(st.st_mode)) {
    fd = ::openat(dirFd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    openError = fd < 0 ? errno : 0;
    // Replaced by something else between the two looks: the open one is what counts.
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) {
    if (S_ISLNK(st.st_mode) || openError == ELOOP)
      Log::warning("push: " + name + " is a symbolic link, which is not followed; it is left as it is");
    else if (openError == 0)
      Log::warning("push: " + name + " is not a regular file; it is left as it is");
    else
      Log::warning("push: " + name + " cannot be read (" + std::strerror(openError) + ")");
    delivered_[name] = written;
    return;
  }
  ++readLastPoll_;
  const std::optional<std::string> text = readBounded(fd);
  ::close(fd);
  std::optional<PushMessage> message = text ? parseMessage(*text) : std::nullopt;
  if (!message) {
    Log::warning("push: " + name + " is not a push message; moved aside as .bad");
    const std::string aside = name + ".bad";
    if (::renameat(dirFd_, name.c_str(), dirFd_, aside.c_str()) != 0 && !removeFile(name)) delivered_[name] = written;
    return;
  }
  // Remembered before it is handed on: a file that cannot be deleted is still delivered once.
  if (!removeFile(name)) {
    Log::warning("push: " + name + " cannot be deleted; it is not delivered again");
    delivered_[name] = written;
  }
  onMessage(*message);
}

bool FolderPushService::removeFile(const std::string& name) { return ::unlinkat(dirFd_, name.c_str(), 0) == 0; }

void FolderPushService::startWatch() {
  watchFd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watchFd_ >= 0 && inotify_add_watch(watchFd_, folder_.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_ONLYDIR | IN_DONT_FOLLOW) < 0) {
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
