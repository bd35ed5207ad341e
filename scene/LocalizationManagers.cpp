/*
 * Adds the localization manager and gives it a language list, read from the asset if possible and
 * otherwise taken from the built-in table.
 */
#include "engine/Log.h"
#include "localization/LanguageListReader.h"
#include "localization/LocalizationManager.h"
#include "scene/Windows.h"
#include "scene/designer/LocalizationValues.h"

namespace mg {

namespace {

// The list the game ships with, used when the asset is missing or damaged.
LocalizationInfo builtInLanguages(const AssetLibrary& assets) {
  LocalizationInfo info;
  for (const auto& entry : designer::kLanguages)
    info.LanguageList.push_back({entry.name, entry.code, assets.picture(entry.flag), entry.available});
  return info;
}

}  // namespace

void addLocalizationManagers(SceneContext& ctx) {
  auto& manager = ctx.managers.addChild("LocalizationManager").add<LocalizationManager>();
  std::optional<LocalizationInfo> list;
  // list stays empty both when the asset has no text and when the reader rejects it, so the single
  // check below covers both cases.
  if (auto json = ctx.assets.text(designer::kLanguageListAsset)) list = readLanguageList(*json, ctx.assets);
  if (!list) Log::warning("Language list asset unusable; using the built-in list");
  manager.localizationInfo = list ? std::move(*list) : builtInLanguages(ctx.assets);
}

}  // namespace mg
