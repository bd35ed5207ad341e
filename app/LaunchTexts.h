#pragma once
#include <filesystem>
#include <string>

namespace mg::app {

// Texts the front end shows before the game's scene exists (the save in use, the save not
// loadable), from the string table of the system language, else English, else `fallback`.
std::string launchText(const std::filesystem::path& assetsDir, const std::string& systemLanguage, const char* tag,
                       const std::string& fallback);

}  // namespace mg::app
