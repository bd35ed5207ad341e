#include "engine/ui/Label.h"
#include "localization/LocalizationManager.h"
#include "scene/designer/ShellValues.h"
#include "tests/game/shell/ShellFixture.h"

namespace mg {
namespace {

using SettingsWindow = ShellFixture;

TEST_F(SettingsWindow, ShowsTheVersionAfterAV) {
  platform.version = "1.0.3";
  startReturning();
  ASSERT_TRUE(tapObject("btnSettings", windows.homeScreen));
  EXPECT_EQ(windows.settingScreen->find("txtAppVersion")->get<Label>()->text, "v 1.0.3");
}

// The links reach the platform exactly as set, one request per accepted tap.
TEST_F(SettingsWindow, LinksGoToThePlatformAsTheyAre) {
  startReturning();
  ASSERT_TRUE(tapObject("btnSettings", windows.homeScreen));
  settle();
  ASSERT_TRUE(tapObject("btnPrivacyPolicy", windows.settingScreen));
  settle();
  ASSERT_TRUE(tapObject("btnSupport", windows.settingScreen));
  ASSERT_EQ(platform.urlsOpened.size(), 2u);
  EXPECT_EQ(platform.urlsOpened[0], designer::shell::privacyPolicyURL);
  EXPECT_EQ(platform.urlsOpened[1], designer::shell::supportURL);
  EXPECT_TRUE(platform.urlsOpened[1].starts_with("mailto:"));
}

TEST_F(SettingsWindow, LanguageButtonSwapsSettingsForThePicker) {
  startReturning();
  ASSERT_TRUE(tapObject("btnSettings", windows.homeScreen));
  settle();
  ASSERT_TRUE(tapObject("btnSelectLanguage", windows.settingScreen));
  EXPECT_TRUE(on(windows.selectLanguageScreen));
  settle();
  EXPECT_FALSE(on(windows.settingScreen));
  EXPECT_EQ(stack(), (std::vector<std::string>{"HomeScreen", "SelectLanguage"}));
}

TEST_F(SettingsWindow, CloseButtonClosesIt) {
  startReturning();
  ASSERT_TRUE(tapObject("btnSettings", windows.homeScreen));
  settle();
  ASSERT_TRUE(tapObject("btnClose", windows.settingScreen));
  settle();
  EXPECT_FALSE(on(windows.settingScreen));
  EXPECT_EQ(stack(), std::vector<std::string>{"HomeScreen"});
}

}  // namespace
}  // namespace mg

namespace mg {
namespace {

// The three switches' captions are drawn at one size in every language: the longest
// caption ("NOTIFICATIONS", "BENACHRICHTIGUNGEN") sets it, none is smaller than the others.
TEST_F(SettingsWindow, SwitchCaptionsShareOneSize) {
  startReturning();
  ASSERT_TRUE(tapObject("btnSettings", windows.homeScreen));
  settle();
  bool someShrank = false;
  for (const char* lang : {"EN", "FR", "DE", "IT", "ES", "SV"}) {
    SCOPED_TRACE(lang);
    LocalizationManager::Instance().SetLanguage(lang);
    frames(1);
    std::vector<float> sizes;
    for (const char* toggle : {"btnSound", "btnMusic", "btnNotification", "btnVibration"})
      sizes.push_back(windows.settingScreen->find(toggle)->find("Caption")->get<Label>()->fittedSize());
    EXPECT_FLOAT_EQ(sizes[0], sizes[2]);
    EXPECT_FLOAT_EQ(sizes[1], sizes[2]);
    EXPECT_FLOAT_EQ(sizes[3], sizes[2]);
    someShrank = someShrank || sizes[2] < 40;
  }
  EXPECT_TRUE(someShrank) << "the fixture has a caption that must shrink";
}

}  // namespace
}  // namespace mg

namespace mg {
namespace {

// Where no browser or mail program can be started, the links show their address in the
// message popup instead of doing nothing visible; the mail link shows the bare address.
TEST_F(SettingsWindow, LinksThatCannotOpenShowTheirAddress) {
  startReturning();
  ASSERT_TRUE(tapObject("btnSettings", windows.homeScreen));
  settle();
  ASSERT_TRUE(tapObject("btnPrivacyPolicy", windows.settingScreen));
  settle();
  EXPECT_FALSE(on(windows.commonPopup)) << "an opened link shows nothing more";
  platform.opensUrls = false;
  const std::string mail = std::string(designer::shell::supportURL).substr(std::string("mailto:").size());
  const std::pair<const char*, std::string> cases[] = {{"btnPrivacyPolicy", designer::shell::privacyPolicyURL},
                                                        {"btnSupport", mail}};
  for (const auto& [button, address] : cases) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(tapObject(button, windows.settingScreen));
    settle();
    ASSERT_TRUE(on(windows.commonPopup));
    EXPECT_EQ(ui().Peek(), "CommonPopup");
    EXPECT_EQ(windows.commonPopup->find("txtMessage")->get<Label>()->text, address);
    back();
    settle();
  }
}

}  // namespace
}  // namespace mg
