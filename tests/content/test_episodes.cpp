// Every episode the game can open: numbering, pictures and an answer per language that
// fits the letter tray.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <utf8proc.h>

#include "ContentFiles.h"

namespace content {
namespace {

using nlohmann::json;

// A missing file gives JSON null and malformed text gives a discarded value instead of an
// exception. Neither is an object, so one is_object() check by the caller covers both.
json loadEpisode(int n) {
  const auto text = readFile(assets / "Levels" / ("Episode-" + std::to_string(n) + ".json"));
  if (!text) return nullptr;
  return json::parse(*text, nullptr, false);
}

// Why an answer cannot be dealt to the tray, or empty when it can.
std::string answerFault(const std::string& answer) {
  // Length is counted in code points, not bytes: ÉCUREUIL is 8 letters in 9 bytes. A separate
  // combining accent would count as its own code point and be refused below as a non-letter.
  const auto cps = codePoints(answer);
  if (!cps) return "is not valid UTF-8";
  if (cps->empty() || cps->size() > size_t(traySize)) return "has " + std::to_string(cps->size()) + " letters";
  for (char32_t c : *cps) {
    if (c == U'ß') return "contains ß, which has no single capital";
    const auto category = utf8proc_category(utf8proc_int32_t(c));
    // The letter categories LU, LL, LT, LM and LO are consecutive in utf8proc's enum, so a range
    // test covers them; spaces, hyphens, apostrophes and digits fall outside.
    if (category < UTF8PROC_CATEGORY_LU || category > UTF8PROC_CATEGORY_LO) return "contains a non-letter";
    // Letters must survive the tray's upper-casing as one letter each.
    if (utf8proc_toupper(utf8proc_int32_t(c)) == utf8proc_int32_t(c) && category == UTF8PROC_CATEGORY_LL)
      return "has a letter without a capital";
  }
  return {};
}

TEST(ContentAnswerRule, RejectsWhatTheTrayCannotHold) {
  // The two alphabet runs sit on the tray's limit: 14 letters pass and 15 fail. The last entry is
  // a lone UTF-8 lead byte, which fails before any letter is counted.
  const std::vector<std::pair<std::string, bool>> cases{
      {"SUN", true},        {"Ö", true},           {"ÉCUREUIL", true},      {"PIÑA", true},
      {"", false},          {"FUSS BALL", false},  {"FUßBALL", false},      {"ARC-EN-CIEL", false},
      {"L'OURS", false},    {"ABCDEFGHIJKLMNO", false}, {"ABCDEFGHIJKLMN", true}, {"R2D2", false},
      {"\xC3", false}};
  for (const auto& [answer, ok] : cases) EXPECT_EQ(answerFault(answer).empty(), ok) << answer;
}

// The parameter is the episode number, so each episode passes or fails as a test of its own.
class EpisodeContent : public ::testing::TestWithParam<int> {};

TEST_P(EpisodeContent, HasEveryLevelWithPicturesAndAnswers) {
  const int n = GetParam();
  const json episode = loadEpisode(n);
  ASSERT_TRUE(episode.is_object()) << "Levels/Episode-" << n << " is missing or not valid JSON";
  EXPECT_EQ(episode.value("episodeNumber", -1), n);
  ASSERT_TRUE(episode.contains("allLevels") && episode["allLevels"].is_array());

  std::set<std::string> numbers;
  for (const auto& level : episode["allLevels"]) {
    ASSERT_TRUE(level.contains("levelNumber") && level["levelNumber"].is_string()) << level.dump();
    const std::string number = level["levelNumber"];
    SCOPED_TRACE("episode " + std::to_string(n) + " level " + number);
    EXPECT_TRUE(numbers.insert(number).second) << "level number used twice";

    ASSERT_TRUE(level.contains("allPictures") && level["allPictures"].is_array());
    EXPECT_EQ(level["allPictures"].size(), 4u);
    std::set<std::string> pictures;
    for (const auto& picture : level["allPictures"]) {
      ASSERT_TRUE(picture.is_string());
      pictures.insert(picture.get<std::string>());
      EXPECT_TRUE(findAsset(picture, {".png", ".jpg"})) << "missing picture " << picture;
    }
    // The set folds repeated names, so four entries with one repeated pass the size check above
    // but leave only 3 here.
    EXPECT_EQ(pictures.size(), 4u) << "the four pictures are not distinct";

    ASSERT_TRUE(level.contains("localizedAnswers") && level["localizedAnswers"].is_array());
    for (const auto& code : languageCodes) {
      const auto& answers = level["localizedAnswers"];
      auto it = std::find_if(answers.begin(), answers.end(),
                             [&](const json& a) { return a.value("languageCode", "") == code; });
      // Stops before the iterator is dereferenced, as it would be the end of the list.
      ASSERT_NE(it, answers.end()) << "no answer for " << code;
      const std::string answer = it->value("answer", "");
      EXPECT_EQ(answerFault(answer), "") << code << " answer " << answer;
    }
  }
  // Level numbers are strings in the files, so they are compared as strings. Equal sets mean no
  // gap and no extra level, in whatever order the file lists them.
  std::set<std::string> expected;
  for (int i = 1; i <= levelsPerEpisode; ++i) expected.insert(std::to_string(i));
  EXPECT_EQ(numbers, expected);
}

// Range leaves out its end, hence the + 1 to reach the last episode.
INSTANTIATE_TEST_SUITE_P(AllEpisodes, EpisodeContent, ::testing::Range(1, totalEpisodes + 1));

// The game opens episodes 1 to totalEpisodes; a file past them would be content nobody plays.
TEST(ContentEpisodes, NoEpisodeFileBeyondTheLast) {
  // The whole folder listing is compared, so a missing episode or a stray file of another name
  // fails too.
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(assets / "Levels")) files.insert(entry.path().filename());
  std::set<std::string> expected;
  for (int n = 1; n <= totalEpisodes; ++n) expected.insert("Episode-" + std::to_string(n) + ".json");
  EXPECT_EQ(files, expected);
}

}  // namespace
}  // namespace content
