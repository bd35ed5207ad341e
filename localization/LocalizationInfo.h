#pragma once
#include <vector>

#include "localization/Langauge.h"

namespace mg {

// The language list set by the designers; its order is the order of the picker's buttons.
struct LocalizationInfo {
  std::vector<Langauge> LanguageList;
};

}  // namespace mg
