#pragma once
#include <memory>
#include <string>

#include "economy/CoinUsePurpose.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace mg {

class Label;

// A localized text that names the price of a paid hint: the tag's text with "{0}"
// replaced by the wallet's price for `purpose`, so the offer always states what the
// wallet will charge. Refilled when switched on and at every language change while on;
// upper case, as the other localized texts are shown.
class PriceText : public Component {
 public:
  static constexpr const char* kPlaceholder = "{0}";

  std::string txtTag;
  CoinUsePurpose purpose = CoinUsePurpose::NOT_SPECIFIED;

  PriceText() = default;
  PriceText(const PriceText& other) : Component(other), txtTag(other.txtTag), purpose(other.purpose) {}

  void SetPriceText();

  void onEnable() override;
  void onDisable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "PriceText"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<PriceText>(*this); }

 private:
  EventLink languageLink_;
};

}  // namespace mg
