// Moving progress by file: what is written comes back whole, and a file that is damaged,
// foreign, too large or out of range is refused with its reason and changes nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/CalendarTime.h"
#include "engine/FakePlatform.h"
#include "engine/MemoryStore.h"
#include "engine/Sha256.h"
#include "scene/ProgressFile.h"

namespace mg {
namespace {

using json = nlohmann::json;
using Entries = std::vector<KeyValueStore::Entry>;

// Order counts as well as content: two saves are equal only if entries() lists the same keys in
// the same sequence.
bool same(const Entries& a, const Entries& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].key != b[i].key || a[i].isInt != b[i].isInt || a[i].intValue != b[i].intValue ||
        a[i].stringValue != b[i].stringValue)
      return false;
  return true;
}

// Each test starts with `from` holding a full save and `to` empty, so whatever `to` holds later
// was put there by the test or by the code under test.
class ProgressFile : public ::testing::Test {
 protected:
  ProgressFile() {
    // 31 days of January, 29 of February and 4 of March make 64, so sessionOfDay_2024_64 below is
    // today's counter and sessionOfDay_2024_12 an old one.
    platform.setClockLocal(*parseIso("2024-03-04T10:00:00"));  // day 64 of 2024
    Platform::setCurrent(&platform);
    // A player's save: coins, word positions in two languages, grid ladders, the bonus,
    // statistics, settings; today's and an old day's session counter; a key of no progress.
    from.setInt("coinBalance", 1234);
    from.setInt("currentEpisode_EN", 3);
    from.setInt("currentLevel_EN", 7);
    from.setInt("currentEpisode_FR", 1);
    from.setInt("currentLevel_FR", 12);
    from.setString("wordHints_EN", R"({"episode":3,"level":7,"tray":"ABC","hints":[]})");
    from.setInt("Squares", 5);
    from.setInt("ST-Numberal", 2);
    from.setInt("HowToSeen-Fifteen", 1);
    from.setInt("DailyBonusDay", 4);
    from.setString("DailyBonusDayComplitedDate", "638449560000000000");
    from.setString("statsTotals", R"({"daysPlayed":9,"coinsEarned":70})");
    from.setString("statsDays", R"({"day":45000,"wins":[1,0,2]})");
    from.setInt("isSoundEnabled", 0);
    from.setString("currentLangCode", "FR");
    from.setInt("sessionCount", 31);
    from.setInt("sessionOfDay_2024_64", 2);
    from.setInt("sessionOfDay_2024_12", 5);
    from.setString("someoneElsesKey", "x");
  }
  // The current platform is a global pointer to a member of this fixture; left set, it would
  // dangle once the test object is gone.
  ~ProgressFile() override { Platform::setCurrent(nullptr); }

  // A file of these entries, with a checksum that matches.
  static std::string fileOf(const json& entries, int version = progress::kVersion) {
    // The sum covers the compact dump of the body alone. A file built here therefore passes the
    // checksum whatever its entries or version, and is refused for those instead.
    const json body{{"entries", entries}};
    return json{{"format", progress::kFormat}, {"version", version}, {"sha256", sha256Hex(body.dump())}, {"body", body}}
        .dump();
  }

  FakePlatform platform;
  MemoryStore from, to;
};

// SHA-256 pads with one byte and an eight-byte length, in blocks of 64: 56 + 1 + 8 = 65 needs a
// second block, and 1000 bytes fill 15 blocks and end in a 16th.
TEST(Sha256, KnownDigests) {
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(sha256Hex(std::string(56, 'a')).substr(0, 8), "b35439a4");  // the length spills into a second block
  EXPECT_EQ(sha256Hex(std::string(1000, 'x')), "44f8354494a5ba03ba1792a8d3e9c534c47a9181980fde7a3f44b06ef2ae7c7f");
}

// Every value of progress arrives as it was; the old day's counter and the foreign key
// stay behind; the save replaced is the backup, and undo brings it back exactly.
TEST_F(ProgressFile, ARoundTripKeepsEveryValueAndUndoBringsTheOldSaveBack) {
  to.setInt("coinBalance", 5);
  to.setInt("currentLevel_EN", 2);
  to.setString("someoneElsesKey", "mine");
  const Entries before = to.entries();

  const progress::Checked file = progress::read(progress::write(from));
  ASSERT_TRUE(file.ok) << file.detail;
  // 3 and 7 are the EN position, although the save's current language is FR, which stands at 1 and
  // 12; 9 is daysPlayed from statsTotals.
  EXPECT_EQ(file.summary, (progress::Summary{1234, 3, 7, 9}));
  // `to` has no episode and no statistics: a missing episode counts as 1 and missing days as 0.
  EXPECT_EQ(progress::summarize(to), (progress::Summary{5, 1, 2, 0}));
  progress::replace(to, file);

  Entries expected = from.entries();
  std::erase_if(expected, [](const auto& e) { return e.key == "sessionOfDay_2024_12" || e.key == "someoneElsesKey"; });
  Entries now = to.entries();
  ASSERT_TRUE(progress::hasBackup(to));
  // The backup is an entry of the store like the others, so it is taken out before comparing.
  std::erase_if(now, [](const auto& e) { return e.key == progress::kBackupKey; });
  // `to` had a someoneElsesKey of its own and `expected` has none, so replacing clears the old
  // save completely instead of merging into it.
  EXPECT_TRUE(same(now, expected));

  ASSERT_TRUE(progress::undo(to));
  EXPECT_TRUE(same(to.entries(), before));
  // Undo uses the backup up, so it goes back one step only.
  EXPECT_FALSE(progress::hasBackup(to));
}

TEST_F(ProgressFile, AHostileFileIsRefusedWithItsReasonAndChangesNothing) {
  const std::string good = progress::write(from);
  std::string wrongSum = good;
  // Four digits for four keep the text well-formed, so only the checksum can give the change away.
  // If "1234" were not found, replace() would throw.
  wrongSum.replace(wrongSum.find("1234"), 4, "9999");
  // The brackets balance, and 200,000 characters are expected to be refused as damaged, not as too
  // large.
  std::string deep(100000, '[');
  deep += std::string(100000, ']');
  // `why` is the text tag expected in whyTag. Among the cases, 5,000,000,000 does not fit a 32-bit
  // int: narrowed before the range check it would become 705,032,704, a positive number that a
  // check for negative coins lets through.
  struct Case {
    const char* name;
    std::string text;
    const char* why;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2), "txtProgressDamaged"},
      {"empty", "", "txtProgressDamaged"},
      {"wrong checksum", wrongSum, "txtProgressDamaged"},
      {"100 MB", std::string(100u << 20, ' '), "txtProgressTooLarge"},
      {"deep nesting", deep, "txtProgressDamaged"},
      {"deep inside the body", fileOf({{"statsTotals", json::parse("[[[[[[[[1]]]]]]]]")}}), "txtProgressDamaged"},
      {"negative coins", fileOf({{"coinBalance", -5}}), "txtProgressBadValue"},
      {"coins beyond any wallet", fileOf({{"coinBalance", 5'000'000'000LL}}), "txtProgressBadValue"},
      {"a level zero", fileOf({{"currentLevel_EN", 0}}), "txtProgressBadValue"},
      {"a number as text", fileOf({{"coinBalance", "100"}}), "txtProgressBadValue"},
      {"a fraction", fileOf({{"coinBalance", 1.5}}), "txtProgressBadValue"},
      {"unknown version", fileOf({{"coinBalance", 5}}, 2), "txtProgressForeign"},
      {"unknown key", fileOf({{"coinBalance", 5}, {"adminMode", 1}}), "txtProgressForeign"},
      {"a key's odd language", fileOf({{"currentLevel_../x", 3}}), "txtProgressForeign"},
      {"another format", R"({"format":"other","version":1})", "txtProgressForeign"},
      {"not an object", "[1,2,3]", "txtProgressDamaged"},
      {"too many entries", [] {
         json e = json::object();
         // The keys have the shape of a real session counter and a harmless value, so the count is
         // what gets refused, even though numbers such as 4999 are no day of a year.
         for (int i = 0; i < 5000; ++i) e["sessionOfDay_2024_" + std::to_string(i)] = 1;
         return fileOf(e);
       }(), "txtProgressTooLarge"},
  };
  const Entries before = to.entries();
  for (const Case& c : cases) {
    const progress::Checked file = progress::read(c.text);
    EXPECT_FALSE(file.ok) << c.name;
    EXPECT_EQ(file.whyTag, c.why) << c.name << ": " << file.detail;
    EXPECT_FALSE(file.detail.empty()) << c.name;
    // The refused result is passed on deliberately: replace() itself must do nothing when ok is
    // false, not even store a backup.
    progress::replace(to, file);
    EXPECT_TRUE(same(to.entries(), before)) << c.name;
  }
}

}  // namespace
}  // namespace mg
