#pragma once
#include <filesystem>

#include "app/AppOptions.h"
#include "driver/OutsideServices.h"

namespace mg::app {

// The outside services of the game on a desktop: ads as the options say, analytics as
// JSON lines in the data folder (unless switched off) and push messages dropped into
// <data>/push; without a data folder there are neither.
ServiceChoice desktopServices(const AppOptions& options, const std::filesystem::path& dataDir);

}  // namespace mg::app
