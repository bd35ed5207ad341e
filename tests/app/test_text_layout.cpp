/*
 * Checks the path from tagged text to placed lines: RichText::parse yields plain text and coloured
 * spans, and TextLayout::make breaks and aligns the text by the widths a measurer gives. The
 * layout tests use the plain TextMeasurer, whose widths are simple arithmetic, so expected
 * positions can be worked out by hand. The font tests open real font files through FontLibrary and
 * mostly compare widths with one another, since exact values depend on the font. The cache test
 * holds TextLayoutCache to what make() returns and counts how often it measures. The tests share
 * only the two colours.
 */
#include <gtest/gtest.h>

#include "app/FontLibrary.h"
#include "app/FontTextMeasurer.h"
#include "economy/CoinFormat.h"
#include "wordpuzzle/TrayAlphabet.h"
#include "render/RichText.h"
#include "render/TextLayout.h"

namespace mg::app {
namespace {

const Color kWhite{1, 1, 1, 1};
// The same value as the #EEDC33 written in the tagged strings below; change both together or the
// colour comparisons fail.
const Color kGold = Color::rgb(0xEEDC33);

TEST(RichText, TagsColourTheirSpanAndLeaveThePlainTextOfTheLabel) {
  struct Case {
    const char* text;
    const char* plain;
    std::vector<std::pair<std::string, Color>> spans;
  };
  // A closing tag returns to the enclosing colour, so "c" is gold again after the nested black
  // "b". Two extra digits give the alpha: hex 80 is 128 of 255. A stray closing tag still ends the
  // span, which leaves two white spans side by side, while the dropped <b> does not split "xy".
  const Case cases[] = {
      {"plain", "plain", {{"plain", kWhite}}},
      {"Get <color=#EEDC33>50</color> coins", "Get 50 coins", {{"Get ", kWhite}, {"50", kGold}, {" coins", kWhite}}},
      {"<color=#EEDC33>a<color=#000000>b</color>c</color>d", "abcd",
       {{"a", kGold}, {"b", Color::rgb(0)}, {"c", kGold}, {"d", kWhite}}},
      {"x<b>y</b>", "xy", {{"xy", kWhite}}},
      {"half <color=#FF000080>red", "half red", {{"half ", kWhite}, {"red", Color::rgb(0xFF0000, 128 / 255.0f)}}},
      {"a < b > c", "a < b > c", {{"a < b > c", kWhite}}},           // not a tag: stays text
      {"open <color=#EEDC33", "open <color=#EEDC33", {{"open <color=#EEDC33", kWhite}}},  // unclosed
      {"<color=#nothex>z", "z", {{"z", kWhite}}},                    // unreadable colour: tag dropped
      {"extra </color>close", "extra close", {{"extra ", kWhite}, {"close", kWhite}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const RichText r = RichText::parse(c.text, kWhite);
    EXPECT_EQ(r.plain, c.plain);
    // Must stop the test on a mismatch, because the loop below indexes the expected spans by the
    // parsed count.
    ASSERT_EQ(r.spans.size(), c.spans.size());
    for (size_t i = 0; i < r.spans.size(); ++i) {
      // Offsets count in the plain text, not the tagged one, and the end is exclusive: the gold
      // "50" in "Get 50 coins" runs from 4 to 6.
      EXPECT_EQ(r.plain.substr(r.spans[i].begin, r.spans[i].end - r.spans[i].begin), c.spans[i].first);
      EXPECT_EQ(r.spans[i].color, c.spans[i].second);
    }
  }
  EXPECT_EQ(RichText::parse("<color=#EEDC33>raw</color>", kWhite, false).plain, "<color=#EEDC33>raw</color>");
}

// The drawn lines are the lines auto-shrink counted.
TEST(TextLayout, BreaksLikeTheMeasurerCountsLines) {
  const TextMeasurer m;  // 0.55 x size per letter
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // At size 50 a letter or space is 27.5 wide. The whole text is 13 * 27.5 = 357.5, so it breaks
  // at 200, and the space at the break belongs to neither line. At 100 even "three", 137.5 wide,
  // overflows but is not split. A blank line between newlines is kept, and empty text still gives
  // one empty line.
  const Case cases[] = {
      {"one two three", 1000, {"one two three"}},
      {"one two three", 200, {"one two", "three"}},  // 7 letters = 7 * 27.5 = 192.5
      {"one two three", 100, {"one", "two", "three"}},
      {"unbreakableword", 50, {"unbreakableword"}},  // too long: a line of its own
      {"a\n\nb", 1000, {"a", "", "b"}},
      {"", 100, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle style;
    style.pixelSize = 50;
    const TextLayout layout = TextLayout::make(c.text, style, c.width, 1000, m);
    ASSERT_EQ(layout.lines.size(), c.lines.size());
    // The measurer's count has to agree with the layout, or a size judged to fit by its line count
    // could draw more lines than were allowed for.
    EXPECT_EQ(static_cast<int>(layout.lines.size()), m.lineCount(c.text, 50, c.width));
    for (size_t i = 0; i < c.lines.size(); ++i) {
      std::string joined;
      for (const auto& run : layout.lines[i].runs) joined += run.text;
      EXPECT_EQ(joined, c.lines[i]);
    }
  }
}

TEST(TextLayout, AlignmentPlacesTheBlockInItsBox) {
  const TextMeasurer m;
  struct Case {
    TextAlign align;
    // The free space is 100 - 44 = 56 across and 50 - 24 = 26 down. Left and top leave it all
    // after the text, right and bottom put it all before, and centring halves it to 28 and 13.
    float left, top;
  };
  // "abcd" at 20: 44 wide, one line of 24, in a box of 100 x 50.
  const Case cases[] = {
      {TextAlign::TopLeft, 0, 0},    {TextAlign::Top, 28, 0},       {TextAlign::TopRight, 56, 0},
      {TextAlign::Left, 0, 13},      {TextAlign::Centre, 28, 13},   {TextAlign::Right, 56, 13},
      {TextAlign::BottomLeft, 0, 26}, {TextAlign::Bottom, 28, 26}, {TextAlign::BottomRight, 56, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    TextStyle style;
    style.pixelSize = 20;
    style.align = c.align;
    const TextLayout layout = TextLayout::make("abcd", style, 100, 50, m);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_FLOAT_EQ(layout.lines[0].left, c.left);
    EXPECT_FLOAT_EQ(layout.lines[0].top, c.top);
  }
}

TEST(TextLayout, ColourRunsSitWhereTheirTextStartsInTheLine) {
  const TextMeasurer m;
  TextStyle style;
  style.pixelSize = 20;
  style.align = TextAlign::TopLeft;
  // Top-left alignment in a wide box keeps the text on one line starting at 0, so a run's x is
  // just the width of the text before it.
  const TextLayout layout = TextLayout::make("ab <color=#EEDC33>cd</color> ef", style, 1000, 100, m);
  ASSERT_EQ(layout.lines.size(), 1u);
  const auto& runs = layout.lines[0].runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].text, "cd");
  EXPECT_EQ(runs[1].color, kGold);
  EXPECT_FLOAT_EQ(runs[1].x, m.width("ab ", 20));
  // The third run begins with the space after the closing tag, so it starts at the end of "ab cd":
  // 5 * 11 = 55.
  EXPECT_FLOAT_EQ(runs[2].x, m.width("ab cd", 20));
}

TEST(FontLibrary, WidthsScaleWithTheSizeAndBoldIsWider) {
  auto fonts = FontLibrary::openForAssets(MINDGRID_SOURCE_ASSETS);
  ASSERT_TRUE(fonts);
  const float w = fonts->width("Brain training", 40, false);
  EXPECT_GT(w, 0);
  EXPECT_FLOAT_EQ(fonts->width("Brain training", 80, false), 2 * w);
  EXPECT_GT(fonts->width("Brain training", 40, true), w);
  EXPECT_EQ(fonts->width("", 40, false), 0);
  // Every letter the six languages and the Russian Schulte table use has a width.
  for (const char* s : {"Å", "Ä", "Ö", "ß", "É", "Ñ", "Ж", "Я", "ё"}) {
    SCOPED_TRACE(s);
    EXPECT_GT(fonts->width(s, 40, false), 5);
  }
}

// What the game composes itself, beyond the string tables and answers, draws with real
// glyphs: each language's thousands separator takes room between the digits, and every
// filler letter of the tray has a width.
TEST(FontLibrary, SeparatorsAndTrayLettersHaveGlyphs) {
  auto fonts = FontLibrary::openForAssets(MINDGRID_SOURCE_ASSETS);
  ASSERT_TRUE(fonts);
  const float digits = fonts->width("12345", 40, true);
  for (const char* language : {"English", "French", "German", "Italian", "Spanish", "Swedish"}) {
    SCOPED_TRACE(language);
    const std::string shown = CoinFormat::forSystemLanguage(language).format(12345);
    // Makes sure a separator was inserted at all, so that the width check below measures the room
    // the separator takes.
    ASSERT_NE(shown, "12345");
    EXPECT_TRUE(fonts->hasGlyphs(shown)) << shown;
    EXPECT_GT(fonts->width(shown, 40, true), digits + 5) << shown;
  }
  // The letters come from trayAlphabet itself, so one added there is checked here without touching
  // this test.
  for (const char* code : {"EN", "FR", "DE", "IT", "ES", "SV"})
    for (const std::string& letter : trayAlphabet(code)) {
      SCOPED_TRACE(letter);
      EXPECT_TRUE(fonts->hasGlyphs(letter));
    }
}

TEST(FontLibrary, AMissingFontFileGivesNoneAndAMissingBoldFallsBack) {
  EXPECT_EQ(FontLibrary::open("/nonexistent/font.ttf", {}), nullptr);
  // Needs DejaVu Sans installed at this path. The regular face opens and the bold one does not, so
  // bold requests are measured with the regular face and give equal widths.
  auto regularOnly = FontLibrary::open("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/nonexistent/bold.ttf");
  ASSERT_TRUE(regularOnly);
  EXPECT_FLOAT_EQ(regularOnly->width("abc", 30, true), regularOnly->width("abc", 30, false));
  // Without a font folder, the system font serves.
  EXPECT_TRUE(FontLibrary::openForAssets("/nonexistent/assets"));
}

TEST(FontTextMeasurer, AutoShrinkFitsTheRealWidths) {
  auto fonts = FontLibrary::openForAssets(MINDGRID_SOURCE_ASSETS);
  ASSERT_TRUE(fonts);
  const FontTextMeasurer m(*fonts);
  const std::string text = "WWWWWWWWWW";
  // The measured width is the boundary, tried one unit to either side. The text has no space to
  // break at and the height of 200 leaves ample room, so width alone decides.
  const float at60 = m.width(text, 60);
  EXPECT_TRUE(m.fits(text, 60, at60 + 1, 200));
  EXPECT_FALSE(m.fits(text, 60, at60 - 1, 200));
  EXPECT_FLOAT_EQ(m.lineHeight(50), fonts->lineHeight(50));
}

// A cache hands back what make() gives for the very same text, style and box, and
// measures nothing the second time; anything that moves a line or colours a run is part
// of its key.
TEST(TextLayoutCache, GivesWhatMakeGivesAndMeasuresATextOnce) {
  // Counts every width request; the counter is mutable because width() is const. Bold is widened
  // by 1.2 so that a regular layout wrongly returned for bold text would differ.
  struct Counting : TextMeasurer {
    mutable int calls = 0;
    float width(std::string_view s, float size, bool bold) const override {
      ++calls;
      return TextMeasurer::width(s, size, bold) * (bold ? 1.2f : 1);
    }
  } m;
  // Room for 4 layouts against 8 cases, so entries have to be dropped within each round.
  TextLayoutCache cache(m, 4);
  TextStyle base;
  base.pixelSize = 20;
  auto with = [&](auto change) {
    TextStyle s = base;
    change(s);
    return s;
  };
  struct Case {
    const char* what;
    std::string text;
    TextStyle style;
    float w, h;
  };
  // At size 20 a letter is 11 wide, so "one two three" is 143 and takes two lines at 120; at 60
  // "one two", 77 wide, breaks as well. Size 21 keeps the two lines but changes their widths, so a
  // key without the size would return wrong positions.
  const Case cases[] = {
      {"plain", "one two three", base, 120, 100},
      {"another box", "one two three", base, 60, 100},
      {"another height", "one two three", base, 120, 40},
      {"another size", "one two three", with([](TextStyle& s) { s.pixelSize = 21; }), 120, 100},
      {"bold", "one two three", with([](TextStyle& s) { s.bold = true; }), 120, 100},
      {"aligned", "one two three", with([](TextStyle& s) { s.align = TextAlign::TopLeft; }), 120, 100},
      {"coloured", "one <color=#EEDC33>two</color>", with([](TextStyle& s) { s.color = kGold; }), 120, 100},
      {"tags as text", "one <color=#EEDC33>two</color>", with([](TextStyle& s) { s.richText = false; }), 120, 100},
  };
  // Exact float comparison is right here, since both layouts come from the same arithmetic on the
  // same input. The counts are compared before the indexing, which keeps it in range.
  auto same = [](const TextLayout& a, const TextLayout& b) {
    if (a.lineHeight != b.lineHeight || a.lines.size() != b.lines.size()) return false;
    for (size_t i = 0; i < a.lines.size(); ++i) {
      const auto &x = a.lines[i], &y = b.lines[i];
      if (x.left != y.left || x.top != y.top || x.width != y.width || x.runs.size() != y.runs.size()) return false;
      for (size_t r = 0; r < x.runs.size(); ++r)
        if (x.runs[r].text != y.runs[r].text || x.runs[r].x != y.runs[r].x || !(x.runs[r].color == y.runs[r].color))
          return false;
    }
    return true;
  };
  for (int round = 0; round < 2; ++round)  // past the capacity of 4, so some come back after being dropped
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in round " + std::to_string(round));
      const TextLayout expected = TextLayout::make(c.text, c.style, c.w, c.h, m);
      EXPECT_TRUE(same(cache.get(c.text, c.style, c.w, c.h), expected));
      // Read after make() and the first get(), which both may measure through m; only the second
      // get() must add nothing.
      const int before = m.calls;
      TextStyle faded = c.style;
      faded.alpha = 0.3f;  // the alpha changes no line
      EXPECT_TRUE(same(cache.get(c.text, faded, c.w, c.h), expected));
      EXPECT_EQ(m.calls, before) << "laid out again";
    }
  EXPECT_LE(cache.size(), 4u);
}

}  // namespace
}  // namespace mg::app
