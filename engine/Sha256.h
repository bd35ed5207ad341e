#pragma once
#include <string>
#include <string_view>

namespace mg {

// The SHA-256 digest of `data`, as 64 lowercase hex digits.
std::string sha256Hex(std::string_view data);

}  // namespace mg
