// Every character the game can show must have a glyph in the game's fonts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "ContentFiles.h"
#include "FontCmap.h"

namespace content {
namespace {

using nlohmann::json;

// Letters of the Schulte tables: the Russian alphabet with Ё in its place, and A..Z.
const std::string schulteRu = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
const std::string schulteEn = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Every text the game can put on screen from its content, with where it comes from.
std::vector<std::pair<std::string, std::string>> shownTexts() {
  std::vector<std::pair<std::string, std::string>> texts{{"Schulte Ru", schulteRu}, {"Schulte En", schulteEn}};
  for (const auto& entry : std::filesystem::directory_iterator(assets / "Localization" / "Xmls")) {
    pugi::xml_document doc;
    if (!doc.load_file(entry.path().c_str())) continue;  // reported by the table checks
    for (const auto& node : doc.select_nodes("//string"))
      texts.emplace_back(entry.path().filename().string() + " " + node.node().attribute("name").value(),
                         node.node().attribute("text").value());
  }
  for (int n = 1; n <= totalEpisodes; ++n) {
    const auto text = readFile(assets / "Levels" / ("Episode-" + std::to_string(n) + ".json"));
    const json episode = json::parse(text.value_or(""), nullptr, false);
    if (!episode.is_object()) continue;  // reported by the episode checks
    for (const auto& level : episode.value("allLevels", json::array()))
      for (const auto& a : level.value("localizedAnswers", json::array()))
        texts.emplace_back("episode " + std::to_string(n), a.value("answer", ""));
  }
  const json languages = json::parse(readFile(assets / "Localization" / "Languages.json").value_or(""), nullptr, false);
  if (languages.is_object())
    for (const auto& l : languages.value("LanguageList", json::array()))
      texts.emplace_back("language list", l.value("LanguageName", ""));
  return texts;
}

TEST(ContentFont, CoversEveryShownCharacter) {
  const auto texts = shownTexts();
  ASSERT_GT(texts.size(), 240u * 6);  // tables, answers and names were all found
  for (const char* name : {"Game.ttf", "Game-Bold.ttf"}) {
    const auto data = readFile(assets / "Fonts" / name);
    ASSERT_TRUE(data) << "missing font " << name;
    const auto covered = fontCodePoints(*data);
    ASSERT_TRUE(covered) << name << " has no readable character map";
    std::set<char32_t> missing;
    for (const auto& [where, text] : texts) {
      const auto cps = codePoints(text);
      ASSERT_TRUE(cps) << where << ": not UTF-8";
      for (char32_t c : *cps)
        if (!covered->contains(c) && missing.insert(c).second)
          ADD_FAILURE() << name << " has no glyph for U+" << std::hex << uint32_t(c) << " (" << where << ")";
    }
  }
}

TEST(ContentFontCmap, ReadsTheMapAndSurvivesDamage) {
  const auto data = readFile(assets / "Fonts" / "Game.ttf");
  ASSERT_TRUE(data);
  const auto covered = fontCodePoints(*data);
  ASSERT_TRUE(covered);
  for (char32_t c : {U'A', U'z', U'Ё', U'я', U'Å', U'Ñ'}) EXPECT_TRUE(covered->contains(c)) << uint32_t(c);
  for (char32_t c : {U'\u4E2D', U'\U0001F600', U'\u05D0'}) EXPECT_FALSE(covered->contains(c)) << uint32_t(c);
  // Cut at many points: the parser must refuse or return a subset, never read past the end.
  for (size_t cut : {size_t(0), size_t(3), size_t(12), size_t(40), size_t(300), data->size() / 2}) {
    const auto part = fontCodePoints(data->substr(0, cut));
    if (part) {
      EXPECT_LE(part->size(), covered->size()) << cut;
    }
  }
  EXPECT_FALSE(fontCodePoints(std::string(64, 'x')));
}

}  // namespace
}  // namespace content
