#pragma once

#include <memory>

#include "driver/FrontEnd.h"
#include "engine/MemoryStore.h"

namespace mg::app {

// A front end on the source assets with a fixed seed, at a portrait phone's size.
inline std::unique_ptr<FrontEnd> phoneFrontEnd(Platform& platform, int seed = 42) {
  FrontEnd::Options o;
  o.seed = seed;
  o.assets = MINDGRID_SOURCE_ASSETS;
  auto core = std::make_unique<FrontEnd>(platform, o);
  core->setScreen(1080, 1920);
  return core;
}

// A save past the first launch: English chosen and the first day's bonus seen.
inline std::unique_ptr<MemoryStore> returningEnglishSave() {
  auto s = std::make_unique<MemoryStore>();
  s->setInt("SelectLanguage", 1);
  s->setInt("DailyBonusFirstOpen", 1);
  s->setString("currentLangCode", "EN");
  return s;
}

}  // namespace mg::app
