/*
 * Works out from the environment and the file system where the save folder and the assets lie,
 * keeping no state of its own.
 */
#include "app/AppPaths.h"

#include <cstdlib>

namespace mg::app {

namespace fs = std::filesystem;

fs::path AppPaths::defaultDataDir(const char* xdg, const char* home) {
  // The base-directory rules ignore relative paths.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "mindgrid";
  if (home && *home) return fs::path(home) / ".local" / "share" / "mindgrid";
  return {};
}

fs::path AppPaths::defaultDataDir() { return defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

fs::path AppPaths::programDir() {
  std::error_code ec;
  // On Linux this link names the running executable; the working directory is only the fallback
  // when it cannot be read.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec) : exe.parent_path();
}

std::vector<fs::path> AppPaths::assetCandidates(const fs::path& programDir) {
  // For a program in /usr/bin the second entry is /usr/share/mindgrid.
  std::vector<fs::path> out{programDir / "assets", programDir.parent_path() / "share" / "mindgrid"};
#ifdef MINDGRID_INSTALL_DATADIR
  out.emplace_back(MINDGRID_INSTALL_DATADIR);
#endif
#ifdef MINDGRID_SOURCE_ASSETS
  out.emplace_back(MINDGRID_SOURCE_ASSETS);
#endif
  return out;
}

std::optional<fs::path> AppPaths::findAssets(const fs::path& requested, const std::vector<fs::path>& candidates) {
  std::error_code ec;
  if (!requested.empty()) {
    if (fs::is_directory(requested, ec)) return fs::absolute(requested, ec);
    // A requested folder that does not exist ends the search, so a mistyped name is not hidden by
    // a default folder.
    return std::nullopt;
  }
  for (const auto& c : candidates)
    if (fs::is_directory(c, ec)) return c;
  return std::nullopt;
}

}  // namespace mg::app
