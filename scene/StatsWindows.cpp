#include "engine/ui/Box.h"
#include "scene/Build.h"
#include "scene/HandlerButton.h"
#include "scene/Theme.h"
#include "scene/Windows.h"
#include "stats/StatsRecord.h"
#include "stats/StatsScreen.h"

namespace mg {

namespace {

using namespace build;

// The grid game kinds in the order the home screen's categories show them, with the tag of
// their name.
struct KindName {
  const char* kind;
  const char* tag;
};
constexpr KindName kKinds[] = {{"Squares", "txtGameSquares"},     {"Numbers", "txtGameNumbers"},
                               {"Colors", "txtGameColors"},       {"Sequence", "txtGameSequence"},
                               {"FindPair", "txtGameFindPair"},   {"HorseRide", "txtGameHorseRide"},
                               {"Fifteen", "txtGameFifteen"},     {"ST", "txtSchulte"}};

// Table columns: centre x from the table's left edge, and width.
// Columns by centre and width, 12 px apart so that no two headings run together.
constexpr float kNameX = 175, kNameW = 330;
constexpr float kWonX = 419, kWonW = 134;
constexpr float kBestX = 600, kBestW = 204;
constexpr float kErrorsX = 790, kErrorsW = 152;
constexpr float kHintsX = 950, kHintsW = 144;
constexpr float kRowH = 62;

Label& cell(SceneObject& row, const char* name, float x, float w, float size) {
  return text(row, name, left, {x, 0}, {w, kRowH - 6}, "0", size, theme::text);
}

// A caption over a big number, for the coins and days.
Label& figure(SceneObject& parent, const std::string& name, Vec2 pos, const std::string& tag) {
  SceneObject& o = node(parent, name, top, pos, {320, 130});
  localized(o, "Caption", top, {0, -25}, {310, 50}, tag, 36, theme::text);
  Label& value = text(o, "Value", bottom, {0, 40}, {310, 70}, "0", 60, theme::accent);
  value.bold = true;
  return value;
}

void buildStatistics(SceneContext& ctx) {
  SceneObject& w = window(ctx.canvas, "Statistics");
  // The whole screen, however tall: the home screen's header and buttons neither show
  // through nor take taps meant for this window.
  panel(w, "Background", centre, {0, 0}, {0, 0}, theme::background, 0).object().get<Box>()->fill();
  auto& screen = w.add<StatsScreen>();
  localized(w, "Title", top, {0, -95}, {760, 110}, "txtStatistics", theme::titleSize, theme::accent).bold = true;
  handlerButton(w, "btnClose", topRight, {-90, -95}, {132, 132}, theme::negative, "X", screen, "OnCloseButtonPressed",
                60);

  // Per game: won, best time, errors per win, hints.
  SceneObject& table = panel(w, "Table", top, {0, -545}, {1040, 700}, theme::panel, theme::radius).object();
  SceneObject& head = node(table, "Header", topLeft, {0, -45}, {1040, kRowH});
  head.get<Box>()->pivot = {0, 0.5f};
  auto headCell = [&](const char* name, float x, float wd, const char* tag) {
    Label& l = localized(head, name, left, {x, 0}, {wd, kRowH - 6}, tag, 36, theme::accent);
    if (x == kNameX) l.align = TextAlign::Left;
  };
  headCell("Game", kNameX, kNameW, "txtStatsGame");
  headCell("Won", kWonX, kWonW, "txtStatsWon");
  headCell("Best", kBestX, kBestW, "txtStatsBest");
  headCell("ErrorsPerWin", kErrorsX, kErrorsW, "txtStatsErrorsPerWin");
  headCell("Hints", kHintsX, kHintsW, "txtStatsHints");
  float y = -45 - kRowH;
  for (const KindName& k : kKinds) {
    SceneObject& row = node(table, std::string("row-") + k.kind, topLeft, {0, y}, {1040, kRowH});
    row.get<Box>()->pivot = {0, 0.5f};
    localized(row, "Name", left, {kNameX, 0}, {kNameW, kRowH - 6}, k.tag, 36, theme::text).align = TextAlign::Left;
    StatsScreen::KindRow r;
    r.kind = k.kind;
    r.won = &cell(row, "Won", kWonX, kWonW, 38);
    r.best = &cell(row, "Best", kBestX, kBestW, 36);
    r.errorsPerWin = &cell(row, "ErrorsPerWin", kErrorsX, kErrorsW, 38);
    r.hints = &cell(row, "Hints", kHintsX, kHintsW, 38);
    screen.rows.push_back(r);
    y -= kRowH;
  }
  // The word puzzle: levels solved and hints; it has no times or errors.
  SceneObject& word = node(table, "row-WordPuzzle", topLeft, {0, y}, {1040, kRowH});
  word.get<Box>()->pivot = {0, 0.5f};
  localized(word, "Name", left, {kNameX, 0}, {kNameW, kRowH - 6}, "txtWordPuzzle", 36, theme::text).align =
      TextAlign::Left;
  screen.wordSolved = &cell(word, "Won", kWonX, kWonW, 38);
  cell(word, "Best", kBestX, kBestW, 34).text = "–";
  cell(word, "ErrorsPerWin", kErrorsX, kErrorsW, 38).text = "–";
  screen.wordHints = &cell(word, "Hints", kHintsX, kHintsW, 38);
  y -= kRowH;
  // Fifteen is not timed: its fewest moves per board size, on a line of their own.
  screen.fewestMoves = &text(table, "FifteenMoves", topLeft, {520, y + 4}, {1000, kRowH - 10}, "", 36, theme::text);

  // Coins and days.
  SceneObject& figures = node(w, "Figures", top, {0, -1050}, {1040, 290});
  screen.coinsEarned = &figure(figures, "CoinsEarned", {-260, -65}, "txtStatsCoinsEarned");
  screen.coinsSpent = &figure(figures, "CoinsSpent", {260, -65}, "txtStatsCoinsSpent");
  screen.daysPlayed = &figure(figures, "DaysPlayed", {-345, -215}, "txtStatsDaysPlayed");
  screen.currentStreak = &figure(figures, "CurrentStreak", {0, -215}, "txtStatsCurrentStreak");
  screen.longestStreak = &figure(figures, "LongestStreak", {345, -215}, "txtStatsLongestStreak");

  // Levels won per day, the last 30 days, today on the right.
  SceneObject& chart = panel(w, "Chart", top, {0, -1470}, {1040, 470}, theme::panel, theme::radius).object();
  localized(chart, "Caption", top, {0, -45}, {960, 60}, "txtStatsLastDays", 36, theme::text);
  SceneObject& bars = node(chart, "Bars", bottom, {0, 200}, {960, 10});
  screen.chartHeight = 300;
  for (int i = 0; i < StatsRecord::kRingDays; ++i) {
    const float x = 16 + 32.f * static_cast<float>(i);
    const bool today = i == StatsRecord::kRingDays - 1;
    Picture& bar = panel(bars, "bar-" + std::to_string(i), bottomLeft, {x, -160}, {24, 6},
                         today ? theme::accent : theme::secondary, 6);
    bar.object().get<Box>()->pivot = {0.5f, 0};
    screen.bars.push_back(bar.object().get<Box>());
    Label& count = text(bars, "count-" + std::to_string(i), bottomLeft, {x, -136}, {32, 34}, "", 24, theme::text);
    screen.barCounts.push_back(&count);
  }

  // Nothing yet: a friendly word instead of a page of zeros alone.
  SceneObject& empty = panel(w, "EmptyNote", bottom, {0, 120}, {1000, 150}, theme::positive, theme::radius).object();
  localized(empty, "Text", centre, {0, 0}, {940, 130}, "txtStatsEmpty", 40, theme::text);
  screen.emptyNote = &empty;
  ctx.windows.statisticsScreen = &w;
}

}  // namespace

void buildStatsWindows(SceneContext& ctx) { buildStatistics(ctx); }

}  // namespace mg
