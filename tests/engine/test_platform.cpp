/*
 * Checks the desktop platform layer and its recording fake: how a locale becomes a language name,
 * which links reach an external opener, whether a program start is reported, and how the clock
 * moves. The link rules are tested as a static function first and then through openUrl with an
 * injected launcher, so that no browser starts. Clock checks on the real platform read a start
 * value and measure differences from it, since the starting time cannot be known. Log sinks and
 * the current platform are set process-wide, so a test that points them at its own locals undoes
 * that before it returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/CalendarTime.h"
#include "engine/DesktopPlatform.h"
#include "engine/FakePlatform.h"
#include "engine/Log.h"

namespace {

using Vars = mg::DesktopPlatform::LocaleVariables;

// The language part decides alone, except for Chinese, where zh_TW and zh-Hant give the
// traditional name and zh_CN the simplified one. Encoding and modifier suffixes have no effect,
// and neither does case (DE_de is German). An unlisted language gives Unknown, while C, POSIX and
// an empty locale give English.
TEST(DesktopPlatform, LanguageNameFromLocale) {
  struct Case {
    const char* locale;
    const char* name;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "German"},  {"en_US.UTF-8", "English"}, {"fr_CA", "French"},          {"it", "Italian"},
      {"es_ES@euro", "Spanish"},  {"sv_SE.utf8", "Swedish"},  {"ru_RU.KOI8-R", "Russian"},  {"pt_BR", "Portuguese"},
      {"nl_NL", "Dutch"},         {"pl_PL", "Polish"},        {"ja_JP.eucJP", "Japanese"},  {"ko_KR", "Korean"},
      {"tr_TR", "Turkish"},       {"uk_UA", "Ukrainian"},     {"nb_NO", "Norwegian"},       {"DE_de", "German"},
      {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_TW", "ChineseTraditional"}, {"zh-Hant", "ChineseTraditional"},
      {"C", "English"},           {"C.UTF-8", "English"},     {"POSIX", "English"},         {"", "English"},
      {"xx_YY", "Unknown"},       {"klingon", "Unknown"},
  };
  for (const Case& c : cases) EXPECT_EQ(mg::DesktopPlatform::languageNameFromLocale(c.locale), c.name) << c.locale;
}

TEST(DesktopPlatform, LanguageVariablesArePickedInOrder) {
  struct Case {
    Vars vars;
    const char* name;
  };
  // The four strings stand in order of precedence. An empty one counts as unset and passes the
  // choice on to the next, and an empty entry inside the first list is skipped as well, so
  // ":sv:en" gives Swedish.
  const Case cases[] = {
      {{"de:en", "fr_FR.UTF-8", "it_IT", "es_ES"}, "German"},  // first entry of LANGUAGE wins
      {{":sv:en", "", "", "en_US"}, "Swedish"},
      {{"", "fr_FR.UTF-8", "it_IT", "es_ES"}, "French"},
      {{"", "", "it_IT", "es_ES"}, "Italian"},
      {{"", "", "", "es_ES"}, "Spanish"},
      {{"", "", "", ""}, "English"},
      {{"", "C", "", "de_DE"}, "English"},  // LC_ALL=C is set, so it counts
  };
  for (const Case& c : cases) EXPECT_EQ(mg::DesktopPlatform::languageNameFromEnvironment(c.vars), c.name);

  mg::DesktopPlatform platform;
  platform.setSystemLanguage("German");
  EXPECT_EQ(platform.systemLanguage(), "German");
}

TEST(DesktopPlatform, OpenerTakesOnlyWebAndMailLinks) {
  // The scheme is matched without regard to case, but the link is handed on exactly as given, with
  // its capitals and the space in the mail subject.
  const char* accepted[] = {"https://example.org/privacy", "http://example.org", "HTTPS://EXAMPLE.ORG",
                            "mailto:support@example.org?subject=Hi there"};
  for (const char* url : accepted) {
    const auto argv = mg::DesktopPlatform::openerArguments(url);
    ASSERT_TRUE(argv) << url;
    EXPECT_EQ(*argv, (std::vector<std::string>{"xdg-open", url}));
  }
  // Besides foreign schemes, these cover a link with nothing behind its scheme, a missing slash, a
  // line break, a scheme that starts with a digit, and "-h", which the opener would read as an
  // option.
  const char* refused[] = {"",       "file:///etc/passwd", "javascript:alert(1)", "-h",     "https:", "http:/x",
                           "mailto:", "ftp://host/file",    "/usr/bin/xterm",      "https://a\nb", "1http://x", "://x"};
  for (const char* url : refused) EXPECT_FALSE(mg::DesktopPlatform::openerArguments(url)) << url;
}

TEST(DesktopPlatform, OpenUrlPassesShellTextAsOneArgumentAndRefusesBadSchemes) {
  mg::Log::setQuiet(true);
  std::vector<std::string> errors;
  // The sink writes to a local vector, so it must be removed at the end of the test, or a later
  // log line would write to a dead object.
  const int sink = mg::Log::addSink([&](mg::LogLevel level, std::string_view text) {
    if (level == mg::LogLevel::Error) errors.emplace_back(text);
  });
  mg::DesktopPlatform platform;
  std::vector<std::vector<std::string>> launched;
  platform.setLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });

  // Spaces, quotes, backticks and $( ) must arrive as one argument beside the program name. If a
  // shell command line were built from the link, it would be split and partly executed.
  const std::string tricky = "https://example.org/a;touch /tmp/x`id`$(reboot)&b='c' \"d\"|e";
  EXPECT_TRUE(platform.openUrl(tricky));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", tricky}));
  EXPECT_TRUE(errors.empty());

  // A refused link never reaches the launcher, so the launch count stays at 1, and the error names
  // the link.
  EXPECT_FALSE(platform.openUrl("file:///etc/passwd"));
  EXPECT_EQ(launched.size(), 1u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("file:///etc/passwd"), std::string::npos);

  platform.setLauncher([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(platform.openUrl("https://example.org")) << "no opener could be started";
  EXPECT_EQ(errors.size(), 2u);  // a failed start is reported too
  mg::Log::removeSink(sink);
}

TEST(DesktopPlatform, SpawnReportsWhetherTheProgramStarted) {
  EXPECT_TRUE(mg::DesktopPlatform::spawnDetached({"true"}));
  EXPECT_FALSE(mg::DesktopPlatform::spawnDetached({"mindgrid-no-such-program"}));
  // An empty argument list names no program and must come back as false.
  EXPECT_FALSE(mg::DesktopPlatform::spawnDetached({}));
}

TEST(DesktopPlatform, ClockMovesOnlyWithVirtualTimeOrWhenSet) {
  mg::DesktopPlatform platform;
  const int64_t start = platform.utcNowTicks();
  // The local offset is measured rather than assumed, so the test holds in whatever time zone it
  // runs.
  const int64_t offset = platform.localNowTicks() - start;
  const auto wall = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 ns, hence the division of nanoseconds by 100 before the Unix epoch's own tick
  // value is added.
  const int64_t wallTicks = mg::kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count() / 100;
  EXPECT_LE(std::llabs(wallTicks - start), 60 * mg::kTicksPerSecond);  // the first reading is the real clock

  // Real time passing must not show: the clock still reads the start value after the sleep, and
  // 1.5 s of virtual time then adds exactly 15,000,000 ticks.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(platform.utcNowTicks(), start);
  platform.advanceClock(1.5);
  EXPECT_EQ(platform.utcNowTicks(), start + 15'000'000);
  EXPECT_EQ(platform.localNowTicks() - platform.utcNowTicks(), offset);

  const int64_t noonLocal = *mg::parseIso("2024-02-05T12:00:00");
  // Setting the local time moves UTC with it and keeps the offset between them.
  platform.setClockLocal(noonLocal);
  EXPECT_EQ(platform.localNowTicks(), noonLocal);
  EXPECT_EQ(platform.utcNowTicks(), noonLocal - offset);
  EXPECT_EQ(platform.applicationVersion(), MINDGRID_VERSION);
}

TEST(FakePlatform, RecordsRequestsAndKeepsAFixedOffsetClock) {
  mg::FakePlatform fake;
  EXPECT_EQ(mg::formatIso(fake.utcNowTicks()), "2024-01-01T12:00:00");
  fake.setUtcOffsetSeconds(2 * 3600);
  EXPECT_EQ(mg::formatIso(fake.localNowTicks()), "2024-01-01T14:00:00");
  fake.advanceClock(0.25);
  // A quarter of a second is 2,500,000 ticks, counted here from 14:00 local time, which is 12:00
  // UTC plus the two hours set above.
  EXPECT_EQ(fake.localNowTicks() - *mg::parseIso("2024-01-01T14:00:00"), 2'500'000);
  fake.setClockLocal(*mg::parseIso("2024-12-31T23:30:00"));
  EXPECT_EQ(mg::formatIso(fake.utcNowTicks()), "2024-12-31T21:30:00");

  fake.openUrl("mailto:a@b.c");
  fake.createNotificationChannel("ch", "Name", "Desc");
  fake.postNotification({"ch", "Title", "Text", 3600});
  fake.moveToBackground();
  fake.releaseUnusedAssets();
  fake.collectGarbage();
  fake.setTargetFrameRate(60);
  EXPECT_EQ(fake.urlsOpened, std::vector<std::string>{"mailto:a@b.c"});
  ASSERT_EQ(fake.channels.size(), 1u);
  EXPECT_EQ(fake.channels[0].description, "Desc");
  ASSERT_EQ(fake.notificationsPosted.size(), 1u);
  EXPECT_EQ(fake.notificationsPosted[0].delaySeconds, 3600);
  EXPECT_EQ(fake.backgroundRequests, 1);
  EXPECT_EQ(fake.releaseCalls, 1);
  EXPECT_EQ(fake.gcCalls, 1);
  EXPECT_EQ(fake.targetFrameRate(), 60);
}

TEST(Platform, CurrentIsInjectableAndNeverNull) {
  mg::FakePlatform mine;
  mine.language = "French";
  // The platform is installed by pointer, so it has to be taken out again while the local object
  // still exists. Passing null brings back a usable default, not an empty slot.
  mg::Platform::setCurrent(&mine);
  EXPECT_EQ(mg::Platform::current().systemLanguage(), "French");
  mg::Platform::setCurrent(nullptr);
  EXPECT_NE(&mg::Platform::current(), &mine);
  EXPECT_FALSE(mg::Platform::current().applicationVersion().empty());
}

}  // namespace
