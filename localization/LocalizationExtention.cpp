/*
 * Writes localized texts into labels, keeping no state of its own. The overloads for a scene
 * object find its Label and forward to the Label overloads, which look the tag up in
 * LocalizationManager. SetTag instead changes the LocalizedText component, which then fills the
 * label through this same code.
 */
#include "localization/LocalizationExtention.h"

#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedText.h"
#include "localization/TextCase.h"

namespace mg::LocalizationExtention {

void SetLocalizedTextForTag(Label& text, const std::string& tag, bool uppend) {
  std::string value = LocalizationManager::Instance().GetLocalizedTextForTag(tag).value_or("");
  text.text = uppend ? value : toUpperText(value);
}

void SetLocalizedTextForTag(Label& text, const std::string& tag, const std::vector<SpecialTagReplacer>& replacers) {
  std::string value = LocalizationManager::Instance().GetLocalizedTextForTag(tag).value_or("");
  // Each record works on the result of the one before: "A" to "B" followed by "B" to "C" turns "A"
  // into "C".
  for (const auto& r : replacers) value = replaceAll(std::move(value), r.specialTag, r.replaceValue);
  text.text = std::move(value);
}

void SetLocalizedTextForTag(SceneObject& object, const std::string& tag, bool uppend) {
  if (Label* text = object.get<Label>()) SetLocalizedTextForTag(*text, tag, uppend);
}

void SetLocalizedTextForTag(SceneObject& object, const std::string& tag,
                            const std::vector<SpecialTagReplacer>& replacers) {
  if (Label* text = object.get<Label>()) SetLocalizedTextForTag(*text, tag, replacers);
}

void SetTag(Label& text, const std::string& tag) {
  if (LocalizedText* localized = text.object().get<LocalizedText>()) {
    // The stored tag is also what later language changes use. A blank tag leaves the shown text as
    // it was.
    localized->txtTag = tag;
    localized->SetLocalizedText();
  }
}

void SetTag(SceneObject& object, const std::string& tag) {
  if (Label* text = object.get<Label>()) SetTag(*text, tag);
}

void SetText(Label& text, const std::string& value) { text.text = value; }

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;  // nothing to look for; replacing "" would never end
  std::string out;
  size_t start = 0;
  // The search resumes after each hit and never rereads inserted text: replacing "aa" by "b" in
  // "aaa" gives "ba".
  for (size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, start)) {
    out.append(text, start, hit - start);
    out.append(to);
    start = hit + from.size();
  }
  out.append(text, start, std::string::npos);
  return out;
}

}  // namespace mg::LocalizationExtention
