/*
 * Draws one tile from what BonusLadder reads in the store and pays out its claim. DailyBonus picks
 * the tile to claim and redraws the tiles when the day rolls over; draw() works the claimed state
 * out afresh from the store.
 */
#include "economy/DailyBonusDay.h"

#include "economy/BonusLadder.h"
#include "economy/CurrencyManager.h"
#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"
#include "services/AnalyticManager.h"

namespace mg {

void DailyBonusDay::Claim(bool x2) {
  StoreAction claim(runtime().store());  // the claimed day and its coins are stored together
  BonusLadder::recordClaim(runtime().store(), day);
  // A money of 50 pays 100 with x2. The direct call pays even while the popup has the wallet's
  // object switched off.
  CurrencyManager::Instance().AddCoinBalance(x2 ? 2 * money : money);
  if (icon) icon->sprite = complited;
  AnalyticManager::Instance().DailyBonus(day, x2);
  if (!OnClaimedEvent.empty()) OnClaimedEvent.raise();
}

void DailyBonusDay::onEnable() { draw(); }

void DailyBonusDay::draw() {
  const KeyValueStore& store = runtime().store();
  const int offered = BonusLadder::offeredDay(store);
  const int claimed = BonusLadder::claimedDay(store);
  today = object().get<Picture>();
  if (today) today->setAlpha(day == offered ? 1.f : 0.f);
  if (icon) {
    // Remember the plain icon, so that a restarted ladder shows it again.
    if (!plainIconKnown_) {
      plainIcon_ = icon->sprite;
      plainIconKnown_ = true;
    }
    // With claimed at 3, tiles 1 to 3 show complited and tile 4 its plain icon.
    icon->sprite = claimed >= day ? complited : plainIcon_;
  }
  if (dayUI) {
    const std::string caption = LocalizationManager::Instance().GetLocalizedTextForTag("txtDay").value_or("");
    LocalizationExtention::SetText(*dayUI, caption + " " + std::to_string(day));
  }
}

}  // namespace mg
