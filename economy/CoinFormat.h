#pragma once
#include <string>
#include <string_view>

namespace mg {

// The coin counter's number format: the integer with thousands grouping and no decimals,
// a balance below 1 shown as "0". The group separator follows the device's language.
class CoinFormat {
 public:
  explicit CoinFormat(std::string groupSeparator = ",") : separator_(std::move(groupSeparator)) {}
  // The separator of the culture named by the platform's language ("German" -> ".").
  static CoinFormat forSystemLanguage(std::string_view languageName);

  std::string format(int value) const;
  // The number shown in `text`, read back by removing this format's separator; 0 when it
  // does not parse.
  int parse(std::string_view text) const;
  const std::string& groupSeparator() const { return separator_; }

 private:
  std::string separator_;
};

}  // namespace mg
