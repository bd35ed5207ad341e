#pragma once
#include <string>

#include "engine/AssetLibrary.h"

namespace mg {

// One entry of the language list: what the picker shows and the code it selects.
struct Langauge {
  std::string LanguageName;  // shown on the button as stored; also names it "btn-" + name
  std::string LangaugeCode;  // upper-case code handed to SetLanguage, e.g. "EN"
  PictureRef imgFlag;
  bool isAvailable = true;   // only available languages get a button
};

}  // namespace mg
