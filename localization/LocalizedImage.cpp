/*
 * Finds the picture on its own object once, at creation, and from then on refreshes it through a
 * single method. Both the delayed call made on enabling and the language event end there.
 */
#include "localization/LocalizedImage.h"

#include "engine/SceneObject.h"
#include "engine/ui/Picture.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"

namespace mg {

// The language link is left out on purpose: its callback captures `this`, so a copy must subscribe
// for itself when enabled. The copied picture pointer still refers to the source's widget until
// remap changes it.
LocalizedImage::LocalizedImage(const LocalizedImage& other)
    : Component(other), txtTag(other.txtTag), thisImage(other.thisImage) {}

void LocalizedImage::onCreate() { thisImage = object().get<Picture>(); }

void LocalizedImage::onEnable() {
  languageLink_ = EventLink(LocalizationManager::OnLanguageChangedEvent,
                            [this](const std::string& code) { OnLanguageChangedEvent(code); });
  // This string has to match the name registered in methods().
  callLater("SetLocalizedImage", 0.01);
}

void LocalizedImage::onDisable() { languageLink_.reset(); }

void LocalizedImage::OnLanguageChangedEvent(const std::string&) { SetLocalizedImage(); }

void LocalizedImage::SetLocalizedImage() {
  if (txtTag.find_first_not_of(" \t\r\n\f\v") == std::string::npos || !thisImage) return;
  LocalizationExtention::SetLocalizedImageForTag(*thisImage, txtTag);
}

const MethodTable& LocalizedImage::methods() const {
  static const MethodTable t = MethodTable().call("SetLocalizedImage", &LocalizedImage::SetLocalizedImage);
  return t;
}

void LocalizedImage::remap(const CloneMap& map) { map.fix(thisImage); }

}  // namespace mg
