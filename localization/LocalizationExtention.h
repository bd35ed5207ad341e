#pragma once
#include <string>
#include <vector>

#include "localization/SpecialTagReplacer.h"

namespace mg {

class Label;
class SceneObject;

// Puts localized texts into widgets; a missing text shows as empty.
namespace LocalizationExtention {

// Shows the tag's text, upper-cased unless `uppend`.
void SetLocalizedTextForTag(Label& text, const std::string& tag, bool uppend);
// Shows the tag's text with each record's substring replaced, in list order, no case change.
void SetLocalizedTextForTag(Label& text, const std::string& tag, const std::vector<SpecialTagReplacer>& replacers);
// The same on the object's text widget; nothing when it has none.
void SetLocalizedTextForTag(SceneObject& object, const std::string& tag, bool uppend);
void SetLocalizedTextForTag(SceneObject& object, const std::string& tag, const std::vector<SpecialTagReplacer>& replacers);
// Retags the widget's LocalizedText and refills it at once; nothing without one.
void SetTag(Label& text, const std::string& tag);
void SetTag(SceneObject& object, const std::string& tag);
// Shows the text as given, without lookup.
void SetText(Label& text, const std::string& value);

// Every occurrence of `from` replaced by `to`; an empty `from` changes nothing.
std::string replaceAll(std::string text, const std::string& from, const std::string& to);

}  // namespace LocalizationExtention
}  // namespace mg
