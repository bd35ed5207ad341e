/*
 * Delivers push messages from JSON files in a folder. A dependency check creates the folder on a
 * worker thread, subscribe stores the handlers, and each poll() sends the token if it is still due
 * and then hands over the waiting files in name order. The mutex guards the handlers and the
 * thread list, and is released before any handler runs or any thread is joined.
 */
#include "services/FolderPushService.h"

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

// Workers use this object's folder, and destroying a std::thread that is still joinable ends the
// program, so they are joined first.
FolderPushService::~FolderPushService() { waitForChecks(); }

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
  // A new subscriber gets a token of its own at its first poll.
  tokenSent_ = false;
}

void FolderPushService::unsubscribe() {
  std::lock_guard lock(mutex_);
  onToken_ = {};
  onMessage_ = {};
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

void FolderPushService::poll() {
  TokenHandler onToken;
  MessageHandler onMessage;
  {
    std::lock_guard lock(mutex_);
    // Copies let the handlers run unlocked, so they may call subscribe or unsubscribe themselves.
    onToken = onToken_;
    onMessage = onMessage_;
  }
  // Without a subscriber the files stay in the folder for a later poll.
  if (!onMessage) return;
  if (onToken && !tokenSent_) {
    tokenSent_ = true;
    onToken(RandomSource::current().newGuid().toString());  // a fresh registration token per run
  }
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) return;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder_, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
  // Names compare as text, so 10.json comes before 9.json; numbered files need a fixed width.
  std::sort(files.begin(), files.end());  // oldest name first: a stable delivery order
  for (const fs::path& file : files) {
    std::optional<PushMessage> message;
    // A file of exactly 65536 bytes is read and one of 65537 is refused unread. A failed size
    // query sets ec and is refused too.
    if (fs::file_size(file, ec) <= kMaxFileBytes && !ec) {
      std::ifstream in(file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      message = parseMessage(text.str());
    }
    if (!message) {
      Log::warning("push: " + file.filename().string() + " is not a push message; moved aside as .bad");
      // The name becomes x.json.bad, whose extension is .bad, so later polls pass over it. If
      // renaming fails the file is deleted, or it would be reported again at each poll.
      fs::rename(file, fs::path(file).concat(".bad"), ec);
      if (ec) fs::remove(file, ec);
      continue;
    }
    // Deleted before delivery, so a handler that throws does not meet the same file again at the
    // next poll.
    fs::remove(file, ec);
    onMessage(*message);
  }
}

}  // namespace mg
