// The six string tables: well-formed, the same tags in every language, and every tag the
// game's code asks for present.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

#include <pugixml.hpp>

#include "ContentFiles.h"

namespace content {
namespace {

using Table = std::map<std::string, std::string>;

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Reads one table the way the game does: `string` elements anywhere below `Resources`.
// Faults (bad XML, other root, entries without name or text, repeated names) go to `faults`.
Table parseTable(const std::string& xml, const std::string& label, std::vector<std::string>& faults) {
  Table table;
  pugi::xml_document doc;
  const auto parsed = doc.load_string(xml.c_str());
  if (!parsed) {
    faults.push_back(label + ": " + parsed.description());
    return table;
  }
  const auto root = doc.child("Resources");
  if (!root) faults.push_back(label + ": root element is not Resources");
  for (const auto& node : root.select_nodes(".//string")) {
    const auto e = node.node();
    if (!e.attribute("name") || !e.attribute("text")) {
      faults.push_back(label + ": a string entry without name or text");
      continue;
    }
    if (!table.emplace(e.attribute("name").value(), e.attribute("text").value()).second)
      faults.push_back(label + ": tag " + e.attribute("name").value() + " twice");
  }
  return table;
}

Table readTable(const std::string& code, std::vector<std::string>& faults) {
  const auto file = assets / "Localization" / "Xmls" / ("strings-" + lower(code) + ".xml");
  const auto xml = readFile(file);
  if (!xml) {
    faults.push_back(file.string() + ": missing");
    return {};
  }
  return parseTable(*xml, file.string(), faults);
}

// Names of text objects whose text the code sets itself (numbers, balances, messages the
// caller has localized, the labels of the simulated ad that stands in for the ad network
// during development); they are object names, not tags to look up.
const std::set<std::string> widgetNames{"txtTitle",         "txtMessage",      "txtCoinBalance", "txtAppVersion",
                                        "txtChar",          "txtTag",          "txtLevelProgress",
                                        "txtLanguageName",  "txtEpisodeName",  "txtAdTitle",
                                        "txtAdCountdown"};

class StringTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const auto& code : languageCodes) tables_[code] = readTable(code, faults_);
  }
  static std::map<std::string, Table> tables_;
  static std::vector<std::string> faults_;
};
std::map<std::string, Table> StringTables::tables_;
std::vector<std::string> StringTables::faults_;

TEST_F(StringTables, AreWellFormedWithTextForEveryEntry) {
  EXPECT_TRUE(faults_.empty()) << ::testing::PrintToString(faults_);
  for (const auto& [code, table] : tables_) {
    EXPECT_FALSE(table.empty()) << code;
    for (const auto& [tag, text] : table) {
      EXPECT_TRUE(tag.starts_with("txt")) << code << " " << tag;
      EXPECT_FALSE(text.empty()) << code << " " << tag;
    }
  }
}

TEST_F(StringTables, EveryLanguageHasEveryEnglishTag) {
  const auto& english = tables_["EN"];
  for (const auto& [code, table] : tables_)
    for (const auto& [tag, text] : english) EXPECT_TRUE(table.contains(tag)) << code << " lacks " << tag;
}

TEST_F(StringTables, EveryTagTheCodeAsksForIsInEveryTable) {
  const auto used = tagsUsedInSources();
  for (const char* tag : {"txtNoAdsAvailable", "txtDay", "txtEpisode", "txtLevel"})
    EXPECT_TRUE(used.contains(tag) || tables_["EN"].contains(tag)) << tag;
  for (const auto& tag : used) {
    if (widgetNames.contains(tag)) continue;
    for (const auto& [code, table] : tables_) EXPECT_TRUE(table.contains(tag)) << code << " lacks " << tag;
  }
}

TEST(ContentTableReader, ReportsDamagedTables) {
  // The reader used above must itself notice faults, or the checks prove nothing.
  const std::vector<std::pair<std::string, size_t>> cases{
      {"<Resources><string name=\"txtA\" text=\"A\"/></Resources>", 0},
      {"<Resources><group><string name=\"txtA\" text=\"A\"/></group></Resources>", 0},
      {"<Strings><string name=\"txtA\" text=\"A\"/></Strings>", 1},
      {"<Resources><string name=\"txtA\"/></Resources>", 1},
      {"<Resources><string name=\"txtA\" text=\"A\"/><string name=\"txtA\" text=\"B\"/></Resources>", 1},
      {"<Resources><string name=\"txtA\" text=\"A\">", 1}};
  for (const auto& [xml, expected] : cases) {
    std::vector<std::string> faults;
    const Table table = parseTable(xml, "case", faults);
    EXPECT_EQ(faults.size(), expected) << xml;
    if (expected == 0) {
      EXPECT_EQ(table.count("txtA"), 1u) << xml;
    }
  }
}

}  // namespace
}  // namespace content
