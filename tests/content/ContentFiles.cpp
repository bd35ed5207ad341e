/*
 * Reads files and scans source folders for the content checks. The helpers for a single file or
 * text report failure as nullopt, while the source scan skips missing folders and counts an
 * unreadable file as empty.
 */
#include "ContentFiles.h"

#include <fstream>
#include <regex>
#include <sstream>

#include <utf8proc.h>

namespace content {

std::optional<std::string> readFile(const std::filesystem::path& file) {
  // Binary mode keeps every byte as stored, which offsets into font data rely on.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // An empty file inserts nothing and sets a fail flag on out, but str() still returns "", so
  // empty differs from unreadable.
  out << in.rdbuf();
  return out.str();
}

std::optional<std::vector<char32_t>> codePoints(const std::string& utf8) {
  std::vector<char32_t> out;
  auto* p = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(utf8.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    // A negative n is an error code. Stopping on zero as well keeps the loop from running forever.
    if (n <= 0) return std::nullopt;
    out.push_back(static_cast<char32_t>(cp));
    p += n;
    left -= n;
  }
  return out;
}

std::optional<std::filesystem::path> findAsset(const std::string& path, const std::vector<std::string>& extensions) {
  for (const auto& extension : extensions) {
    // The extension is appended as it stands, so it must include its dot; the first match in the
    // list's order wins.
    auto file = assets / (path + extension);
    if (std::filesystem::is_regular_file(file)) return file;
  }
  return std::nullopt;
}

std::set<std::string> tagsUsedInSources() {
  static const std::regex literal("\"(txt[A-Za-z0-9_]+)\"");
  std::set<std::string> tags;
  for (const char* folder : {"scene", "shell", "grid", "wordpuzzle", "economy", "localization", "audio", "services"}) {
    const auto root = sources / folder;
    if (!std::filesystem::is_directory(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const auto text = readFile(entry.path()).value_or("");
      // The iterator points into text, so text has to be a named variable that outlives the loop.
      for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it)
        tags.insert((*it)[1].str());
    }
  }
  return tags;
}

}  // namespace content
