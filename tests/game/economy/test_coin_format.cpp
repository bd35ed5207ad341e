/*
 * Checks how coin amounts turn into text and back, with the grouping mark of each language.
 * Reading must undo formatting for amounts from 1 up; smaller ones all show as "0" and cannot be
 * recovered.
 */
#include <gtest/gtest.h>

#include <climits>

#include "economy/CoinFormat.h"

namespace mg {
namespace {

TEST(CoinFormatTest, FormatsWithGroupingAndZeroBelowOne) {
  const struct {
    int value;
    const char* shown;
  } cases[] = {{-7, "0"}, {0, "0"}, {1, "1"}, {999, "999"}, {1000, "1,000"}, {1250, "1,250"},
               {100000, "100,000"}, {1234567, "1,234,567"}, {INT_MAX, "2,147,483,647"}};
  const CoinFormat english;
  for (const auto& c : cases) EXPECT_EQ(english.format(c.value), c.shown) << c.value;
}

TEST(CoinFormatTest, ReadsBackWhatItShowsInEveryCulture) {
  for (const char* language : {"English", "German", "French", "Swedish", "Italian", "Spanish", "Unknown"}) {
    const CoinFormat f = CoinFormat::forSystemLanguage(language);
    for (int v : {1, 999, 1200, 1234567})
      EXPECT_EQ(f.parse(f.format(v)), v) << language << " " << f.format(v);
  }
  EXPECT_EQ(CoinFormat::forSystemLanguage("German").format(1250), "1.250");
  // The mark is a no-break space, not an ordinary one.
  EXPECT_EQ(CoinFormat::forSystemLanguage("Swedish").format(1250), "1\u00A0250");
}

TEST(CoinFormatTest, UnreadableTextCountsAsZero) {
  const CoinFormat f;
  // "1.200" fails because the default format groups with commas, and 99999999999 because it
  // exceeds the int maximum of 2147483647.
  for (const char* text : {"", "abc", "12a", "-40", "1.200", "99999999999"}) EXPECT_EQ(f.parse(text), 0) << text;
}

}  // namespace
}  // namespace mg
