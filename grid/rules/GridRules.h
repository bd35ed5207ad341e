#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace mg {

class RandomSource;

namespace rules {

// A deal's working table, [column][row]: the cell for [i][j] is the (i·rows + j)-th cell.
using Table = std::vector<std::vector<int32_t>>;

struct DealSpec {
  int32_t columns = 0, rows = 0;
  int32_t count = 3;    // targets of the stage
  int32_t palette = 0;  // swatches of the Colors palette
};

// The state the rules read and change. Cells are numbered as they stand on screen, in
// reading order: cell k is column k % columns of row k / columns.
struct Board {
  int32_t columns = 0, rows = 0;
  std::vector<int32_t> values;
  std::vector<bool> found;      // found, visited or in place
  std::vector<bool> reachable;  // cells the next move may land on (the knight's ride)
  std::vector<bool> tappable;   // cells that take a tap now
  int32_t count = 3;            // targets of the stage (pairs of a FindPair board)
  int32_t level = 1;            // divisor of the stage counter
  int32_t step = 0;             // progress within the level, per kind
  int32_t currentStep = 0;      // the next position of a repetition
  std::vector<int32_t> order;   // the values in the order they are tapped
  int32_t waiting = -1;         // the card turned and waiting for its partner
  int32_t selected = -1;        // the cell chosen for repainting
  bool mismatch = false;        // an unequal pair still shows: no card turns
  bool settled = false;         // an outcome is already decided: no tap decides another
  int32_t at = -1;              // the cell last moved onto (the knight's square)

  int32_t cellCount() const { return columns * rows; }
  int32_t foundCount() const;
  bool allFound() const;
  // A board of `values` with nothing found, for deals and tests.
  static Board of(int32_t columns, int32_t rows, std::vector<int32_t> values);
};

enum class Outcome { None, NextStage, NextLine, Won };
// Ignored: nothing changes. Selected: a cell was chosen for repainting. Turned: the first
// card of a pair. Moved: a tile slid and is not in its place.
enum class Verdict { Ignored, Selected, Turned, Right, Wrong, Moved };

struct Judgement {
  Verdict verdict = Verdict::Ignored;
  Outcome outcome = Outcome::None;
  // The other cell the verdict concerns: the first card of a pair, the cell selected
  // before, the place the tile slid into.
  int32_t partner = -1;
  bool stuck = false;  // the knight has no unvisited cell within a move
};

// A tap a hint or the solver makes; `paint` >= 0 then paints the cell with that swatch.
struct Tap {
  int32_t cell = -1;
  int32_t paint = -1;
  friend bool operator==(Tap, Tap) = default;
};

// What the success counter counts, named on screen beside its numbers.
enum class CounterWord : uint8_t { Stage, Found, Pairs, Visited };

struct Counter {
  int32_t done = 0, total = 0;
  CounterWord word = CounterWord::Found;
};

// How a cell shows its state between taps: Reachable is outlined, Visited filled, Here
// carries the piece, Found is a card already paired.
enum class Look : uint8_t { Plain, Reachable, Visited, Here, Found };

// A picture or text of a cell.
enum class Layer : uint8_t { None, Background, Color, Icon, Value };

// What a kind offers on screen and how its cells show; data the widgets follow.
struct Traits {
  struct Screen {
    bool palette = false, count = true, error = true, view = false, search = false, clock = false, undo = false;
  };
  // One part of a cell's show: `keep` fades the layer in and leaves it; otherwise it
  // flashes (in, hold, out; the background the other way round). `targetsOnly`: only
  // cells with a value above zero play it.
  struct Show {
    Layer layer = Layer::None;
    bool keep = false;
    bool targetsOnly = false;
  };
  Screen screen;
  Show show[2];
  bool wakesAfterShow = false;   // the cell takes taps once its show has ended
  bool takesTapsAtDeal = false;  // every cell takes taps from the deal on
  Layer mark = Layer::None;      // faded in on a right tap (and on a turned card)
  bool successAtTap = false;     // the success step follows the tap, not the mark
  bool turnsBack = false;        // a wrong pair shows, then closes a second later
  bool marksKnight = false;      // a right tap moves the knight and marks its next moves
  bool slides = false;           // taps slide tiles; found tiles still take taps
  bool hole = false;             // the cell holding the largest value is the gap
  bool paletteColours = false;   // a cell takes the colour of palette swatch `value`
  bool pictures = false;         // a cell shows picture `value`
  bool countsErrors = true;
  bool countsMoves = false;      // the counter shows the moves made
  bool timed = false;            // the board's time is measured
  bool stepRestartsOnWin = false;
  bool alphabet = false;         // played with numbers or the letters of an alphabet
  int32_t letterLevels = 0;      // level keys of a letter table
  int32_t firstKey = 0;          // the first level key offered, and the start of the ladder
};

// The rules of one kind of grid game: no widgets, no timers. Every random number comes
// from the given source, drawn in the order the game has always drawn them, so a seeded
// source deals the same boards.
class GridRules {
 public:
  GridRules(std::string_view name, Traits traits) : name_(name), traits_(traits) {}
  virtual ~GridRules() = default;

  std::string_view name() const { return name_; }
  const Traits& traits() const { return traits_; }

  // Ladder: whether a grid of this size can be played; the key the ladder moves to from
  // `key`; the targets and error limit of a board.
  virtual bool playable(int32_t columns, int32_t rows) const;
  virtual int32_t advance(int32_t key) const { return key + 1; }
  virtual void limits(int32_t cells, int32_t& count, int32_t& errorMax) const;

  // Deal: fills the table; then the second shuffle the deal step runs (it no longer
  // changes the board, but its draws are made all the same); the value a cell takes from
  // the table; then the state of the fresh board.
  virtual void deal(Table& t, const DealSpec& request, RandomSource& random) const = 0;
  virtual void reshuffle(Table&, RandomSource&) const {}
  virtual int32_t cellValue(int32_t dealt, int32_t cells) const;
  virtual void start(Board&) const {}
  // The cell whose picture is shown before the board takes taps (at the deal and at each
  // new line), if any.
  virtual std::optional<int32_t> shown(const Board&) const { return std::nullopt; }

  // Play: judges a tap on `cell` (or painting it with `colour`) against the board and
  // changes the board at once.
  virtual Judgement tap(Board& b, int32_t cell) const = 0;
  virtual Judgement paint(Board&, int32_t, int32_t) const { return {}; }
  // The next repetition starts.
  virtual void nextLine(Board&) const {}
  virtual Counter counter(const Board& b, int32_t rightTaps, bool won) const;
  // The state cell `cell` shows; the kinds that draw no state show every cell plain.
  virtual Look look(const Board&, int32_t) const { return Look::Plain; }

  // Hints: the taps the search hint makes (none: nothing to find); whether the show-again
  // hint has a target left to show.
  virtual std::vector<Tap> search(const Board&, RandomSource&) const { return {}; }
  bool showsAgain(const Board& b) const;

  // Taps that win the board from here (the stage, the line); empty when none are found.
  virtual std::vector<Tap> solve(const Board& b) const = 0;

 private:
  std::string_view name_;
  Traits traits_;
};

}  // namespace rules
}  // namespace mg
