#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace mg {

// A text with its colour tags taken out: the plain text (the same as Label::plainText)
// and, for each byte range of it, the colour it is drawn in.
struct RichText {
  struct Span {
    size_t begin;  // byte offsets into `plain`
    size_t end;
    Color color;
  };
  std::string plain;
  std::vector<Span> spans;  // cover `plain` without gaps, in order

  // Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, </color> (back to the colour before),
  // <b>, </b> (dropped). A malformed tag stays as text, like the label's plain text.
  static RichText parse(std::string_view text, Color base, bool rich = true);
  // The colour of the byte at `offset`.
  Color colorAt(size_t offset) const;
};

}  // namespace mg
