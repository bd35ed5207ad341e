#pragma once
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "services/PushService.h"

namespace mg {

// The desktop's push service: a message is a JSON file dropped into a folder,
// {"from": "...", "notification": {"title": "...", "body": "..."}}, read on the main
// thread by poll() and deleted; a malformed file is logged and moved aside as *.bad.
class FolderPushService final : public PushService {
 public:
  explicit FolderPushService(std::filesystem::path folder);
  ~FolderPushService() override;

  void checkAndFixDependenciesAsync(CheckDone done) override;
  void waitForChecks() override;
  std::shared_ptr<PushApp> defaultApp() override;
  void subscribe(TokenHandler onToken, MessageHandler onMessage) override;
  void unsubscribe() override;
  void poll() override;

  // Reads one message file; nullopt (with a log line) when it is malformed.
  static std::optional<PushMessage> parseMessage(const std::string& json);

 private:
  std::filesystem::path folder_;
  std::mutex mutex_;
  std::vector<std::thread> checks_;
  TokenHandler onToken_;
  MessageHandler onMessage_;
  bool tokenSent_ = false;
};

}  // namespace mg
