/*
 * Shows one tile of the reward ladder and pays it out. On enable the tile compares its own day
 * with two stored numbers, the day on offer and the last day claimed, and sets its background,
 * icon and caption from them. Claiming writes the second number, which the next enable reads back.
 */
#include "economy/DailyBonusDay.h"

#include "economy/CurrencyManager.h"
#include "economy/StoredMoment.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"
#include "services/AnalyticManager.h"

namespace mg {

void DailyBonusDay::Claim(bool x2) {
  KeyValueStore& store = runtime().store();
  store.setInt("DailyBonusDayComplited", day);
  // Plain local ticks, without the top-bit mark that the session records put on their moments.
  store.setString("DailyBonusDayComplitedDate", localTicksText(Platform::current().localNowTicks()));
  CurrencyManager::Instance().AddCoinBalance(x2 ? 2 * money : money);
  if (icon) icon->sprite = complited;
  AnalyticManager::Instance().DailyBonus(day, x2);
}

void DailyBonusDay::onEnable() {
  const KeyValueStore& store = runtime().store();
  const int offered = store.getInt("DailyBonusDay", 1);
  const int claimed = store.getInt("DailyBonusDayComplited", 0);
  today = object().get<Picture>();
  if (today) today->setAlpha(day == offered ? 1.f : 0.f);
  if (icon) {
    // Remember the plain icon, so that a restarted ladder shows it again.
    if (!plainIconKnown_) {
      plainIcon_ = icon->sprite;
      plainIconKnown_ = true;
    }
    // One number stands for all claimed days: with 3 stored, tiles 1 to 3 show complited and tile
    // 4 its plain icon.
    icon->sprite = claimed >= day ? complited : plainIcon_;
  }
  if (dayUI) {
    const std::string caption = LocalizationManager::Instance().GetLocalizedTextForTag("txtDay").value_or("");
    LocalizationExtention::SetText(*dayUI, caption + " " + std::to_string(day));
  }
}

}  // namespace mg
