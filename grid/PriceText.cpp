/*
 * Fills a label with a localized text that carries the current price of a hint. Switching on
 * subscribes to language changes and fills once, switching off drops the subscription, and both
 * paths share SetPriceText.
 */
#include "grid/PriceText.h"

#include <string>

#include "economy/CurrencyManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"

namespace mg {

void PriceText::onEnable() {
  languageLink_ = EventLink(LocalizationManager::OnLanguageChangedEvent, [this](const std::string&) { SetPriceText(); });
  SetPriceText();
}

void PriceText::onDisable() { languageLink_.reset(); }

void PriceText::SetPriceText() {
  Label* label = object().get<Label>();
  if (!label || txtTag.empty()) return;
  const std::string text = LocalizationManager::Instance().GetLocalizedTextForTag(txtTag).value_or("");
  // A text without the placeholder is still shown, only without a price; an empty one is not
  // reported here.
  if (!text.empty() && text.find(kPlaceholder) == std::string::npos)
    Log::warning(std::string("PriceText: the text of ").append(txtTag).append(" has no placeholder; the price is not shown"));
  const std::string price = std::to_string(CurrencyManager::Instance().priceFor(purpose));
  // With price 50, "Use {0} coins" becomes "USE 50 COINS".
  label->text = toUpperText(LocalizationExtention::replaceAll(text, kPlaceholder, price));
}

const MethodTable& PriceText::methods() const {
  static const MethodTable t = MethodTable().call("SetPriceText", &PriceText::SetPriceText);
  return t;
}

}  // namespace mg
