#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mg::app {

// Where the program keeps the player's data and finds its content.
struct AppPaths {
  // $XDG_DATA_HOME/mindgrid when XDG_DATA_HOME is an absolute path, else
  // $HOME/.local/share/mindgrid; empty when neither can be told.
  static std::filesystem::path defaultDataDir(const char* xdgDataHome, const char* home);
  static std::filesystem::path defaultDataDir();
  // The folder holding the running program.
  static std::filesystem::path programDir();
  // The places searched for the assets, in order: next to the program, the install
  // prefix's share/mindgrid beside it, the configured install folder, the source tree.
  static std::vector<std::filesystem::path> assetCandidates(const std::filesystem::path& programDir);
  // The requested folder when it exists, else the first candidate that exists;
  // nullopt when there is none.
  static std::optional<std::filesystem::path> findAssets(const std::filesystem::path& requested,
                                                         const std::vector<std::filesystem::path>& candidates);
};

}  // namespace mg::app
