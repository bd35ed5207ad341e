/*
 * Works out which characters a font maps to a glyph by reading the cmap table from its raw bytes.
 * fontCodePoints() finds the table in the font's directory, then passes its Unicode subtables of
 * format 4 or 12 to their readers, which add to one shared set. Numbers are read through Reader,
 * so a truncated font makes a read fail instead of running past the data.
 */
#include "FontCmap.h"

namespace content {
namespace {

// Big-endian reads that fail (nullopt) instead of running past the end of the data.
struct Reader {
  const std::string& data;
  std::optional<uint32_t> u16(size_t at) const {
    if (at + 2 > data.size()) return std::nullopt;
    // The cast to uint8_t matters where char is signed: byte 0xE9 would otherwise widen to a
    // negative number.
    return (uint32_t(uint8_t(data[at])) << 8) | uint8_t(data[at + 1]);
  }
  std::optional<uint32_t> u32(size_t at) const {
    auto hi = u16(at), lo = u16(at + 2);
    if (!hi || !lo) return std::nullopt;
    return (*hi << 16) | *lo;
  }
};

bool readFormat4(const Reader& r, size_t at, std::set<char32_t>& out) {
  auto segX2 = r.u16(at + 6);
  if (!segX2) return false;
  // The stored count is doubled, so it is each array's length in bytes; the extra 2 skips padding
  // after the ends. With 8 (four segments) the arrays start at 14, 24, 32 and 40.
  const size_t ends = at + 14, starts = ends + *segX2 + 2, deltas = starts + *segX2, offsets = deltas + *segX2;
  for (size_t i = 0; i < *segX2 / 2; ++i) {
    auto end = r.u16(ends + 2 * i), start = r.u16(starts + 2 * i), delta = r.u16(deltas + 2 * i),
         offset = r.u16(offsets + 2 * i);
    if (!end || !start || !delta || !offset) return false;
    // 0xFFFF marks the closing segment and is not a character.
    for (uint32_t c = *start; c <= *end && c != 0xFFFF; ++c) {
      uint32_t glyph;
      if (*offset == 0) {
        // The delta wraps at 16 bits: 0x41 + 0xFFE3 = 0x10024, which gives glyph 0x24.
        glyph = (c + *delta) & 0xFFFF;
      } else {
        // The offset counts in bytes from its own entry in the array, not from the start of the
        // subtable.
        auto g = r.u16(offsets + 2 * i + *offset + 2 * (c - *start));
        if (!g) return false;
        glyph = *g == 0 ? 0 : (*g + *delta) & 0xFFFF;
      }
      // Glyph 0 stands for a missing character, so it is not counted as covered.
      if (glyph != 0) out.insert(char32_t(c));
    }
  }
  return true;
}

bool readFormat12(const Reader& r, size_t at, std::set<char32_t>& out) {
  auto groups = r.u32(at + 12);
  if (!groups) return false;
  for (uint32_t i = 0; i < *groups; ++i) {
    auto start = r.u32(at + 16 + 12 * i), end = r.u32(at + 20 + 12 * i), glyph = r.u32(at + 24 + 12 * i);
    // The upper limit is the last Unicode code point, which also bounds the loop below when the
    // data is damaged.
    if (!start || !end || !glyph || *end < *start || *end > 0x10FFFF) return false;
    for (uint32_t c = *start; c <= *end; ++c)
      if (*glyph + (c - *start) != 0) out.insert(char32_t(c));
  }
  return true;
}

}  // namespace

std::optional<std::set<char32_t>> fontCodePoints(const std::string& fontData) {
  const Reader r{fontData};
  auto tables = r.u16(4);
  if (!tables) return std::nullopt;
  std::optional<size_t> cmap;
  for (uint32_t i = 0; i < *tables; ++i) {
    // Directory records are 16 bytes each after a 12-byte header. The check comes first because
    // compare() throws when its position is past the end.
    if (12 + 16 * size_t(i) + 16 > fontData.size()) return std::nullopt;
    if (fontData.compare(12 + 16 * i, 4, "cmap") == 0) {
      if (auto offset = r.u32(12 + 16 * i + 8)) cmap = *offset;
    }
  }
  if (!cmap) return std::nullopt;
  auto subtables = r.u16(*cmap + 2);
  if (!subtables) return std::nullopt;
  std::set<char32_t> out;
  bool found = false;
  for (uint32_t i = 0; i < *subtables; ++i) {
    auto platform = r.u16(*cmap + 4 + 8 * i), encoding = r.u16(*cmap + 6 + 8 * i), offset = r.u32(*cmap + 8 + 8 * i);
    if (!platform || !encoding || !offset) return std::nullopt;
    // Platform 0 is Unicode; platform 3 is Windows, where encodings 1 and 10 are Unicode.
    const bool unicode = *platform == 0 || (*platform == 3 && (*encoding == 1 || *encoding == 10));
    if (!unicode) continue;
    // Subtable offsets count from the start of cmap, not of the file.
    const size_t at = *cmap + *offset;
    auto format = r.u16(at);
    if (!format) return std::nullopt;
    if (*format == 4 && readFormat4(r, at, out)) found = true;
    if (*format == 12 && readFormat12(r, at, out)) found = true;
  }
  // With no subtable read, the coverage is unknown, which is not the same as an empty set.
  if (!found) return std::nullopt;
  return out;
}

}  // namespace content
