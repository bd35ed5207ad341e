#include "audio/AudioController.h"
#include "engine/ui/Label.h"
#include "engine/ui/PushButton.h"
#include "localization/LanguageButton.h"
#include "localization/LocalizationManager.h"
#include "shell/UIExtentions.h"
#include "tests/game/GameFixture.h"

namespace mg {
namespace {

class LanguagePicker : public GameFixture {
 protected:
  SceneObject& picker() { return *windows.selectLanguageScreen; }
  SceneObject& list() { return *picker().find("LanguageList"); }
  std::vector<std::string> buttonNames() {
    std::vector<std::string> names;
    for (size_t i = 0; i < list().childCount(); ++i) names.push_back(list().child(i).name());
    return names;
  }
  // Names of the buttons whose check mark is shown.
  std::vector<std::string> checked() {
    std::vector<std::string> names;
    for (size_t i = 0; i < list().childCount(); ++i)
      if (list().child(i).find("CheckMark")->activeSelf()) names.push_back(list().child(i).name());
    return names;
  }
  std::string shownText(SceneObject& within, const char* name) { return within.find(name)->get<Label>()->text; }
  void listenForClicks() { AudioController::Instance().btnPress.path = "Sounds/btnPress"; }
  size_t clicks() const {
    return std::count_if(audio.oneShots.begin(), audio.oneShots.end(),
                         [](const auto& s) { return s.clip == "Sounds/btnPress"; });
  }
};

// First launch: the picker over the home screen with a button per language and the
// current one checked; a pick is stored, announced and moves the check mark; closing
// hands over to the daily bonus once.
TEST_F(LanguagePicker, FirstRunPickThenCloseOpensTheDailyBonusOnce) {
  platform.language = "Swedish";
  start();
  listenForClicks();
  frames(2);
  ASSERT_TRUE(picker().activeSelf());
  EXPECT_GT(picker().siblingIndex(), windows.homeScreen->siblingIndex());
  EXPECT_EQ(buttonNames(), (std::vector<std::string>{"btn-English", "btn-Français", "btn-Deutsch", "btn-Italiano",
                                                     "btn-Español", "btn-Svenska"}));
  EXPECT_EQ(checked(), std::vector<std::string>{"btn-Svenska"});
  EXPECT_EQ(shownText(picker(), "Title"), "SPRÅK");
  EXPECT_EQ(shownText(*list().find("btn-Français"), "Name"), "Français");

  ASSERT_TRUE(tapObject("btn-Deutsch", &picker()));
  EXPECT_EQ(store.getString("currentLangCode"), "DE");
  EXPECT_EQ(LocalizationManager::Instance().currentLangCode, "DE");
  EXPECT_EQ(checked(), std::vector<std::string>{"btn-Deutsch"});
  EXPECT_EQ(shownText(picker(), "Title"), "SPRACHE");  // refilled in the same frame
  EXPECT_EQ(clicks(), 1u);

  ASSERT_TRUE(tapObject("btn-Italiano", &picker()));  // within the touch gate's 0.25 s: dropped
  EXPECT_EQ(store.getString("currentLangCode"), "DE");
  step(0.25);

  ASSERT_TRUE(tapObject("btnClose", &picker()));
  EXPECT_EQ(store.getInt("DailyBonusFirstOpen", 0), 1);
  EXPECT_TRUE(windows.dailyBonusPopup->activeSelf());
  step(0.3);
  EXPECT_FALSE(picker().activeSelf());
  EXPECT_EQ(clicks(), 2u);

  // The second close ever opens nothing else.
  UIExtentions::Deactivate(windows.dailyBonusPopup);
  step(0.35);
  UIExtentions::Activate(&picker());
  step(0.3);
  EXPECT_EQ(list().childCount(), 6u);  // built once and kept
  EXPECT_EQ(checked(), std::vector<std::string>{"btn-Deutsch"});
  ASSERT_TRUE(tapObject("btnClose", &picker()));
  step(0.35);
  EXPECT_FALSE(picker().activeSelf());
  EXPECT_FALSE(windows.dailyBonusPopup->activeSelf());
}

// The current language's button stores and announces again; the check mark stays, and a
// reopened picker still selects once per tap.
TEST_F(LanguagePicker, TappingTheCurrentLanguageAgainReannouncesIt) {
  start();
  frames(2);
  std::vector<std::string> heard;
  EventLink link(LocalizationManager::OnLanguageChangedEvent, [&](const std::string& c) { heard.push_back(c); });
  ASSERT_TRUE(tapObject("btn-English", &picker()));
  EXPECT_EQ(heard, std::vector<std::string>{"EN"});
  EXPECT_EQ(store.getString("currentLangCode"), "EN");
  EXPECT_EQ(checked(), std::vector<std::string>{"btn-English"});

  UIExtentions::Deactivate(&picker());
  step(0.35);
  UIExtentions::Activate(&picker());
  step(0.3);
  EXPECT_EQ(list().find("btn-Español")->get<PushButton>()->listenerCount(), 1u);  // not one per opening
  ASSERT_TRUE(tapObject("btn-Español", &picker()));
  EXPECT_EQ(heard, (std::vector<std::string>{"EN", "ES"}));
}

TEST_F(LanguagePicker, OnlyAvailableLanguagesGetButtonsInListOrder) {
  store.setInt("SelectLanguage", 1);
  store.setInt("DailyBonusFirstOpen", 1);
  start();
  auto& languages = LocalizationManager::Instance().localizationInfo.LanguageList;
  languages = {{"Alpha", "EN", {}, true}, {"Beta", "FR", {}, false}, {"Gamma", "DE", {}, true},
               {"Delta", "IT", {}, true}};
  EXPECT_FALSE(picker().activeSelf());
  UIExtentions::Activate(&picker());
  frames(2);
  EXPECT_EQ(buttonNames(), (std::vector<std::string>{"btn-Alpha", "btn-Gamma", "btn-Delta"}));
  EXPECT_EQ(list().child(1).get<LanguageButton>()->LanguageCode, "DE");
}

// A window opened after a switch fills its texts 0.01 s after it appears.
TEST_F(LanguagePicker, AWindowOpenedLaterFillsInTheNewLanguage) {
  store.setInt("SelectLanguage", 1);
  store.setInt("DailyBonusFirstOpen", 1);
  start();
  LocalizationManager::Instance().SetLanguage("FR");
  SceneObject& settings = *windows.settingScreen;
  UIExtentions::Activate(&settings);
  EXPECT_EQ(shownText(settings, "txtOnText"), "");
  runtime.step(0.01);
  EXPECT_EQ(shownText(settings, "txtOnText"), "ACTIVÉ");
}

}  // namespace
}  // namespace mg
