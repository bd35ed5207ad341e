/*
 * Builds the get-more-coins popup and the seven-day bonus popup under the canvas. Each builder
 * adds the popup's component before its buttons, because the buttons take it as their target, and
 * ends by storing the window in ctx.windows. Handlers are passed by method name as strings, so
 * renaming one means changing it here too. The bonus component also receives pointers to its
 * tiles, claim buttons and label.
 */
#include "economy/DailyBonus.h"
#include "economy/DailyBonusDay.h"
#include "economy/GetMoreCoins.h"
#include "engine/ClipPlayer.h"
#include "engine/ui/Label.h"
#include "scene/Build.h"
#include "scene/HandlerButton.h"
#include "scene/CoinCounter.h"
#include "scene/Theme.h"
#include "scene/Windows.h"
#include "scene/designer/EconomyValues.h"

namespace mg {

namespace {

using namespace build;

void buildGetMoreCoins(SceneContext& ctx) {
  SceneObject& w = window(ctx.canvas, "GetMoreCoins", true);
  auto& popup = w.add<GetMoreCoins>();
  SceneObject& box = panel(w, "Panel", centre, {0, 0}, {900, 900}, theme::panel).object();
  localized(box, "Title", top, {0, -110}, {600, 120}, "txtGetMoreCoins", theme::titleSize, theme::accent).bold = true;
  localized(box, "Message", centre, {0, 80}, {780, 260}, "txtGetMoreCoinsMessage", theme::bodySize, theme::text);
  coinCounter(box, "CoinCounter", centre, {0, -110}, {340, 110});
  handlerButton(box, "btnWatchVideo", bottom, {0, 140}, {600, 150}, theme::primary, "txtWatchVideo", popup,
                "OnWatchVideoButtonPressed");
  handlerButton(box, "btnClose", topRight, {-80, -80}, {132, 132}, theme::negative, "X", popup, "OnCloseButtonPressed");
  ctx.windows.getMoreCoinsPopup = &w;
}

// Builds one tile and hands its DailyBonusDay the background, icon and caption to work on. The
// caption is made empty, while the coin amount is written here and also kept in the component as a
// number.
DailyBonusDay& dayTile(SceneObject& parent, int day, int money, Vec2 pos) {
  SceneObject& tile = node(parent, "day-" + std::to_string(day), topLeft, pos, {230, 280});
  auto& background = tile.add<Picture>(theme::primary, theme::radius);
  background.catchesTaps = false;
  panel(tile, "Frame", centre, {0, 0}, {230, 280}, theme::background, theme::radius).outline = true;
  auto& caption = text(tile, "dayUI", top, {0, -40}, {210, 60}, "", 40, theme::text);
  auto& icon = picture(tile, "icon", centre, {0, 0}, {110, 110}, designer::economy::coinPicture);
  text(tile, "money", bottom, {0, 40}, {210, 60}, std::to_string(money), 44, theme::text).bold = true;

  auto& d = tile.add<DailyBonusDay>();
  d.today = &background;
  d.icon = &icon;
  d.dayUI = &caption;
  d.day = day;
  d.money = money;
  // Without an asset library the lookup is skipped and complited keeps its default.
  if (auto* assets = parent.runtime().assets()) d.complited = assets->picture(designer::economy::claimedPicture);
  return d;
}

void buildDailyBonus(SceneContext& ctx) {
  namespace values = designer::economy;
  SceneObject& w = window(ctx.canvas, "DailyBonus", true);
  auto& bonus = w.add<DailyBonus>();
  SceneObject& box = panel(w, "Panel", centre, {0, 0}, {1020, 1300}, theme::panel).object();
  localized(box, "Title", top, {0, -100}, {700, 120}, "txtDailyBonus", theme::titleSize, theme::accent).bold = true;

  // Days 1-4 on the first row, 5-7 centred on the second.
  SceneObject& tiles = node(box, "Days", top, {0, -520}, {980, 600});
  // i counts from 0 but days from 1, so i = 0 makes day 1, and dailyBonusMoney must hold at least
  // seven entries.
  for (int i = 0; i < 7; ++i) {
    const bool firstRow = i < 4;
    // Tiles stand 243 apart, 13 more than their width. The first row runs from 125 to 854; the
    // second starts half a step later, at 246.5, so its middle tile lands on 489.5, the middle of
    // the first row.
    const float x = firstRow ? 125.f + 243.f * static_cast<float>(i) : 246.5f + 243.f * static_cast<float>(i - 4);
    const float y = firstRow ? -150.f : -450.f;
    bonus.days.push_back(&dayTile(tiles, i + 1, values::dailyBonusMoney[static_cast<size_t>(i)], {x, y}));
  }

  bonus.claim = &handlerButton(box, "btnClaim", bottom, {-235, 150}, {420, 150}, theme::secondary, "txtClaim", bonus,
                               "OnClaimButtonPressed");
  bonus.claim2x = &handlerButton(box, "btnClaimX2", bottom, {235, 150}, {420, 150}, theme::primary, "txtClaimX2",
                                 bonus, "OnClaimX2ButtonPressed");
  bonus.nextBonus = &text(box, "NextBonus", bottom, {0, 285}, {960, 70}, "", 44, theme::accent);
  bonus.nextBonus->object().setActive(false);
  // Claimed for today: both buttons fade so the player sees they are spent.
  bonus.claim->disabledAlpha = bonus.claim2x->disabledAlpha = values::spentButtonAlpha;
  const Vec2 up{values::claimX2PulseScale, values::claimX2PulseScale};
  const double half = values::claimX2PulseSeconds / 2;
  // The second step begins at half, when the first ends, and from the scale reached there, so the
  // button grows and returns to {1, 1} without a jump. handlerButton has to have put a ClipPlayer
  // on the object before this.
  bonus.claim2x->object().get<ClipPlayer>()->addClip(
      "Pulse", {{{ClipStep::Property::Scale, {1, 1}, up, 0, half}, {ClipStep::Property::Scale, up, {1, 1}, half, half}},
                true});
  handlerButton(box, "btnClose", topRight, {-80, -80}, {132, 132}, theme::negative, "X", bonus,
                "OnCloseButtonPressed");
  ctx.windows.dailyBonusPopup = &w;
}

}  // namespace

void buildEconomyWindows(SceneContext& ctx) {
  buildGetMoreCoins(ctx);
  buildDailyBonus(ctx);
}

}  // namespace mg
