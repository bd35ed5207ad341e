#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mg::app {

// The command line of `mindgrid`, for the window and for the headless driver.
struct AppOptions {
  enum class Ads { Development, Simulated };

  bool headless = false;
  std::filesystem::path script;          // headless: commands from this file instead of stdin
  std::optional<int64_t> nowLocalTicks;  // headless: the device clock at start, local time
  std::filesystem::path dataDir;         // empty: the default data folder
  std::filesystem::path assets;          // empty: searched (see AppPaths)
  std::filesystem::path exportFile;      // write the progress file there and end
  std::filesystem::path importFile;      // offer this progress file to load once the game runs
  int windowWidth = 0;                   // 0: chosen from the display
  int windowHeight = 0;
  bool fullscreen = false;
  Ads ads = Ads::Development;
  bool analytics = true;
  bool showRedraw = false;               // outline the areas each frame redraws
  std::string systemLanguage;            // empty: from the environment
  std::optional<uint64_t> seed;
  bool help = false;
  bool version = false;

  struct Parsed;
  static Parsed parse(const std::vector<std::string>& args);
  static std::string usage();
};

struct AppOptions::Parsed {
  AppOptions options;
  std::string error;  // empty when the command line was understood
};

}  // namespace mg::app
