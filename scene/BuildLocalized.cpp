#include "scene/Build.h"

namespace mg::build {

// Until the localized-text widget exists, the tag stands in for its text.
void localize(Label& label, const std::string& tag) { label.text = tag; }

}  // namespace mg::build
