/*
 * Builds a coin counter whose parts are all sized from the counter's own width and height, then
 * hands the amount label and the burst to a CoinBalance on the same object.
 */
#include "scene/CoinCounter.h"

#include "economy/CoinBalance.h"
#include "engine/ui/Label.h"
#include "scene/Build.h"
#include "scene/Theme.h"
#include "scene/designer/EconomyValues.h"
#include "shell/DespawnParticle.h"

namespace mg::build {

CoinBalance& coinCounter(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
  SceneObject& counter = node(parent, std::move(name), anchor, pos, size);
  auto& back = counter.add<Picture>(theme::panel, size.y / 2);
  back.catchesTaps = false;
  const float iconSize = size.y * 0.8f;
  picture(counter, "CoinIcon", left, {size.y * 0.5f, 0}, {iconSize, iconSize}, designer::economy::coinPicture);
  // The label fills what the icon leaves free. In a 340 by 110 counter it is 206 wide and centred
  // 127 in from the right edge, so it spans 110 to 316, while the icon ends at 99.
  Label& amount = text(counter, "txtCoinBalance", right, {-(size.x - size.y) / 2 - 12, 0},
                       {size.x - size.y - 24, size.y * 0.8f}, "0", size.y * 0.55f, theme::text);
  amount.bold = true;

  // A burst of coins over the icon while the counter counts up.
  SceneObject& particle = node(counter, "CoinParticle", left, {size.y * 0.5f, 0}, {iconSize * 1.6f, iconSize * 1.6f});
  auto& burst = particle.add<Picture>(theme::accent, iconSize * 0.8f);
  burst.outline = true;
  burst.catchesTaps = false;
  particle.add<DespawnParticle>().despawnDelay = designer::economy::coinParticleSeconds;
  // Starts off, so no burst shows until the object is switched on.
  particle.setActive(false);

  auto& balance = counter.add<CoinBalance>();
  balance.txtCoinBalance = &amount;
  balance.coinParticle = &particle;
  return balance;
}

}  // namespace mg::build
