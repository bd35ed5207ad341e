/*
 * Builds the home screen and the settings window as scene objects under the context's canvas. Each
 * builder creates a window, adds the component that answers its handler buttons, then lays out the
 * children and hands that component pointers to the parts it works on. The component has to come
 * before those buttons, because each is wired to it by method name. Both windows end up in
 * ctx.windows, so other code can reach them.
 */
#include "engine/ClipPlayer.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Box.h"
#include "scene/AudioWidgets.h"
#include "scene/Build.h"
#include "scene/HandlerButton.h"
#include "scene/SettingsExtras.h"
#include "scene/CoinCounter.h"
#include "scene/Theme.h"
#include "scene/Windows.h"
#include "scene/designer/ShellValues.h"
#include "audio/ButtonAnimation.h"
#include "home/HomeScreen.h"
#include "home/Settings.h"
#include "home/SettingsButton.h"

namespace mg {

namespace {

using namespace build;

// A group that fades and slides out with "Exit" and back with "Enter".
SceneObject& leavingGroup(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, float slide) {
  SceneObject& o = node(parent, std::move(name), anchor, pos, size);
  o.add<AlphaGroup>();
  auto& clips = o.add<ClipPlayer>();
  // The slide is added to y, so the header, placed at -100 with a slide of 220, leaves to 120 and
  // comes back to -100.
  const Vec2 away{pos.x, pos.y + slide};
  clips.addClip("Exit", {{{ClipStep::Property::Alpha, {1, 1}, {0, 0}, 0, 0.3},
                          {ClipStep::Property::Position, pos, away, 0, 0.3}},
                         false});
  // Enter mirrors Exit with the ends swapped, so the group lands on the alpha and position it was
  // built with; change one clip and the other must follow, or the group jumps.
  clips.addClip("Enter", {{{ClipStep::Property::Alpha, {0, 0}, {1, 1}, 0, 0.2},
                           {ClipStep::Property::Position, away, pos, 0, 0.2}},
                          false});
  return o;
}

void buildHomeScreen(SceneContext& ctx) {
  SceneObject& w = window(ctx.canvas, "HomeScreen");
  panel(w, "Background", centre, {0, 0}, {0, 0}, theme::background, 0).object().get<Box>()->fill();
  auto& home = w.add<HomeScreen>();

  // Header: coins on the left, settings on the right.
  SceneObject& header = leavingGroup(w, "Header", top, {0, -100}, {1020, 150}, 220);
  coinCounter(header, "CoinCounter", left, {170, 0}, {320, 110});
  PushButton& btnSettings = button(header, "btnSettings", right, {-190, 0}, {380, 132}, theme::panel, "txtSettings", 40);
  // handlerButton cannot be used here: its target must exist before the call, while SettingsButton
  // lives on the button's own object. The animation is therefore added by hand below.
  btnSettings.addSceneCall(btnSettings.object().add<SettingsButton>(), "OnSettingsButttonPressed");
  btnSettings.object().add<ButtonAnimation>();
  home.header = &header;

  // Title.
  SceneObject& title = leavingGroup(w, "Title", top, {0, -330}, {1000, 260}, 260);
  text(title, "Name", top, {0, -80}, {1000, 160}, "Mindgrid", 140, theme::accent).bold = true;
  localized(title, "Subtitle", bottom, {0, 30}, {1000, 70}, "txtHomeSubtitle", theme::bodySize, theme::text);
  home.title = &title;

  // The word puzzle.
  localized(w, "WordPuzzleCaption", centre, {0, 400}, {800, 70}, "txtWordPuzzle", 44, theme::accent);
  handlerButton(w, "btnPlay", centre, {0, 250}, {780, 210}, theme::primary, "txtPlay", home, "OnPlayButtonPressed", 84);

  // The brain-training categories.
  localized(w, "BrainTrainingCaption", centre, {0, 60}, {800, 70}, "txtBrainTraining", 44, theme::accent);
  // The three category buttons are 160 high and stand 190 apart, which leaves 30 between them. The
  // method names, triple t included, are passed as text, so they must match the target's names
  // letter for letter.
  handlerButton(w, "btnRemember", centre, {0, -80}, {780, 160}, theme::secondary, "txtRemember", home,
                "OnRememberButttonPressed", 56);
  handlerButton(w, "btnPuzzle", centre, {0, -270}, {780, 160}, theme::secondary, "txtPuzzle", home,
                "OnPuzzleButttonPressed", 56);
  handlerButton(w, "btnSchulte", centre, {0, -460}, {780, 160}, theme::secondary, "txtSchulte", home,
                "OnSchulteButttonPressed", 56);

  PushButton& bonusButton = handlerButton(w, "btnDailyBonus", bottom, {-200, 170}, {580, 150}, theme::positive,
                                          "txtDailyBonus", home, "OnDailyBonusButtonPressed", 56);
  // A bonus waits: a still red dot with "!" on the button's corner; taps pass to the button.
  Picture& badge = panel(bonusButton.object(), "BonusBadge", topRight, {-6, -6}, {64, 64}, theme::negative, 32);
  badge.catchesTaps = false;
  text(badge.object(), "Mark", centre, {0, 2}, {64, 64}, "!", 46, theme::text).bold = true;
  // Starts hidden; HomeScreen gets the pointer and with it the say over when the badge shows. As a
  // child of the bonus button it goes wherever the button goes.
  badge.object().setActive(false);
  home.bonusBadge = &badge.object();
  handlerButton(w, "btnStatistics", bottom, {300, 170}, {380, 150}, theme::secondary, "txtStatistics", home,
                "OnStatisticsButtonPressed", 48);
  ctx.windows.homeScreen = &w;
}

void buildSettings(SceneContext& ctx) {
  SceneObject& w = window(ctx.canvas, "Settings", true);
  auto& settings = w.add<Settings>();
  settings.privacyPolicyURL = designer::shell::privacyPolicyURL;
  settings.supportURL = designer::shell::supportURL;

  // Room for five entries under the switches, each a finger's height: two more can join.
  SceneObject& box = panel(w, "Panel", centre, {0, 0}, {920, 1420}, theme::panel, theme::radius).object();
  localized(box, "Title", top, {0, -100}, {600, 110}, "txtSettings", theme::titleSize, theme::text);
  handlerButton(box, "btnClose", topRight, {-80, -80}, {132, 132}, theme::negative, "X", settings,
                "OnCloseButtonPressed", 60);

  SceneObject& toggles = node(box, "Toggles", top, {0, -330}, {840, 320});
  buildPreferenceToggles(toggles);

  // The entries step down by 150 with a height of 132, so 18 stays free between them; the same
  // step would put two more at -1050 and -1200.
  handlerButton(box, "btnSelectLanguage", top, {0, -600}, {760, 132}, theme::secondary, "txtLanguage", settings,
                "OnSelectLanguageButtonPressed", 56);
  handlerButton(box, "btnPrivacyPolicy", top, {0, -750}, {760, 132}, theme::secondary, "txtPrivacyPolicy", settings,
                "OnPrivacyPolicyButtonPressed", 48);
  handlerButton(box, "btnSupport", top, {0, -900}, {760, 132}, theme::secondary, "txtSupport", settings,
                "OnSupportButtonPressed", 48);
  buildSettingsExtras(ctx, box);  // the keyboard help and moving progress: their own block
  // No version text is put here: the label starts empty and Settings holds the pointer to it.
  settings.txtAppVersion = &text(box, "txtAppVersion", bottom, {0, 80}, {600, 60}, "", 40, theme::text);
  ctx.windows.settingScreen = &w;
}

}  // namespace

void buildHomeWindows(SceneContext& ctx) {
  buildHomeScreen(ctx);
  buildSettings(ctx);
}

}  // namespace mg
