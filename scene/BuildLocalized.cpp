#include "localization/LocalizedText.h"
#include "scene/Build.h"

namespace mg::build {

// The label fills itself when switched on; until then it is blank rather than showing
// the tag. Upper case by default, as the localized widgets show texts.
void localize(Label& label, const std::string& tag) {
  label.text.clear();
  auto& localized = label.object().add<LocalizedText>();
  localized.txtTag = tag;
}

}  // namespace mg::build
