#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "services/PushService.h"

namespace mg {

// The desktop's push service: a message is a JSON file dropped into a folder,
// {"from": "...", "notification": {"title": "...", "body": "..."}}, read on the main
// thread by poll() and deleted; a malformed file is logged and moved aside as *.bad.
//
// The folder is watched (inotify), so an idle game learns of a new file without looking:
// a watch thread queues the names and calls the wake hook, and arrivalsWaiting() tells the
// loop that poll() has work. Each poll does bounded work however full the folder is (at
// most kListedPerPoll names taken in, kReadsPerPoll files read), and each file is
// delivered once: one that cannot be deleted is remembered, and read again only when it is
// written anew. Only regular files are read, and nothing through a symbolic link (in place
// of the folder or of a file). Without a watch (inotify unavailable) the folder is looked
// through on every poll, and the caller polls on a timer.
class FolderPushService : public PushService {
 public:
  static constexpr size_t kReadsPerPoll = 8;
  static constexpr size_t kListedPerPoll = 256;

  explicit FolderPushService(std::filesystem::path folder);
  ~FolderPushService() override;

  void checkAndFixDependenciesAsync(CheckDone done) override;
  void waitForChecks() override;
  std::shared_ptr<PushApp> defaultApp() override;
  void subscribe(TokenHandler onToken, MessageHandler onMessage) override;
  void unsubscribe() override;
  void poll() override;
  bool notifiesArrivals() const override;
  bool arrivalsWaiting() const override;

  // Called on the watch thread after files arrive (the desktop wakes its loop with it).
  void setWakeHook(std::function<void()> hook);
  // Message files read by the last poll (bounded work, for tests and benchmarks).
  size_t filesReadLastPoll() const { return readLastPoll_; }

  // Reads one message file; nullopt (with a log line) when it is malformed.
  static std::optional<PushMessage> parseMessage(const std::string& json);

 protected:
  // Deletes a delivered file, named within the folder; false when it cannot be deleted.
  virtual bool removeFile(const std::string& name);

 private:
  void startWatch();
  void stopWatch();
  void watchLoop();
  void takeArrivals();
  void continueScan();
  void deliver(const std::string& name, const MessageHandler& onMessage);

  std::filesystem::path folder_;
  std::mutex mutex_;
  std::vector<std::thread> checks_;
  TokenHandler onToken_;
  MessageHandler onMessage_;
  std::atomic<bool> subscribedFlag_{false};  // a message handler is set
  bool tokenSent_ = false;
  // Drawn when the game subscribes, in one of its frames: a draw at the first poll would
  // come at a moment the wall clock chooses, and move every later seeded draw with it.
  std::string token_;

  // The watch: its thread queues names under mutex_.
  int watchFd_ = -1;
  int stopFd_ = -1;
  std::thread watcher_;
  std::function<void()> wake_;
  std::deque<std::string> arrived_;
  std::atomic<bool> arrivedWaiting_{false};
  std::atomic<bool> rescan_{false};  // the watch lost events: look through the folder again
  std::atomic<bool> watchLost_{false};  // the folder went away under the watch

  // Main thread only.
  std::optional<std::filesystem::directory_iterator> scan_;
  bool scanDone_ = false;
  std::set<std::string> pending_;  // names to read, oldest name first
  std::map<std::string, int64_t> delivered_;  // kept, not deleted: when each was written
  int dirFd_ = -1;             // the folder, while a poll reads it
  bool folderIsLink_ = false;  // logged once
  size_t readLastPoll_ = 0;
  std::chrono::steady_clock::time_point lastLook_{};
};

}  // namespace mg
