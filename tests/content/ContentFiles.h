#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "scene/designer/ShellValues.h"

// Shared helpers of the content checks: where the assets are, how to read them.
namespace content {

inline const std::filesystem::path assets{MINDGRID_ASSETS_DIR};
inline const std::filesystem::path sources{MINDGRID_SOURCE_DIR};

// The languages a player can pick, and the size of the letter tray.
inline const std::vector<std::string> languageCodes{"EN", "FR", "DE", "IT", "ES", "SV"};
// The episode count and size the game is built with.
constexpr int totalEpisodes = mg::designer::shell::totalEpisodes;
constexpr int levelsPerEpisode = mg::designer::shell::levelsPerEpisode;
constexpr int traySize = 14;

std::optional<std::string> readFile(const std::filesystem::path& file);
// Code points of a UTF-8 text; nullopt when the text is not valid UTF-8.
std::optional<std::vector<char32_t>> codePoints(const std::string& utf8);
// The asset a resource path (no extension) names, trying the engine's extensions.
std::optional<std::filesystem::path> findAsset(const std::string& path, const std::vector<std::string>& extensions);
// Every string literal of the form "txt..." in the game's source folders.
std::set<std::string> tagsUsedInSources();

}  // namespace content
