#include "localization/LocalizedText.h"

#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"

namespace mg {

namespace {

bool isBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

}  // namespace

LocalizedText::LocalizedText(const LocalizedText& other)
    : Component(other), txtTag(other.txtTag), uppend(other.uppend), thisText(other.thisText) {}

void LocalizedText::onCreate() { thisText = object().get<Label>(); }

// Fills a moment after switch-on, so the widget is filled after the window's own enable
// work; the subscription catches changes while the widget is on.
void LocalizedText::onEnable() {
  languageLink_ = EventLink(LocalizationManager::OnLanguageChangedEvent,
                            [this](const std::string& code) { OnLanguageChangedEvent(code); });
  callLater("SetLocalizedText", 0.01);
}

void LocalizedText::onDisable() { languageLink_.reset(); }

void LocalizedText::OnLanguageChangedEvent(const std::string&) { SetLocalizedText(); }

void LocalizedText::SetLocalizedText() {
  if (isBlank(txtTag) || !thisText) return;  // no tag: the designed text stays
  LocalizationExtention::SetLocalizedTextForTag(*thisText, txtTag, uppend);
}

const MethodTable& LocalizedText::methods() const {
  static const MethodTable t = MethodTable().call("SetLocalizedText", &LocalizedText::SetLocalizedText);
  return t;
}

void LocalizedText::remap(const CloneMap& map) { map.fix(thisText); }

}  // namespace mg
