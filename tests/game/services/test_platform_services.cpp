#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <condition_variable>
#include <chrono>
#include <cstdio>

#include "../economy/EconomyFixture.h"
#include "engine/RandomSource.h"
#include "services/FBManager.h"
#include "services/FirebaseManager.h"
#include "services/FolderPushService.h"
#include "services/GoogleController.h"
#include "services/LoggingSocialSdk.h"
#include "services/ReviewFlow.h"
#include "services/SimulatedAdNetwork.h"
#include "services/AdManager.h"
#include "engine/ui/Label.h"

namespace mg {
namespace {

// A push service whose check answers on a worker thread with a chosen status, and whose
// messages the test sends.
class FakePushService final : public PushService {
 public:
  PushDependencyStatus status = PushDependencyStatus::Available;
  void checkAndFixDependenciesAsync(CheckDone done) override {
    // The status is read on the worker, so a test sets it before the check starts. The thread must
    // be joined before another check is made or the object is destroyed, since replacing or
    // destroying a joinable std::thread ends the program.
    worker = std::thread([this, done] { done(status); });
  }
  void waitForChecks() override {
    // Joining also makes everything the worker wrote, such as the handlers, visible to the test
    // thread. The joinable() test allows repeated calls.
    if (worker.joinable()) worker.join();
  }
  std::shared_ptr<PushApp> defaultApp() override { return std::make_shared<PushApp>(PushApp{"fake"}); }
  void subscribe(TokenHandler t, MessageHandler m) override {
    onToken = std::move(t);
    onMessage = std::move(m);
  }
  void unsubscribe() override { onToken = {}, onMessage = {}; }
  std::thread worker;
  TokenHandler onToken;
  MessageHandler onMessage;
};

// Forwards to a real service and notes the token it hands out.
class TokenSpy final : public PushService {
 public:
  // Holds only a reference, so the inner service has to outlive the spy.
  explicit TokenSpy(PushService& inner) : inner_(inner) {}
  void checkAndFixDependenciesAsync(CheckDone done) override { inner_.checkAndFixDependenciesAsync(std::move(done)); }
  void waitForChecks() override { inner_.waitForChecks(); }
  std::shared_ptr<PushApp> defaultApp() override { return inner_.defaultApp(); }
  void subscribe(TokenHandler t, MessageHandler m) override {
    // The token is noted before it is passed on, so seen is already set when the real handler
    // runs. The handler is captured by copy because the lambda outlives this call.
    inner_.subscribe([this, t](const std::string& token) { seen = token; t(token); }, std::move(m));
  }
  void unsubscribe() override { inner_.unsubscribe(); }
  void poll() override { inner_.poll(); }
  std::string seen;

 private:
  PushService& inner_;
};

class PlatformServicesTest : public EconomyFixture {
 protected:
  PlatformServicesTest() {
    // Log lines can come from the check's worker thread, hence the lock. The line is only a view,
    // so its text is copied for later searches.
    sinkId = Log::addSink([this](LogLevel level, std::string_view line) {
      std::lock_guard lock(mutex);
      lines.push_back({level, std::string(line)});
    });
  }
  // The sink captures this and has to go before the members do. The installed services are locals
  // of the test bodies and are already gone here, so the pointers to them are dropped too.
  ~PlatformServicesTest() override {
    Log::removeSink(sinkId);
    PushService::setCurrent(nullptr);
    SocialSdk::setCurrent(nullptr);
    ReviewFlow::setCurrent(nullptr);
  }
  // The service must be current before the scene starts. Waiting afterwards lets tests look at the
  // outcome of the check without racing the worker.
  void startWithPush(PushService& service) {
    PushService::setCurrent(&service);
    start();
    service.waitForChecks();
  }
  // Counts matching lines, not matches: a line that contains the part twice adds one.
  int linesWith(const std::string& part) {
    std::lock_guard lock(mutex);
    int n = 0;
    for (const auto& l : lines) n += l.second.find(part) != std::string::npos;
    return n;
  }
  std::mutex mutex;
  std::vector<std::pair<LogLevel, std::string>> lines;
  int sinkId = 0;
};

TEST_F(PlatformServicesTest, PushMessagesBecomeLocalNotificationsOnTheChannel) {
  FakePushService push;
  startWithPush(push);
  auto& manager = FirebaseManager::Instance();
  EXPECT_TRUE(manager.isFirebaseInitialized.load());
  ASSERT_NE(manager.app, nullptr);
  ASSERT_EQ(platform.channels.size(), 1u);
  EXPECT_EQ(platform.channels[0].id, "channel_id");
  EXPECT_EQ(platform.channels[0].name, "Default Channel");
  EXPECT_EQ(platform.channels[0].description, "Generic notifications");

  // The handler is called directly, so the notification can be checked at once without advancing
  // any frames.
  push.onMessage(PushMessage{"news-sender", PushNotificationPart{"Hello", "A new episode"}});
  ASSERT_EQ(platform.notificationsPosted.size(), 1u);
  EXPECT_EQ(platform.notificationsPosted[0].channelId, "channel_id");
  EXPECT_EQ(platform.notificationsPosted[0].title, "Hello");
  EXPECT_EQ(platform.notificationsPosted[0].text, "A new episode");
  EXPECT_EQ(platform.notificationsPosted[0].delaySeconds, 0);
  EXPECT_EQ(linesWith("Received a new message from: news-sender"), 1);

  push.onMessage(PushMessage{"data-sender", std::nullopt});  // data only
  EXPECT_EQ(platform.notificationsPosted.size(), 1u);
  EXPECT_EQ(linesWith("Received a new message from: data-sender"), 1);

  // Outside text is cleaned and bounded before it reaches the log or the notification.
  push.onMessage(PushMessage{"evil\nINFO forged", PushNotificationPart{"T\x1b[2J", std::string(5000, 'b')}});
  ASSERT_EQ(platform.notificationsPosted.size(), 2u);
  // The escape character becomes a space and the rest of the text stays. The line break in the
  // sender is replaced the same way, so the forged text stays within one log line.
  EXPECT_EQ(platform.notificationsPosted[1].title, "T [2J");
  EXPECT_EQ(platform.notificationsPosted[1].text.size(), FirebaseManager::kMaxBodyLength);
  EXPECT_EQ(linesWith("evil INFO forged"), 1);
}

TEST_F(PlatformServicesTest, AFailedDependencyCheckLogsOneErrorAndSetsNothingUp) {
  FakePushService push;
  push.status = PushDependencyStatus::UnavailableMissing;
  startWithPush(push);
  EXPECT_FALSE(FirebaseManager::Instance().isFirebaseInitialized.load());
  EXPECT_TRUE(platform.channels.empty());
  // The handler is still empty, which shows that no subscription was made after the bad status.
  EXPECT_FALSE(push.onMessage);
  EXPECT_EQ(linesWith("Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
}

TEST_F(PlatformServicesTest, TheRegistrationTokenIsNeitherLoggedNorWritten) {
  const auto folder = std::filesystem::temp_directory_path() / ("mg-push-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  FolderPushService folderPush(folder / "push");
  TokenSpy spy(folderPush);
  startWithPush(spy);
  ASSERT_TRUE(FirebaseManager::Instance().isFirebaseInitialized.load());
  // Written after the start because the push folder must exist by then: an ofstream does not
  // create directories.
  std::ofstream(folder / "push" / "a.json") << R"({"from": "desk", "notification": {"title": "Hi", "body": "There"}})";
  std::ofstream(folder / "push" / "b.json") << "{not json";
  step(1.1);
  // An empty token would be found in every string, which would make the searches below
  // meaningless.
  ASSERT_FALSE(spy.seen.empty());
  EXPECT_EQ(linesWith("registration token has arrived"), 1);
  EXPECT_EQ(linesWith(spy.seen), 0);
  ASSERT_EQ(platform.notificationsPosted.size(), 1u);
  EXPECT_EQ(platform.notificationsPosted[0].title, "Hi");
  // A message that was read is deleted, while one that does not parse is kept under a .bad name.
  EXPECT_FALSE(std::filesystem::exists(folder / "push" / "a.json"));
  EXPECT_TRUE(std::filesystem::exists(folder / "push" / "b.json.bad"));
  // Searches the raw bytes of every file left under the folder, then every stored preference, with
  // integers turned into text first.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find(spy.seen), std::string::npos) << entry.path();
  }
  for (const auto& e : store.entries())
    EXPECT_EQ((e.isInt ? std::to_string(e.intValue) : e.stringValue).find(spy.seen), std::string::npos) << e.key;
  std::filesystem::remove_all(folder);
}

TEST_F(PlatformServicesTest, SubscribingLeavesTheGamesSeededDrawsAsTheyWere) {
  const auto folder = std::filesystem::temp_directory_path() / ("mg-push-seed-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  FolderPushService folderPush(folder / "push");
  RandomSource seeded(42), reference(42);
  RandomSource::setCurrent(&seeded);
  folderPush.subscribe([](const std::string&) {}, [](const PushMessage&) {});
  std::vector<int> drawn, expected;
  for (int i = 0; i < 8; ++i) {
    drawn.push_back(seeded.range(0, 1000000));
    expected.push_back(reference.range(0, 1000000));
  }
  RandomSource::setCurrent(nullptr);
  folderPush.unsubscribe();
  EXPECT_EQ(drawn, expected);
  std::filesystem::remove_all(folder);
}

// A push folder of the test's own, removed afterwards.
struct PushFolder {
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("mg-push-folder-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::path push = root / "push";
  PushFolder() {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(push);
  }
  ~PushFolder() { std::filesystem::remove_all(root); }
  void drop(const std::string& name, const std::string& title) const {
    std::ofstream(push / name) << R"({"from": "desk", "notification": {"title": ")" << title << R"(", "body": "b"}})";
  }
};

// A folder whose files cannot be deleted (as a read-only folder would be for a player; a
// test run as root could delete them anyway).
class UndeletablePush final : public FolderPushService {
 public:
  using FolderPushService::FolderPushService;
  bool removeFile(const std::string&) override { return false; }
};

std::vector<std::string> titles(const FakePlatform& platform) {
  std::vector<std::string> out;
  for (const auto& n : platform.notificationsPosted) out.push_back(n.title);
  return out;
}

// However many files wait, one frame reads a bounded number of them, and every file is
// delivered once.
TEST_F(PlatformServicesTest, APushFolderFullOfFilesIsReadABoundedNumberAFrame) {
  PushFolder folder;
  constexpr int kFiles = 1000;
  std::vector<std::string> want;
  for (int i = 0; i < kFiles; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "m%04d", i);
    folder.drop(std::string(name) + ".json", name);
    want.push_back(name);
  }
  FolderPushService push(folder.push);
  startWithPush(push);
  int frames = 0;
  for (; frames < 10 * kFiles && platform.notificationsPosted.size() < want.size(); ++frames) {
    runtime.step(kFrame);
    ASSERT_LE(push.filesReadLastPoll(), FolderPushService::kReadsPerPoll);
  }
  std::vector<std::string> got = titles(platform);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
  EXPECT_GE(frames, kFiles / static_cast<int>(FolderPushService::kReadsPerPoll));
  step(2);
  EXPECT_EQ(platform.notificationsPosted.size(), want.size());
  EXPECT_FALSE(push.arrivalsWaiting());
  EXPECT_TRUE(std::filesystem::is_empty(folder.push));
}

// A message that cannot be deleted is delivered once, not again every second; written
// anew, it is a new message.
TEST_F(PlatformServicesTest, AMessageThatCannotBeDeletedIsDeliveredOnce) {
  PushFolder folder;
  folder.drop("a.json", "A");
  folder.drop("b.json", "B");
  std::ofstream(folder.push / "c.json") << "{not json";
  UndeletablePush push(folder.push);
  startWithPush(push);
  step(30);
  EXPECT_EQ(titles(platform), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(linesWith("c.json is not a push message"), 1);
  folder.drop("a.json", "A again");
  std::filesystem::last_write_time(folder.push / "a.json",
                                   std::filesystem::last_write_time(folder.push / "a.json") + std::chrono::seconds(2));
  // The watch thread hears of the new file in its own time; a loaded machine may take
  // longer than the frames below run, so wait for it first.
  for (int i = 0; i < 10000 && !push.arrivalsWaiting(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(push.arrivalsWaiting());
  step(5);
  EXPECT_EQ(titles(platform), (std::vector<std::string>{"A", "B", "A again"}));
}

std::string pushMessage(const std::string& title) {
  return R"({"from": "desk", "notification": {"title": ")" + title + R"(", "body": "b"}})";
}

// Nothing is read through a symbolic link: a link in the folder to a message elsewhere
// delivers nothing, deletes nothing there and is logged once; a pipe in the folder is not
// waited on. Messages beside them are delivered as ever.
TEST_F(PlatformServicesTest, PushFilesAreNotReadThroughSymbolicLinksOrPipes) {
  PushFolder folder;
  std::ofstream(folder.root / "outside.json") << pushMessage("Outside");
  std::filesystem::create_symlink(folder.root / "outside.json", folder.push / "link.json");
  ASSERT_EQ(::mkfifo((folder.push / "pipe.json").c_str(), 0644), 0);
  folder.drop("plain.json", "Plain");
  FolderPushService push(folder.push);
  startWithPush(push);
  step(3);
  EXPECT_EQ(titles(platform), std::vector<std::string>{"Plain"});
  EXPECT_TRUE(std::filesystem::exists(folder.root / "outside.json"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.push / "link.json"));
  EXPECT_EQ(linesWith("link.json is a symbolic link"), 1);
  EXPECT_EQ(linesWith("pipe.json is not a regular file"), 1);
}

// The push folder itself a link to a folder holding a message: nothing there is read or
// deleted, and it is logged once.
TEST_F(PlatformServicesTest, APushFolderThatIsASymbolicLinkIsNotRead) {
  PushFolder folder;
  const auto elsewhere = folder.root / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  std::ofstream(elsewhere / "away.json") << pushMessage("Away");
  std::filesystem::remove_all(folder.push);
  std::filesystem::create_directory_symlink(elsewhere, folder.push);
  FolderPushService push(folder.push);
  startWithPush(push);
  step(3);
  EXPECT_TRUE(titles(platform).empty());
  EXPECT_TRUE(std::filesystem::exists(elsewhere / "away.json"));
  EXPECT_EQ(linesWith("push folder " + folder.push.string() + " is a symbolic link"), 1);
}

// An idle game learns of a new push file from the folder watch: nothing waits while the
// folder is still, the watch wakes the game when a file arrives, and the next frame
// delivers it (the desktop loop sleeps until such a wake-up).
TEST_F(PlatformServicesTest, TheFolderWatchWakesTheGameForANewMessage) {
  PushFolder folder;
  FolderPushService push(folder.push);
  std::mutex wokeMutex;
  std::condition_variable wokeSignal;
  int wakes = 0;
  push.setWakeHook([&] {
    std::lock_guard lock(wokeMutex);
    ++wakes;
    wokeSignal.notify_all();
  });
  startWithPush(push);
  step(1.1);
  ASSERT_TRUE(push.notifiesArrivals());
  EXPECT_FALSE(push.arrivalsWaiting());
  folder.drop("late.json", "Late");
  {
    std::unique_lock lock(wokeMutex);
    ASSERT_TRUE(wokeSignal.wait_for(lock, std::chrono::seconds(10), [&] { return wakes > 0; }));
  }
  EXPECT_TRUE(push.arrivalsWaiting());
  runtime.step(kFrame);
  EXPECT_EQ(titles(platform), std::vector<std::string>{"Late"});
  EXPECT_FALSE(push.arrivalsWaiting());
}

// The simulated ad's load and countdown are timed waits, so a loop that sleeps until the
// next due moment wakes for each second of the countdown.
TEST_F(PlatformServicesTest, TheSimulatedAdCountdownIsDueWorkForAnIdleLoop) {
  SimulatedAdNetwork network(runtime);
  network.rewardedNoFillOneIn = 0;
  AdNetwork::setCurrent(&network);
  start();
  step(3);
  AdManager::Instance().ShowRewarded();
  step(0.1);
  ASSERT_NE(network.adWindow(), nullptr);
  auto* countdown = network.adWindow()->find("txtAdCountdown")->get<Label>();
  EXPECT_EQ(countdown->text, "5");
  for (const char* shown : {"4", "3", "2", "1"}) {
    // Sleep to the next due moment, as the desktop loop does, and run one frame there.
    const double due = runtime.nextDueTime() - runtime.time();
    ASSERT_LE(due, 1.0 + 1e-9);
    step(due, due);
    if (countdown->text != shown) runtime.step(kFrame);
    EXPECT_EQ(countdown->text, shown);
  }
}

TEST_F(PlatformServicesTest, EveryReturnFromTheBackgroundIsAnActivation) {
  LoggingSocialSdk sdk;
  SocialSdk::setCurrent(&sdk);
  start();
  EXPECT_TRUE(sdk.isInitialized());
  EXPECT_EQ(sdk.activations(), 1);
  for (int i = 0; i < 5; ++i) {
    runtime.pause(true);
    runtime.pause(false);
  }
  // The start counts as one activation and each pause and resume pair adds one: 1 + 5 = 6.
  EXPECT_EQ(sdk.activations(), 6);
}

// A review flow whose requests the test decides.
class ScriptedReviewFlow final : public ReviewFlow {
 public:
  struct Op final : ReviewOperation {
    bool done = false, error = false;
    bool isDone() const override { return done; }
    bool failed() const override { return error; }
  };
  struct Client final : ReviewClient {
    // Set by createClient() before the client is handed out; the counters live in the flow, so
    // they cover all its clients.
    ScriptedReviewFlow* flow;
    std::shared_ptr<ReviewOperation> requestReviewFlow() override {
      ++flow->requests;
      return flow->request;
    }
    std::shared_ptr<ReviewInfo> reviewInfo(const ReviewOperation&) override { return std::make_shared<ReviewInfo>(); }
    std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewInfo&) override {
      ++flow->launches;
      // The launch is finished from the beginning, so only the request can keep the controller
      // waiting.
      auto op = std::make_shared<Op>();
      op->done = true;
      return op;
    }
  };
  std::unique_ptr<ReviewClient> createClient() override {
    auto c = std::make_unique<Client>();
    c->flow = this;
    return c;
  }
  // Every request returns this same operation, so a test can finish or fail it while the
  // controller is waiting on it.
  std::shared_ptr<Op> request = std::make_shared<Op>();
  int requests = 0, launches = 0;
};

TEST_F(PlatformServicesTest, TheReviewPromptIsRequestedOnceAndAFailureIsNotRetried) {
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    ScriptedReviewFlow flow;
    ReviewFlow::setCurrent(&flow);
    Runtime& rt = runtime;
    // Both passes share one runtime, which is started only in the first.
    if (!rt.loaded()) start();
    // The stored flag would block the prompt in the second pass, so it is removed to allow one
    // more request.
    store.deleteKey("reviewShow");
    GoogleController::Instance().ReviewManager();
    GoogleController::Instance().ReviewManagerShow();
    // The flag is stored when the request is made, before its outcome is known. That is why a
    // failed request is not repeated by the later call.
    EXPECT_EQ(store.getInt("reviewShow"), 1);
    EXPECT_EQ(flow.requests, 1);
    frames(3);
    EXPECT_EQ(flow.launches, 0);  // still waiting for the information
    flow.request->error = fails;
    flow.request->done = true;
    frames(2);
    EXPECT_EQ(flow.launches, fails ? 0 : 1);
    GoogleController::Instance().ReviewManagerShow();
    frames(2);
    EXPECT_EQ(flow.requests, 1);
    EXPECT_EQ(store.getInt("reviewShow"), 1);
    // The flow ends with this pass of the loop, so it must not stay installed.
    ReviewFlow::setCurrent(nullptr);
  }
}

}  // namespace
}  // namespace mg
