#include "localization/LocalizationManager.h"
#include "scene/Build.h"
#include "scene/Windows.h"
#include "scene/designer/LocalizationValues.h"

namespace mg {

void addLocalizationManagers(SceneContext& ctx) {
  auto& manager = ctx.managers.addChild("LocalizationManager").add<LocalizationManager>();
  for (const auto& entry : designer::kLanguages) {
    Langauge lang;
    lang.LanguageName = entry.name;
    lang.LangaugeCode = entry.code;
    lang.imgFlag = ctx.assets.picture(entry.flag);  // a missing flag is logged; the button shows none
    lang.isAvailable = entry.available;
    manager.localizationInfo.LanguageList.push_back(std::move(lang));
  }
}

}  // namespace mg
