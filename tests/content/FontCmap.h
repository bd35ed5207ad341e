#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace content {

// The code points a TrueType/OpenType font maps to a glyph, read from its 'cmap' table
// (formats 4 and 12). nullopt when the data is not a font or has no usable cmap.
std::optional<std::set<char32_t>> fontCodePoints(const std::string& fontData);

}  // namespace content
