#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace mg {

class Picture;

// Shows the localized picture of its tag on its object's image widget, when switched on
// (0.01 s later) and at every language change while on; keeps the designed picture when
// the language has none.
class LocalizedImage : public Component {
 public:
  std::string txtTag;
  Picture* thisImage = nullptr;

  LocalizedImage() = default;
  LocalizedImage(const LocalizedImage& other);

  void SetLocalizedImage();
  void OnLanguageChangedEvent(const std::string& langCode);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "LocalizedImage"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<LocalizedImage>(*this); }
  void remap(const CloneMap& map) override;

 private:
  EventLink languageLink_;
};

}  // namespace mg
