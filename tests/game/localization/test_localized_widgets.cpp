/*
 * Checks how text is put into capitals and split into letters, then how translated text reaches a
 * Label. The widget tests write small EN and FR string files, load the manager and read the
 * label's text back. A label is filled either by a direct LocalizationExtention call or by a
 * LocalizedText beside it, which looks up its tag shortly after being enabled and again when the
 * language changes. The files have to be written before the manager loads, and the time stepped
 * decides which state a check sees.
 */
#include "engine/ui/Label.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizedText.h"
#include "localization/TextCase.h"
#include "tests/game/localization/LocalizationScene.h"

namespace mg {
namespace {

// The literal "\xff" "b" is split because a hex escape takes every hex digit that follows, and b
// is one.
TEST(TextCase, UpperCasesEveryLetterOfTheSixLanguagesAndCyrillic) {
  const std::pair<const char*, const char*> cases[] = {
      {"level 3", "LEVEL 3"}, {"été", "ÉTÉ"},       {"grüße", "GRÜẞE"},  // one capital for one letter
      {"åäö", "ÅÄÖ"},         {"niño", "NIÑO"},     {"ёлка", "ЁЛКА"},
      {"àèìòù", "ÀÈÌÒÙ"},     {"çœ", "ÇŒ"},         {"", ""},
      {"ÉÉ", "ÉÉ"},           {"a\xff" "b", "A\xff" "B"},  // an invalid byte passes through
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(toUpperText(in), out) << in;
}

TEST(TextCase, RichTextKeepsItsTagsAsWritten) {
  const std::pair<const char*, const char*> cases[] = {
      {"für <color=#EEDC33>50 münzen</color>?", "FÜR <color=#EEDC33>50 MÜNZEN</color>?"},
      {"<b>a</b><i>é</i>", "<b>A</b><i>É</i>"},
      {"a < b", "A < B"},  // a "<" that opens no tag is text
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(toUpperRichText(in), out) << in;
}

// Byte E2 announces a three-byte character; with only two bytes there, each comes out as a string
// of its own and none is lost.
TEST(TextCase, SplitsIntoOneStringPerCodePoint) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"ÅSA", {"Å", "S", "A"}},
      {"ёж", {"ё", "ж"}},
      {"", {}},
      {"e\xcc\x81", {"e", "\xcc\x81"}},          // a combining accent is a code point of its own
      {"a\xe2\x82", {"a", "\xe2", "\x82"}},      // a cut-off sequence: its bytes one by one
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(splitLetters(in), out) << in;
}

class LocalizedWidgets : public LocalizationScene {
 protected:
  void SetUp() override {
    writeStrings("en",
                 "<string name=\"txtPlay\" text=\"Play\"/>\n"
                 "<string name=\"txtLevel\" text=\"Level 3\"/>\n"
                 "<string name=\"txtAb\" text=\"ab\"/>\n");
    writeStrings("fr",
                 "<string name=\"txtPlay\" text=\"Jouer\"/>\n"
                 "<string name=\"txtLevel\" text=\"Niveau é\"/>\n");
  }
  // A text widget with a LocalizedText, made before load (as the scene does).
  LocalizedText& widget(const std::string& name, const std::string& tag, bool uppend, SceneObject* parent = nullptr) {
    SceneObject& o = parent ? parent->addChild(name) : runtime.createObject(name);
    o.add<Label>("designed");
    auto& t = o.add<LocalizedText>();
    // With uppend true the text is shown as stored ("Play"), with false in capitals ("PLAY").
    t.txtTag = tag;
    t.uppend = uppend;
    return t;
  }
  static std::string shown(const LocalizedText& t) { return t.object().get<Label>()->text; }
};

TEST_F(LocalizedWidgets, ExtentionUpperCasesUnlessUppendAndReplacesInOrder) {
  start();
  Label label;
  LocalizationExtention::SetLocalizedTextForTag(label, "txtLevel", false);
  EXPECT_EQ(label.text, "LEVEL 3");
  LocalizationExtention::SetLocalizedTextForTag(label, "txtLevel", true);
  EXPECT_EQ(label.text, "Level 3");
  // A tag without a text empties the label; the earlier "Level 3" does not stay.
  LocalizationExtention::SetLocalizedTextForTag(label, "txtMissing", false);
  EXPECT_EQ(label.text, "");
  // Each pair works on the result of the one before: "ab" becomes "bb", then "cc". In the other
  // order it would be "bc". This form does not change the case.
  LocalizationExtention::SetLocalizedTextForTag(label, "txtAb", {{"a", "b"}, {"b", "c"}});
  EXPECT_EQ(label.text, "cc");
  LocalizationExtention::SetLocalizedTextForTag(label, "txtLevel", {{"", "x"}, {"Level", "Lv"}, {"3", "{0}"}});
  EXPECT_EQ(label.text, "Lv {0}");  // an empty search text changes nothing
  LocalizationExtention::SetText(label, "12/30");
  EXPECT_EQ(label.text, "12/30");
}

// Filled 0.01 s after switch-on, refilled at once on a language change while on; while
// off a widget misses the change and catches up at its next enable.
TEST_F(LocalizedWidgets, TextFillsAfterEnableAndFollowsLanguageChanges) {
  LocalizedText& upper = widget("Upper", "txtPlay", false);
  LocalizedText& asStored = widget("AsStored", "txtPlay", true);
  // Blank and empty tags are not looked up, so the designed text stays, unlike a tag that is
  // merely missing from the files.
  LocalizedText& blank = widget("Blank", "   ", false);
  LocalizedText& empty = widget("Empty", "", false);
  LocalizedText& off = widget("Off", "txtLevel", true);
  off.object().setActive(false);
  // Not start(), which steps a whole frame: 1/60 s is past the 0.01 s wait, and the unfilled state
  // could not be seen.
  managerObject = &runtime.createObject("LocalizationManager");
  managerObject->add<LocalizationManager>();
  runtime.load();
  EXPECT_EQ(shown(upper), "designed");
  runtime.step(0.005);
  EXPECT_EQ(shown(upper), "designed");
  runtime.step(0.005);
  EXPECT_EQ(shown(upper), "PLAY");
  EXPECT_EQ(shown(asStored), "Play");
  EXPECT_EQ(shown(blank), "designed");
  EXPECT_EQ(shown(empty), "designed");

  LocalizationManager::Instance().SetLanguage("FR");
  // No step in between: the widgets that are on are refilled within SetLanguage.
  EXPECT_EQ(shown(upper), "JOUER");
  EXPECT_EQ(shown(asStored), "Jouer");
  EXPECT_EQ(shown(off), "designed");
  off.object().setActive(true);
  // Two frames of 1/60 s run here, about 0.033 s, enough for the wait that begins at the enable.
  step(0.02);
  EXPECT_EQ(shown(off), "Niveau é");

  // The new tag shows at once, in the current language and with the widget's own uppend: "Niveau
  // é" in capitals.
  LocalizationExtention::SetTag(*upper.thisText, "txtLevel");
  EXPECT_EQ(shown(upper), "NIVEAU É");
}

}  // namespace
}  // namespace mg
