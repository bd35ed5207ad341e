// Colors: some cells briefly show colours of the palette; the player selects each such
// cell and paints it with the matching swatch.
#include "engine/Log.h"
#include "engine/RandomSource.h"
#include "grid/rules/Deal.h"
#include "grid/rules/MemoryRules.h"

namespace mg::rules {

namespace {

int32_t coloured(const Table& t) {
  int32_t k = 0;
  for (const auto& col : t)
    for (int32_t v : col) k += v > 0 ? 1 : 0;
  return k;
}

class ColorsRules final : public MemoryRules {
 public:
  ColorsRules() : MemoryRules("Colors", traits()) {}

  static Traits traits() {
    Traits t;
    t.screen = {.palette = true, .view = true, .search = true};
    t.show[0] = {Layer::Color, false, true};
    t.show[1] = {Layer::Background, false, false};
    t.wakesAfterShow = true;
    t.mark = Layer::Color;
    t.paletteColours = true;
    return t;
  }

  // Exactly `count` cells get a real colour (1 .. P − 1): the walk colours the first cells
  // in reading order, the free-swap shuffle scatters them, and the top-up gives
  // uncoloured cells a colour until the count is met.
  void deal(Table& t, const DealSpec& s, RandomSource& random) const override {
    const int32_t x = s.columns, y = s.rows, P = s.palette;
    t = zeros(x, y);
    if (P < 2) {
      Log::error("Colors: the palette needs at least two swatches; the board stays uncoloured");
      return;
    }
    const int32_t targets = std::min(s.count, x * y);
    int32_t k = 0;
    for (int32_t i = 0; i < x; ++i)
      for (int32_t j = 0; j < y; ++j) {
        t[i][j] = k < targets ? fresh(random, 0, x * y) % P : 0;
        if (t[i][j] > 0) ++k;
      }
    freeSwaps(t, random);
    for (k = coloured(t); k < targets; ++k) {
      int a, b;
      do {
        a = fresh(random, 0, x);
        b = fresh(random, 0, y);
      } while (t[a][b] != 0);
      t[a][b] = fresh(random, 1, P);
    }
  }

  // A tap only selects the cell; the swatch tapped next judges it.
  Judgement tap(Board& b, int32_t cell) const override {
    if (b.found[cell]) return {};
    const int32_t before = b.selected;
    b.selected = cell;
    return {Verdict::Selected, Outcome::None, before};
  }

  Judgement paint(Board& b, int32_t cell, int32_t colour) const override {
    if (b.found[cell]) return {};  // a found cell keeps its colour
    if (b.selected == cell) b.selected = -1;
    return judged(b, cell, colour == b.values[cell]);
  }

  // A random target is painted with its own colour.
  std::vector<Tap> search(const Board& b, RandomSource& random) const override {
    const std::vector<int32_t> left = targets(b);
    if (left.empty()) return {};
    const int32_t k = left[static_cast<size_t>(random.range(0, static_cast<int>(left.size())))];
    return {{k, b.values[k]}};
  }

  std::vector<Tap> solve(const Board& b) const override {
    std::vector<Tap> out;
    for (int32_t k : targets(b)) out.push_back({k, b.values[k]});
    return out;
  }
};

}  // namespace

const GridRules& colorsRules() {
  static const ColorsRules r;
  return r;
}

}  // namespace mg::rules
