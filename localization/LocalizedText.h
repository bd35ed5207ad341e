#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace mg {

class Label;

// Fills the text widget of its object from the string table when switched on (0.01 s
// later) and again at every language change while on.
class LocalizedText : public Component {
 public:
  std::string txtTag;
  bool uppend = false;  // false: shown in upper case; true: as stored
  Label* thisText = nullptr;

  LocalizedText() = default;
  LocalizedText(const LocalizedText& other);

  void SetLocalizedText();
  void OnLanguageChangedEvent(const std::string& langCode);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "LocalizedText"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<LocalizedText>(*this); }
  void remap(const CloneMap& map) override;

 private:
  EventLink languageLink_;
};

}  // namespace mg
