/*
 * Drives LocalizationManager through files written to the scene's temporary assets folder. Tests
 * write the string tables, and where needed a system language or stored code, before start(),
 * because the manager picks and loads its table while starting. After that they look up tags or
 * call SetLanguage and InitLanguageXML, and compare the texts, the stored code and the
 * announcements heard. The aliases all name one fixture class, so every test gets a fresh store,
 * platform and folder.
 */
#include "tests/game/localization/LocalizationScene.h"

namespace mg {
namespace {

using LocalizationLookup = LocalizationScene;

// Lookups walk every `string` below the root in document order; the first name that
// matches exactly wins, and its text comes back as stored after XML decoding.
TEST_F(LocalizationLookup, FindsTheFirstExactMatchAnywhereBelowTheRoot) {
  // The first txtNoText has no text attribute and still ends the search, so the later one with the
  // text "after" is not reached and the lookup comes back empty.
  writeStrings("en",
               "  <string name=\"txtPlay\" text=\"Play\"/>\n"
               "  <string name=\"txtPlay\" text=\"Second\"/>\n"
               "  <group><deeper><string name=\"txtNested\" text=\"Found\"/></deeper></group>\n"
               "  <string name=\"txtLevel\" text=\"Level\"/>\n"
               "  <string name=\"txtlevel\" text=\"lower\"/>\n"
               "  <string name=\"txtSpaces\" text=\"  a &amp; b  \">ignored content</string>\n"
               "  <string name=\"txtNoText\"/>\n"
               "  <string name=\"txtNoText\" text=\"after\"/>\n"
               "  <string text=\"nameless\"/>\n");
  start();
  const std::pair<std::string, std::string> cases[] = {
      {"txtPlay", "Play"},        {"txtNested", "Found"},    {"txtLevel", "Level"},
      {"txtlevel", "lower"},      {"txtSpaces", "  a & b  "}, {"txtNoText", "<none>"},
      {"txtMissing", "<none>"},   {"", "<none>"},           {"TXTPLAY", "<none>"},
  };
  for (const auto& [tag, expected] : cases) EXPECT_EQ(text(tag), expected) << "tag \"" << tag << "\"";
}

// The XML is well formed, so only the name of the root element, Strings, keeps txtPlay from being
// found.
TEST_F(LocalizationLookup, ATableWhoseRootIsNotResourcesYieldsNothing) {
  write("Localization/Xmls/strings-en.xml", "<Strings><string name=\"txtPlay\" text=\"Play\"/></Strings>");
  start();
  EXPECT_EQ(text("txtPlay"), "<none>");
}

// A damaged file of a language is reported and the English table used instead; with the
// English file damaged too there is no table and every lookup is empty, without a crash.
TEST_F(LocalizationLookup, DamagedFilesFallBackToEnglishOrToNoTable) {
  const char* damaged[] = {
      "<Resources><string name=\"txtPlay\" text=\"Spielen\"/>",  // cut off before the end
      "<Resources><string name=\"txtPlay\" text=\"Spielen/></Resources>",
      "",
      "\xff\xfe garbage",
  };
  writeStrings("en", "<string name=\"txtPlay\" text=\"Play\"/>");
  LocalizationManager& m = start();
  for (const char* body : damaged) {
    SCOPED_TRACE(body);
    // Messages from earlier bodies are dropped, so the check below proves that this body was
    // reported.
    problems.clear();
    write("Localization/Xmls/strings-de.xml", body);
    // Each pass ends with the English file damaged, so it has to be made good again before the
    // next fallback is tried.
    writeStrings("en", "<string name=\"txtPlay\" text=\"Play\"/>");
    std::unique_ptr<pugi::xml_document> doc;
    // The result is true for the English substitute too, so it is the text Play that shows which
    // file was read.
    ASSERT_TRUE(m.InitLanguageXML("DE", doc));
    EXPECT_EQ(doc->document_element().child("string").attribute("text").as_string(), std::string("Play"));
    EXPECT_FALSE(problems.empty());

    // The same body now spoils English as well; when the call fails, the caller's pointer has to
    // stay null.
    write("Localization/Xmls/strings-en.xml", body);
    std::unique_ptr<pugi::xml_document> none;
    EXPECT_FALSE(m.InitLanguageXML("DE", none));
    EXPECT_EQ(none, nullptr);
  }
}

// Here the failure comes during startup: the manager must still be created and answer lookups,
// with the problem left in the log.
TEST_F(LocalizationLookup, NoUsableTableAtCreationLeavesEveryLookupEmpty) {
  write("Localization/Xmls/strings-en.xml", "<Resources><string name=\"txtPlay\"");
  start();
  EXPECT_EQ(text("txtPlay"), "<none>");
  EXPECT_FALSE(problems.empty());
}

using LocalizationStart = LocalizationScene;

TEST_F(LocalizationStart, SystemLanguageNamesMapToTheSixCodes) {
  // Names match exactly, case included: French gives FR, but french falls to EN like the
  // unsupported names and the empty one. SwissGerman shares DE with German.
  const std::pair<const char*, const char*> cases[] = {
      {"English", "EN"},   {"French", "FR"},   {"German", "DE"},         {"Italian", "IT"},
      {"Spanish", "ES"},   {"Swedish", "SV"},  {"SwissGerman", "DE"},    {"Portuguese", "EN"},
      {"ChineseSimplified", "EN"}, {"french", "EN"}, {"Unknown", "EN"},  {"", "EN"},
  };
  writeStrings("en", "");
  LocalizationManager& m = start();
  for (const auto& [name, code] : cases) {
    // The platform is asked at each call, so one manager serves all the cases without a restart.
    platform.language = name;
    EXPECT_EQ(m.GetSystemLanguageCode(), code) << name;
  }
}

TEST_F(LocalizationStart, FirstRunTakesTheSystemLanguageWithoutStoringIt) {
  writeStrings("en", "<string name=\"txtPlay\" text=\"Play\"/>");
  writeStrings("de", "<string name=\"txtPlay\" text=\"Spielen\"/>");
  platform.language = "German";
  int raised = 0;
  // Linked before start() so that an announcement made during startup would be counted.
  EventLink link(LocalizationManager::OnLanguageChangedEvent, [&](const std::string&) { ++raised; });
  LocalizationManager& m = start();
  EXPECT_EQ(m.currentLangCode, "DE");
  EXPECT_EQ(text("txtPlay"), "Spielen");
  // With no code stored, a later launch follows the system language again, since a stored code
  // would override it.
  EXPECT_FALSE(store.hasKey("currentLangCode"));
  EXPECT_EQ(raised, 0);
}

TEST_F(LocalizationStart, TheStoredChoiceWinsOverTheSystemLanguage) {
  // Three different texts tell the outcomes apart: Jouer would mean the system language won, Play
  // the English fallback, and Gioca the stored IT.
  writeStrings("en", "<string name=\"txtPlay\" text=\"Play\"/>");
  writeStrings("it", "<string name=\"txtPlay\" text=\"Gioca\"/>");
  writeStrings("fr", "<string name=\"txtPlay\" text=\"Jouer\"/>");
  platform.language = "French";
  store.setString("currentLangCode", "IT");
  LocalizationManager& m = start();
  EXPECT_EQ(m.getCurrentLanguageCode(), "IT");
  EXPECT_EQ(text("txtPlay"), "Gioca");
}

using LocalizationSwitch = LocalizationScene;

// A code without a file of its own gets the English texts but is stored, made current and
// announced as given.
TEST_F(LocalizationSwitch, ACodeWithoutAFileIsKeptWithEnglishTexts) {
  writeStrings("en", "<string name=\"txtPlay\" text=\"Play\"/>");
  writeStrings("de", "<string name=\"txtPlay\" text=\"Spielen\"/>");
  // Starting in German makes the fallback visible: Play after the switch can't be left over from
  // the table already loaded, which says Spielen.
  platform.language = "German";
  LocalizationManager& m = start();
  std::vector<std::string> heard;
  EventLink link(LocalizationManager::OnLanguageChangedEvent, [&](const std::string& c) { heard.push_back(c); });
  m.SetLanguage("SV");
  EXPECT_EQ(m.currentLangCode, "SV");
  EXPECT_EQ(store.getString("currentLangCode"), "SV");
  EXPECT_EQ(text("txtPlay"), "Play");
  EXPECT_EQ(heard, std::vector<std::string>{"SV"});
  m.SetLanguage("SV");  // the same code again: stored, reloaded and announced again
  EXPECT_EQ(heard, (std::vector<std::string>{"SV", "SV"}));
}

TEST_F(LocalizationSwitch, NoLoadableTableChangesNothing) {
  writeStrings("en", "<string name=\"txtPlay\" text=\"Play\"/>");
  LocalizationManager& m = start();
  // The table in memory outlives the damage to its file. FR has no file and the English one no
  // longer parses, so SetLanguage has nothing to load and must leave the code, texts, store and
  // listeners alone.
  write("Localization/Xmls/strings-en.xml", "<Resources>");
  int raised = 0;
  EventLink link(LocalizationManager::OnLanguageChangedEvent, [&](const std::string&) { ++raised; });
  m.SetLanguage("FR");
  EXPECT_EQ(m.currentLangCode, "EN");
  EXPECT_EQ(text("txtPlay"), "Play");
  EXPECT_FALSE(store.hasKey("currentLangCode"));
  EXPECT_EQ(raised, 0);
}

// Pictures use the code in upper case; string files use it in lower case.
TEST_F(LocalizationSwitch, LowerCaseCodeFindsUpperCasePictureFolderAndLowerCaseFile) {
  writeStrings("en", "<string name=\"txtPlay\" text=\"Play\"/>");
  writeStrings("de", "<string name=\"txtPlay\" text=\"Spielen\"/>");
  writePicture("LocalizedImages/DE/imgTitle");
  LocalizationManager& m = start();
  // The code is not normalised: currentLangCode stays de, and the case changes only for the paths
  // looked up.
  m.SetLanguage("de");
  EXPECT_EQ(m.currentLangCode, "de");
  EXPECT_EQ(text("txtPlay"), "Spielen");
  EXPECT_EQ(m.GetLocalizedImageForTag("imgTitle").path, "LocalizedImages/DE/imgTitle");
  EXPECT_FALSE(m.GetLocalizedImageForTag("imgMissing"));
}

}  // namespace
}  // namespace mg
