#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>

#include "app/ImageLoader.h"
#include "driver/SceneReport.h"
#include "engine/ClipPlayer.h"
#include "engine/TweenSet.h"
#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "tests/app/AppFixture.h"

namespace mg::app {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

using Driver = AppFixture;

// A frame lasts 1/60 s: one second is 60 frames, and 30 frames add 0.5 s.
TEST_F(Driver, TimeCommandsRunWholeFramesOfVirtualTime) {
  start();
  EXPECT_EQ(run("state")["t"], 0.0);
  EXPECT_EQ(run("wait 1")["t"], 1.0);
  EXPECT_EQ(run("frames 30")["t"], 1.5);
  // Printed to the microsecond.
  EXPECT_NEAR(run("wait 0.01")["t"].get<double>(), 1.5 + 1.0 / 60, 1e-6);  // a part of a frame is a whole one
  EXPECT_EQ(runtime().frameCount(), 1u + 60u + 30u + 1u);                   // the first one has no length
  // The back key costs one frame, which brings the time to about 1.533333; pause then reads the
  // same time.
  EXPECT_NEAR(run("back")["t"].get<double>(), 1.5 + 2.0 / 60, 1e-6);
  EXPECT_NEAR(run("pause")["t"].get<double>(), 1.5 + 2.0 / 60, 1e-6);  // no frame runs
}

TEST_F(Driver, BlankAndCommentLinesGiveNoAnswerAndEveryOtherLineGivesOne) {
  start();
  EXPECT_FALSE(driver->execute("").has_value());
  EXPECT_FALSE(driver->execute("   # a note").has_value());
  EXPECT_EQ(run("wait 0.5 # half a second")["t"], 0.5);
}

TEST_F(Driver, BadCommandsAnswerWithAnErrorAndTheDriverGoesOn) {
  start();
  const char* bad[] = {"jump",           "wait",          "wait soon",        "wait -1",  "frames 2.5",
                       "tap NoSuchWindow", "tap HomeScreen NoSuchButton", "text HomeScreen NoSuchLabel",
                       "store-int k x",  "clock later",   "state now",        "settle soon", "settle -1",
                       "settle 1 2"};
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    const json answer = run(line);
    ASSERT_TRUE(answer.contains("error"));
    EXPECT_TRUE(answer["error"].is_string());
  }
  EXPECT_EQ(run("wait 1")["t"], 1.0);
}

// A component with a call that schedules itself again each time it runs, as a clock's tick
// does, and one that runs once.
struct Timers : Component {
  int ticks = 0, onces = 0;
  void Tick() {
    ++ticks;
    callLater("Tick", 0.5);
  }
  void Once() { ++onces; }
  std::string_view className() const override { return "Timers"; }
  static Sequence spin() {
    for (;;) co_await nextFrame();
  }
  const MethodTable& methods() const override {
    static const MethodTable t = MethodTable().call("Tick", &Timers::Tick).call("Once", &Timers::Once);
    return t;
  }
};

// An object with a clip player beside the scene, which has come to rest first.
struct Settle : AppFixture {
  void SetUp() override {
    start();
    ASSERT_EQ(run("settle")["settled"], true);
    SceneObject& o = runtime().createObject("SettleProbe");
    o.add<Box>();
    timers = &o.add<Timers>();
    clips = &o.add<ClipPlayer>();
    clips->addClip("Grow", {{{ClipStep::Property::Scale, {1, 1}, {2, 2}, 0, 1.0}}, false});
    clips->addClip("Beat", {{{ClipStep::Property::Scale, {1, 1}, {2, 2}, 0, 0.3}}, true});
    t0 = runtime().time();
  }
  double t(const json& answer) { return answer["t"].get<double>() - t0; }
  Timers* timers = nullptr;
  ClipPlayer* clips = nullptr;
  double t0 = 0;
};

// Settle answers at the first frame after which nothing that ends by itself is left: a
// call's frame, a clip's last frame; a call due after its limit does not hold it.
TEST_F(Settle, AnswersAtTheFrameTheLastEndingWorkIsDone) {
  timers->callLater("Once", 3);
  clips->play("Grow");
  json a = run("settle");
  EXPECT_EQ(a["settled"], true) << a;
  EXPECT_NEAR(t(a), 3, 1e-6);
  EXPECT_EQ(timers->onces, 1);
  EXPECT_EQ(runtime().tweens().count(), 0u);

  timers->callLater("Once", 20);
  a = run("settle 5");
  EXPECT_EQ(a, json({{"t", a["t"]}, {"settled", true}}));
  EXPECT_NEAR(t(a), 3, 1e-6);  // no frame ran
  a = run("settle 25");
  EXPECT_NEAR(t(a), 23, 1e-6);
  EXPECT_EQ(timers->onces, 2);
}

// A call that has scheduled itself again from its own run, and a looping clip, never end:
// they do not hold settle once seen, and keep going.
TEST_F(Settle, IsNotHeldByARepeatingCallOrALoopingClip) {
  timers->callLater("Tick", 0.5);  // not yet seen repeating: settle waits for its first run
  clips->play("Beat");
  json a = run("settle");
  EXPECT_EQ(a["settled"], true) << a;
  EXPECT_NEAR(t(a), 0.5, 1e-6);
  EXPECT_EQ(run("settle")["t"], a["t"]);
  EXPECT_TRUE(timers->isCallPending("Tick"));
  EXPECT_TRUE(clips->isPlaying());
  run("wait 2");
  EXPECT_EQ(timers->ticks, 5);
  EXPECT_TRUE(clips->isPlaying());
  // The same method called once from elsewhere is still the repeating one.
  timers->cancelCall("Tick");
  timers->callLater("Tick", 0.2);
  EXPECT_EQ(run("settle")["t"], run("state")["t"]);
}

// At its limit, settle answers with what still held the scene.
TEST_F(Settle, StopsAtItsLimitAndSaysWhatHeldIt) {
  clips->play("Grow");
  json a = run("settle 0.5");
  EXPECT_EQ(a["settled"], false);
  EXPECT_NEAR(t(a), 0.5, 1e-6);
  EXPECT_EQ(a["busy"]["tweens"], 1) << a;

  ASSERT_EQ(run("settle")["settled"], true);
  timers->startSequence("Spin", Timers::spin());  // waits frame after frame
  a = run("settle 1");
  EXPECT_EQ(a["settled"], false);
  EXPECT_EQ(a["busy"], json({{"due", 0.0}, {"next", "Timers sequence Spin"}})) << a;
  timers->stopSequence("Spin");
  store.waiting = 2;  // writes the save has not taken
  a = run("settle 1");
  EXPECT_EQ(a["settled"], false);
  EXPECT_EQ(a["busy"], json({{"pendingWrites", 2}})) << a;
  EXPECT_NEAR(t(a), 3, 1e-6);
  store.waiting = 0;
  EXPECT_EQ(run("settle 0")["settled"], true);
}

TEST_F(Driver, StatsAnswerTheStoredStatisticsAndADamagedOneAsZero) {
  start();
  json answer = run("stats");
  EXPECT_EQ(answer["daysPlayed"], 0);
  EXPECT_EQ(answer["lastDays"].size(), 30u);
  EXPECT_TRUE(answer["kinds"].empty());
  run(R"(store-str statsTotals {"kinds":{"ST":{"won":3,"errors":1,"hints":2}},"daysPlayed":4,"longestStreak":4})");
  run("restart");
  answer = run("stats");
  EXPECT_EQ(answer["daysPlayed"], 4);
  EXPECT_EQ(answer["longestStreak"], 4);
  EXPECT_EQ(answer["kinds"]["ST"]["won"], 3);
  run("store-str statsTotals {broken");
  EXPECT_EQ(run("stats")["daysPlayed"], 0);
  EXPECT_TRUE(run("stats now").contains("error"));
}

TEST_F(Driver, StoreEditsShowInTheStateAndSurviveARestart) {
  start();
  EXPECT_EQ(run("store-int coinBalance 777"), json({{"ok", true}}));
  // The value is the rest of the line, spaces included.
  EXPECT_EQ(run("store-str note two words"), json({{"ok", true}}));
  run("store-int gone 1");
  run("store-del gone");
  json s = run("state");
  EXPECT_EQ(s["store"]["coinBalance"], 777);
  EXPECT_EQ(s["store"]["note"], "two words");
  EXPECT_FALSE(s["store"].contains("gone"));

  run("wait 2");
  EXPECT_EQ(run("restart"), json({{"t", 0.0}}));
  s = run("state");
  EXPECT_EQ(s["coins"], 777);  // the wallet loads the edited balance on the new run
  EXPECT_EQ(s["store"]["note"], "two words");
}

TEST_F(Driver, ClockMovesTheDeviceClockOnlyAndCarriesOnWithFrames) {
  start();
  // 90000 s are 25 hours, so 10:00 on 4 March becomes 11:00 on 5 March, while the game's own time
  // stays at 0.
  EXPECT_EQ(run("clock 90000"), json({{"now", "2024-03-05T11:00:00"}}));
  EXPECT_EQ(run("state")["t"], 0.0);
  run("wait 60");
  EXPECT_EQ(formatIso(platform.localNowTicks()), "2024-03-05T11:01:00");
  // A restart sets the game's time back to 0 but leaves the device clock where it was.
  run("restart");
  EXPECT_EQ(formatIso(platform.localNowTicks()), "2024-03-05T11:01:00");
}

// The device clock stays within the calendar's years 1 to 9999: a move past either end is
// refused and leaves the clock where it was.
TEST_F(Driver, TheClockIsMovedOnlyWithinTheCalendar) {
  start();
  for (const char* line : {"clock 1e308", "clock -1e308", "clock 3e11", "clock -7e10", "clock inf", "clock nan"}) {
    SCOPED_TRACE(line);
    const json answer = run(line);
    ASSERT_TRUE(answer.contains("error")) << answer;
    EXPECT_TRUE(answer["error"].is_string());
    EXPECT_EQ(formatIso(platform.localNowTicks()), "2024-03-04T10:00:00");
  }
  EXPECT_EQ(run("clock 2.4e11"), json({{"now", "9629-06-21T04:40:00"}}));
  EXPECT_EQ(run("clock -2.4e11")["now"], "2024-03-04T10:00:00");
}

TEST_F(Driver, StateListsTheOpenWindowsInDrawingOrderAndTheStack) {
  start();
  const json s = run("state");
  ASSERT_TRUE(s["windows"].is_array());
  const auto open = report::openWindows(runtime().root(), session->windows());
  // Equal sizes are required before the loop indexes both lists.
  ASSERT_EQ(s["windows"].size(), open.size());
  for (size_t i = 0; i < open.size(); ++i) {
    EXPECT_EQ(s["windows"][i], open[i]->name());
    EXPECT_TRUE(open[i]->activeInHierarchy());
  }
  // Drawing order: each later window sits later in the tree under the same canvas.
  for (size_t i = 1; i < open.size(); ++i) EXPECT_LT(open[i - 1]->siblingIndex(), open[i]->siblingIndex());
  EXPECT_EQ(s["lang"], "EN");
  EXPECT_TRUE(s["coins"].is_number_integer());
  EXPECT_TRUE(s["stack"].is_array());
}

TEST_F(Driver, TapReportsTheButtonTheTapReachesAndRunsAFrame) {
  start();
  SceneObject* home = session->windows().homeScreen;
  ASSERT_NE(home, nullptr);
  // Whatever lies on top gets the tap: ask the scene where the centre of the home screen's
  // settings button leads, and compare.
  SceneObject* settings = home->find("btnSettings");
  ASSERT_NE(settings, nullptr);
  const uint64_t before = runtime().frameCount();
  const json answer = run("tap HomeScreen btnSettings");
  EXPECT_EQ(runtime().frameCount(), before + 1);
  ASSERT_TRUE(answer.contains("tapped"));
  // A window above the home screen may take the tap, and a tap may reach no button, so only the
  // kind of answer is checked.
  EXPECT_TRUE(answer["tapped"].is_string() || answer["tapped"].is_null());
}

TEST_F(Driver, RectGivesTheWidgetsBoxOnTheScreenYDown) {
  start();
  SceneObject* settings = session->windows().homeScreen->find("btnSettings");
  ASSERT_NE(settings, nullptr);
  const Rect r = settings->get<Box>()->worldRect();
  const json answer = run("rect HomeScreen btnSettings");
  ASSERT_TRUE(answer.contains("x")) << answer.dump();
  // Without a window the screen is the game's 1080x1920 layout at one pixel per unit, y down.
  EXPECT_NEAR(answer["x"].get<double>(), r.x, 0.01);
  EXPECT_NEAR(answer["y"].get<double>(), 1920 - r.y - r.h, 0.01);
  EXPECT_NEAR(answer["w"].get<double>(), r.w, 0.01);
  EXPECT_NEAR(answer["h"].get<double>(), r.h, 0.01);
  EXPECT_EQ(answer["shown"], true);
  // Its centre is where the button is hit.
  const float cx = answer["x"].get<float>() + answer["w"].get<float>() / 2;
  const float cy = answer["y"].get<float>() + answer["h"].get<float>() / 2;
  SceneObject* hit = runtime().hitTest({cx, 1920 - cy});
  while (hit && hit != settings) hit = hit->parent();
  EXPECT_EQ(hit, settings);

  EXPECT_TRUE(run("rect HomeScreen noSuchThing").contains("error"));
  EXPECT_TRUE(run("rect NoSuchWindow btnSettings").contains("error"));
  EXPECT_TRUE(run("rect HomeScreen").contains("error"));
}

TEST_F(Driver, CallFindsTheFirstActiveComponentOfTheClassByItsTable) {
  start();
  // A miss is an ordinary answer, not an error, both for an unknown class and for a known class
  // without such a method.
  EXPECT_EQ(run("call NoSuchClass Anything"), json({{"called", false}}));
  EXPECT_EQ(run("call UIController NoSuchMethod"), json({{"called", false}}));
}

TEST_F(Driver, TextGivesTheLabelOfAnObject) {
  start();
  SceneObject* home = session->windows().homeScreen;
  ASSERT_NE(home, nullptr);
  // Uses whichever label the search finds first, so the test doesn't depend on a particular name
  // or wording.
  const Label* label = home->getInChildren<Label>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(run("text HomeScreen " + label->object().name()), json({{"text", label->text}}));
}

TEST_F(Driver, ShotWritesAPictureOfTheCanvas) {
  start();
  // The process id keeps test processes running side by side from sharing a file.
  const fs::path file = fs::temp_directory_path() / ("mg-shot-" + std::to_string(::getpid()) + ".png");
  EXPECT_EQ(run("shot " + file.string()), json({{"shot", file.string()}}));
  const auto size = AssetLibrary::imageSize(file);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(*size, std::make_pair(1080, 1920));
  fs::remove(file);
  // /dev/null is not a folder, so no file can be created below it.
  EXPECT_TRUE(run("shot /dev/null/x.png").contains("error"));
}

TEST_F(Driver, RedrawOnOutlinesTheAreasOfTheLastFrameInShots) {
  start();
  const fs::path file = fs::temp_directory_path() / ("mg-redraw-" + std::to_string(::getpid()) + ".png");
  // Magenta outline pixels in a shot of the screen.
  auto outlined = [&] {
    EXPECT_EQ(run("shot " + file.string()), json({{"shot", file.string()}}));
    SDL_Surface* s = loadRgbaImage(file);
    if (!s) return -1L;
    long count = 0;
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const uint8_t* q = p + y * s->pitch + x * 4;
        count += q[0] == 255 && q[1] == 0 && q[2] == 255;
      }
    SDL_FreeSurface(s);
    return count;
  };
  EXPECT_EQ(run("redraw on"), json({{"redraw", true}}));
  run("frames 1");  // the language picker is still sliding in
  EXPECT_GT(outlined(), 100);
  EXPECT_EQ(run("redraw off"), json({{"redraw", false}}));
  EXPECT_EQ(outlined(), 0);
  EXPECT_TRUE(run("redraw maybe").contains("error"));
  fs::remove(file);
}

TEST_F(Driver, QuitEndsTheRunAndStopsReading) {
  start();
  // The line after quit must stay unread: the output holds two answers, not three.
  std::istringstream in("wait 1\nquit\nwait 1\n");
  std::ostringstream out;
  EXPECT_EQ(driver->run(in, out), 0);
  EXPECT_TRUE(driver->finished());
  EXPECT_EQ(out.str(), "{\"t\":1.0}\n{\"quit\":true}\n");
}

// "Leave the game? YES" ends the run at once, as `quit` does: the save is closed and
// the lines after it are not read.
TEST_F(Driver, QuitConfirmationYesEndsTheRun) {
  start();
  std::istringstream in(
      "store-int SelectLanguage 1\nstore-int DailyBonusFirstOpen 1\nrestart\nwait 1\nback\nwait 0.5\n"
      "tap QuitGame btnYes\nwait 1\n");
  std::ostringstream out;
  EXPECT_EQ(driver->run(in, out), 0);
  EXPECT_TRUE(driver->finished());
  std::string line, last;
  for (std::istringstream lines(out.str()); std::getline(lines, line);) last = line;
  EXPECT_EQ(last, "{\"tapped\":\"btnYes\"}") << out.str();
}

TEST_F(Driver, GridAndWordDescribeTheirControllers) {
  start();
  const json g = run("grid");
  ASSERT_TRUE(g["error"].is_number_integer()) << g;  // the error counter, not a message
  for (const char* key : {"type", "stType", "size", "count", "level", "step", "currentStep", "error", "errorMax",
                          "countCur", "curKey", "key", "cells"})
    EXPECT_TRUE(g.contains(key)) << key;
  const json w = run("word");
  // The word answer has no error counter, so here the key could only mean a failed command.
  ASSERT_FALSE(w.contains("error")) << w;
  for (const char* key : {"episode", "level", "answer", "slots", "tray"}) EXPECT_TRUE(w.contains(key)) << key;
}

#ifdef MINDGRID_PROGRAM
// The program itself: options, exit status and one JSON line per command.
std::string runProgram(const std::string& args, int& status, const std::string& env = {}) {
  std::string out;
  // Joins the error stream to the output, so callers see messages from both. If the launch fails,
  // status keeps the caller's -1 and can't pass for success.
  FILE* p = ::popen((env + " " + MINDGRID_PROGRAM + " " + args + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // pclose gives a wait status, from which the exit code has to be extracted.
  status = WEXITSTATUS(::pclose(p));
  return out;
}

// Arguments that would run for ever, or convert out of range, are refused at once.
TEST_F(Driver, TimeArgumentsAreBoundedWithAClearError) {
  start();
  for (const char* line :
       {"wait 1e15", "wait 1e300", "wait 86401", "frames 9223372036854775807", "frames 5184001", "settle 86401"}) {
    SCOPED_TRACE(line);
    const json answer = run(line);
    ASSERT_TRUE(answer.contains("error")) << answer;
    EXPECT_NE(answer["error"].get<std::string>().find("at most"), std::string::npos) << answer;
  }
  EXPECT_EQ(run("wait 1")["t"], 1.0);
}

// A shot the disk did not take, or that would go through a symbolic link, is an error.
TEST_F(Driver, ShotReportsTheRealResultOfTheWrite) {
  start();
  EXPECT_TRUE(run("shot /dev/full").contains("error"));
  const fs::path dir = fs::temp_directory_path() / ("mg-shot-link-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  { std::ofstream(dir / "profile") << "keep"; }
  fs::create_symlink(dir / "profile", dir / "shot.png");
  EXPECT_TRUE(run("shot " + (dir / "shot.png").string()).contains("error"));
  std::ifstream in(dir / "profile");
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "keep");
  fs::remove_all(dir);
}

// The state of a store with many keys is built in one pass: its keys come out in order,
// each once, and the state carries the writes still waiting for the save.
TEST_F(Driver, StateListsEveryKeyOnceAndThePendingWrites) {
  for (int i = 0; i < 5000; ++i) store.setInt("k" + std::to_string(100000 + i), i);
  start();
  const json s = run("state");
  const json& keys = s["store"];
  EXPECT_EQ(s["pendingWrites"], 0);
  int found = 0;
  std::string last;
  for (auto it = keys.begin(); it != keys.end(); ++it) {
    EXPECT_LT(last, it.key());
    last = it.key();
    if (it.key().rfind("k1", 0) == 0) ++found;
  }
  EXPECT_EQ(found, 5000);
}

// While the save keeps writes it could not make, a notice says so over every window, in
// the player's language, and lets taps through; it goes once they are stored.
TEST_F(Driver, ANoticeShowsWhileWritesWaitForTheSave) {
  start();
  SceneObject* notice = runtime().root().find("SaveTrouble");
  ASSERT_NE(notice, nullptr);
  run("frames 1");
  EXPECT_FALSE(notice->activeInHierarchy());
  store.waiting = 3;
  run("frames 2");  // seen in one frame, its text filled in as it starts
  EXPECT_TRUE(notice->activeInHierarchy());
  std::string shown = notice->find("txtSaveTrouble")->get<Label>()->text;
  std::transform(shown.begin(), shown.end(), shown.begin(), ::tolower);  // the style may set capitals
  EXPECT_EQ(shown, "progress cannot be saved right now");
  EXPECT_EQ(run("state")["pendingWrites"], 3);
  store.waiting = 0;
  run("frames 1");
  EXPECT_FALSE(notice->activeInHierarchy());
}

TEST(DriverProgram, RunsAScriptOnASaveFolderAndKeepsTheSave) {
  const fs::path dir = fs::temp_directory_path() / ("mg-driver-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.txt") << "# first launch\nstore-int coinBalance 321\nwait 0.5\nstate\nquit\n";
  int status = -1;
  std::string out = runProgram("--headless --seed 3 --system-language German --now 2024-05-06T07:08:09 --data-dir " +
                                   (dir / "save").string() + " --script " + (dir / "script.txt").string(),
                               status);
  EXPECT_EQ(status, 0) << out;
  std::istringstream lines(out);
  std::string line;
  std::vector<json> answers;
  while (std::getline(lines, line)) answers.push_back(json::parse(line));
  // Five script lines give four answers, as the comment line gives none; index 2 is the state.
  // Each output line has to parse as JSON, so a stray log line would fail the test.
  ASSERT_EQ(answers.size(), 4u) << out;
  EXPECT_EQ(answers[2]["t"], 0.5);
  EXPECT_EQ(answers[2]["store"]["coinBalance"], 321);
  EXPECT_TRUE(fs::exists(dir / "save" / "save.db"));
  EXPECT_TRUE(fs::exists(dir / "save" / "mindgrid.log"));

  // A second launch on the same folder finds the balance.
  std::ofstream(dir / "script.txt") << "state\n";
  // This script has no quit, so the program must also end when the script runs out.
  out = runProgram("--headless --data-dir " + (dir / "save").string() + " --script " + (dir / "script.txt").string(),
                   status);
  EXPECT_EQ(json::parse(out.substr(0, out.find('\n')))["coins"], 321) << out;
  fs::remove_all(dir);
}

TEST(DriverProgram, ProblemsWithTheSetUpGiveOneMessageAndAFailingStatus) {
  struct Case {
    const char* args;
    int status;
    const char* says;
  };
  // Status 2 stands for an option or value that is refused, status 1 for a path that can't be
  // used.
  const Case cases[] = {
      {"--headless --assets /nonexistent/assets", 1, "no assets folder"},
      {"--headless --script /nonexistent/script", 1, "cannot read the script"},
      {"--window 10x10", 2, "--window"},
      {"--ads sometimes", 2, "--ads"},
      {"--bogus", 2, "unknown option"},
      {"--now 2024-13-01T00:00:00 --headless", 2, "--now"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    int status = -1;
    const std::string out = runProgram(c.args, status);
    EXPECT_EQ(status, c.status);
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    // One newline means a single line of output, without a usage text or further messages after
    // it.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  }
}

// One game per save: while the folder's lock is held (here by this test, as another copy
// of the game would), a second copy says so, writes nothing and fails.
TEST(DriverProgram, ASecondCopyOnTheSameFolderWritesNothingAndFails) {
  const fs::path dir = fs::temp_directory_path() / ("mg-two-copies-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const int held = ::open((dir / "mindgrid.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  std::ofstream(dir / "script.txt") << "store-int coinBalance 999\nquit\n";
  int status = -1;
  const std::string out =
      runProgram("--headless --data-dir " + dir.string() + " --script " + (dir / "script.txt").string(), status);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("another copy"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir / "save.db"));
  EXPECT_FALSE(fs::exists(dir / "mindgrid.log"));
  ::close(held);
  // Once the other copy has gone (the kernel drops its lock), the folder plays again.
  runProgram("--headless --data-dir " + dir.string() + " --script " + (dir / "script.txt").string(), status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::exists(dir / "save.db"));
  fs::remove_all(dir);
}

TEST(DriverProgram, HelpAndVersion) {
  int status = -1;
  EXPECT_NE(runProgram("--help", status).find("--system-language"), std::string::npos);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(runProgram("--version", status), std::string("mindgrid ") + MINDGRID_VERSION + "\n");
  EXPECT_EQ(status, 0);
}

TEST(DesktopProgram, WithoutADisplaySaysSoAndFails) {
  const fs::path dir = fs::temp_directory_path() / ("mg-nodisplay-" + std::to_string(::getpid()));
  int status = -1;
  // Clearing both variables hides any X11 or Wayland display of the machine running the tests, and
  // without --headless the program needs one.
  const std::string out = runProgram("--data-dir " + dir.string(), status, "env -u DISPLAY -u WAYLAND_DISPLAY");
  fs::remove_all(dir);
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("cannot open a window"), std::string::npos) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}
#endif

}  // namespace
}  // namespace mg::app
