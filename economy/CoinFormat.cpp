#include "economy/CoinFormat.h"

#include <charconv>


namespace mg {

CoinFormat CoinFormat::forSystemLanguage(std::string_view languageName) {
  if (languageName == "German" || languageName == "Italian" || languageName == "Spanish") return CoinFormat(".");
  // French groups with a narrow no-break space, which the game's font lacks: the plain
  // no-break space keeps the digits together and draws.
  if (languageName == "French") return CoinFormat("\u00A0");
  if (languageName == "Swedish") return CoinFormat("\u00A0");  // no-break space
  return CoinFormat(",");
}

std::string CoinFormat::format(int value) const {
  if (value < 1) return "0";
  const std::string digits = std::to_string(value);
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // For 1234567, n is 7, so separators go before i = 1 and i = 4: 1,234,567. The i > 0 test
    // keeps 123456 from starting with one.
    if (i > 0 && (n - i) % 3 == 0) out += separator_;
    out += digits[i];
  }
  return out;
}

int CoinFormat::parse(std::string_view text) const {
  std::string digits;
  digits.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // A separator may span several bytes, so it is matched and skipped whole.
    if (!separator_.empty() && text.substr(i, separator_.size()) == separator_) {
      i += separator_.size();
      continue;
    }
    digits += text[i++];
  }
  int value = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  // Trailing characters, as in "12x", and overflow also give 0.
  if (ec != std::errc() || ptr != end || digits.empty() || value < 0) return 0;
  return value;
}

}  // namespace mg
