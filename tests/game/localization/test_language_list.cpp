/*
 * Checks readLanguageList with hand-written JSON, then with the shipped list, which is read as
 * text through an AssetLibrary on the source assets and tied to its string files.
 */
#include "engine/AssetLibrary.h"
#include "localization/LanguageListReader.h"
#include "localization/TextCase.h"
#include "tests/game/GameFixture.h"

namespace mg {
namespace {

TEST(LanguageList, ReadsEntriesInOrderAndSkipsUnusableOnes) {
  AssetLibrary assets(MINDGRID_SOURCE_ASSETS);
  // Five elements go in and three come out: the one without a code and the bare 17 are dropped,
  // while the unavailable SV entry is kept, so indexes 0, 1 and 2 are DE, SV and EN.
  auto info = readLanguageList(R"({"LanguageList": [
      {"LanguageName": "Deutsch", "LangaugeCode": "DE", "imgFlag": "Pictures/Flags/DE", "isAvailable": true},
      {"LanguageName": "NoCode"},
      {"LanguageName": "Svenska", "LangaugeCode": "SV", "isAvailable": false},
      17,
      {"LanguageName": "English", "LangaugeCode": "EN"}]})",
                               assets);
  ASSERT_TRUE(info);
  ASSERT_EQ(info->LanguageList.size(), 3u);
  EXPECT_EQ(info->LanguageList[0].LangaugeCode, "DE");
  EXPECT_TRUE(info->LanguageList[0].imgFlag);
  EXPECT_FALSE(info->LanguageList[1].isAvailable);
  EXPECT_EQ(info->LanguageList[2].LanguageName, "English");
  EXPECT_TRUE(info->LanguageList[2].isAvailable);  // available unless it says otherwise
}

TEST(LanguageList, DamagedDocumentsGiveNone) {
  AssetLibrary assets(MINDGRID_SOURCE_ASSETS);
  // One name of the wrong type, the number 3, refuses the whole list, whereas an entry without a
  // code is only skipped.
  const char* damaged[] = {"", "{", "[]", R"({"LanguageList": {}})", R"({"LanguageList": [{"LanguageName": 3}]})",
                           R"({"Languages": []})"};
  for (const char* json : damaged) EXPECT_FALSE(readLanguageList(json, assets)) << json;
}

// The shipped asset gives the six languages, each in its own name, with a flag.
TEST(LanguageList, TheShippedListHasTheSixCodesWithFlags) {
  AssetLibrary assets(MINDGRID_SOURCE_ASSETS);
  auto json = assets.text("Localization/Languages");
  ASSERT_TRUE(json);
  auto info = readLanguageList(*json, assets);
  ASSERT_TRUE(info);
  std::vector<std::string> codes;
  for (const auto& lang : info->LanguageList) {
    codes.push_back(lang.LangaugeCode);
    EXPECT_TRUE(lang.imgFlag) << lang.LanguageName;
    // String files carry the code in lower case, so EN has to find strings-en.
    EXPECT_TRUE(assets.exists("Localization/Xmls/strings-" + toLowerAscii(lang.LangaugeCode))) << lang.LangaugeCode;
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"EN", "FR", "DE", "IT", "ES", "SV"}));
}

}  // namespace
}  // namespace mg
