#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AssetLibrary.h"
#include "engine/Singleton.h"
#include "grid/CellRef.h"
#include "grid/rules/GridKinds.h"

namespace mg {

class BoardClock;
class GridArranger;
class GridItem;
class HowToCard;
class Label;
class PushButton;
class SceneObject;

// Columns (x) and rows (y) of a grid.
struct GridSize {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(GridSize, GridSize) = default;
};

// What a won board measured and how it stands against the player's best for its kind and
// size: the time for the kinds that are timed, the moves for Fifteen (-1 when not
// measured). `best` is the best after this win; `newBest` says this win beat a best that
// stood before it.
struct BoardScore {
  double seconds = -1;
  int moves = -1;
  std::optional<double> bestSeconds;
  std::optional<int> bestMoves;
  bool newBest = false;
};

// Runs every brain-training game on one grid of cells: the level ladders per kind, the
// layout, the counters, the paid hints and the hand-over to level completion. What
// differs per kind is the kind's rules (grid/rules): the controller deals with them,
// asks them at each tap and animates what they decided. The deal and success steps run
// by name ("fill", "randomUpdate", "isSuccess" + the kind's name).
class GridManager : public Singleton<GridManager> {
 public:
  using Type = GridKind;
  enum class STType : int32_t { None = 0, Numberal = 1, Ru = 2, En = 3 };

  // The controller sits on the grid screen, which starts switched off where the base
  // lookup cannot see it; this one also searches switched-off objects, so a stray
  // second controller is never made.
  static GridManager& Instance();

  static std::string_view TypeName(Type t);
  static std::string_view STTypeName(STType t);

  // Fields, in the order the game's designers know them.
  Type type = Type::Squares;
  STType stType = STType::None;
  GridSize size;
  int32_t count = 3;
  int32_t level = 1;
  int32_t step = 0;
  int32_t currentStep = 0;
  SceneObject* btnBack = nullptr;
  SceneObject* header = nullptr;
  GridArranger* gridLayoutGroup = nullptr;
  Label* title = nullptr;
  GridItem* itemPrefab = nullptr;
  std::vector<GridSize> items;
  SceneObject* Error = nullptr;
  SceneObject* Count = nullptr;
  Label* uiError = nullptr;
  Label* uiCount = nullptr;
  int32_t errorMax = 3;
  std::vector<std::vector<int32_t>> gridTemplate;  // [column][row]
  int32_t error = 0;
  int32_t countCur = 0;
  int32_t curKey = 0;
  GridArranger* Colors = nullptr;
  CellRef ItemSelected;
  CellRef PrevSelected;
  std::vector<PictureRef> Icons;
  std::vector<GridItem*> gridItems;
  bool IsErrorFindPair = false;
  PushButton* view = nullptr;
  PushButton* search = nullptr;
  PushButton* reset = nullptr;
  std::vector<int32_t> number;
  std::string dataRu;  // UTF-8, one letter per character
  std::string dataEn;
  // The string-table tag of each game's own name, by progress key ("Squares", "ST-En"),
  // shown as the screen title.
  std::map<std::string, std::string> titleTags;
  // The card that explains each game, shown the first time a kind is played.
  HowToCard* howTo = nullptr;
  // The play time of the board, and where the Schulte table shows it while played.
  BoardClock* clock = nullptr;
  SceneObject* Time = nullptr;
  // Fifteen's undo, where the other games count errors.
  PushButton* undo = nullptr;

  // Read-only properties.
  std::string SizeTxt() const;

  // The rules of the kind being played.
  const rules::GridRules& rules() const { return rules::rulesFor(type); }

  // Level ladder.
  int32_t key() const;
  int32_t keyMin() const;
  int32_t keyMax() const;
  bool HasKey(int32_t i) const;
  std::string progressKey() const;  // the store key of the current kind's ladder
  void SetType(Type type, STType stType, int32_t count, int32_t level, int32_t step);
  void SetSize(int32_t key, int32_t count, int32_t level, int32_t step);
  void LoadLevel();
  void NextLevel();
  void Next();

  // Play.
  void IsSuccess();
  // Judges a tap on `cell` (painting it with swatch `paint`, or a slide taken back) by
  // the rules of its kind, against the board as it stands: the board changes now, the
  // tap is counted and an outcome is decided at once; its consequence follows when the
  // cell's mark is shown, through IsSuccess.
  rules::Judgement judge(GridItem& cell, int32_t paint = -1, bool undo = false);
  // Counts a judged tap on the counters.
  void OnClick(bool isSuccess);
  void ResetError();
  void NoStep();
  void OnErrorNoStep();
  void OnError();
  void ItemValue(int32_t value);

  // Hints.
  void Refrash();
  void Searsh();
  void View();
  void RefrashGame();
  void SearchItem();
  void ViewItem();
  void OnSearchItem();
  void OnViewItem();

  // Navigation.
  void OnBackButtonPressed();
  void BackButtonPressed();
  void ActivateHomeScreen();
  void OnSelectLevelButtonPressed();
  void SelectLevelPopup();

  // The next line of a repetition starts: only its new position is shown.
  void NextLineSequence();

  // Fills gridTemplate with a Fifteen deal of the current size.
  void dealFifteen();

  // The cells of the grid now on screen, in child (= layout) order; cells being
  // removed are left out.
  std::vector<GridItem*> cells() const;
  // Number of palette swatches of the Colors game.
  int paletteSize() const;
  // What a cell of `value` reads: its number, or its letter in a letter table.
  std::string cellText(int32_t value) const;
  // Whether the level being played is the last of its kind's ladder.
  bool isLastLevel() const;
  // The kinds whose level completion shows the time the board took.
  static bool timed(Type t) { return rules::rulesFor(t).traits().timed; }
  // The board takes its first taps now: a timed kind's clock starts.
  void BoardTakesTaps();
  // The won board's statistics (the win, its time or moves, the best, the day) are
  // written now, once per board, inside the store action of whoever calls it: level
  // completion, with the ladder's step and the reward. Returns the board's score (empty
  // when no won board waits).
  BoardScore RecordWin();
  // Fifteen: a tile slid into the gap (or back, undoing the last move). The moves are
  // counted on the board and taken back one at a time, to the dealt board.
  void FifteenSlid(int32_t value, bool undo);
  void OnUndoButtonPressed();
  int32_t Moves() const { return static_cast<int32_t>(slides_.size()); }
  // The score of the last board whose win was recorded.
  const BoardScore& lastScore() const { return lastScore_; }
  // The statistics' name for the board's size: the letter tables keep bests of their own.
  std::string statsSize() const;
  // The cells that took a first move when the board was dealt (the knight's ride: the
  // squares from which an open tour exists), in reading order (row · columns + column).
  const std::vector<bool>& knightStarts() const { return knightStarts_; }
  // The level picker was closed: a won board left under it is dealt again, so the
  // screen never shows a board with nothing left to tap.
  void PickerClosed();

  void onEnable() override;
  // A turned phone or a resized window: the board on screen is placed again in its new room.
  void onFrame() override;
  void onQuit() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "GridManager"; }

 private:
  // Clones the cell template for [i, j] and initialises it.
  GridItem* createCell(int32_t value, const PictureRef& sprite);
  // Creates every cell from gridTemplate, first index outer.
  void createCells();
  // The deal and success steps of every kind, run by name.
  void fill();
  void randomUpdate();
  // The board as the rules see it: the cells' state in `all` (in screen order) and the
  // counters; and back.
  rules::Board board(const std::vector<GridItem*>& all) const;
  void showBoard(const rules::Board& b, const std::vector<GridItem*>& all);
  void finishLevel();
  // The board is left (home, another kind or level, a new deal): a win whose finish is
  // still to come is stored on this kind's ladder with its reward, and nothing of the
  // old board opens on screen any more.
  void settleBoard();
  void bankWin();
  // What the deciding right tap of a board leads to, applied by the success step.
  using Outcome = rules::Outcome;
  void settle(Outcome o);
  void applyOutcome();
  void lockBoard();
  void showCounter();
  Outcome outcome_ = Outcome::None;
  bool won_ = false;
  bool paidReshuffle_ = false;
  std::vector<bool> knightStarts_;
  int32_t at_ = -1;  // the cell last moved onto, as the rules keep it
  int32_t nextPlayable(int32_t from) const;  // the first playable key after `from`, -1 past the ladder
  int32_t storedKey() const;
  void refundSearch();
  void applyWidgetsForKind();
  // Cell side and place of the grid: as wide as the row budget allows, as tall as the
  // space between the counters and the palette or hint bar allows, centred in it.
  float placeGrid();
  // How much larger than its cells' own side a board may be drawn on a roomy screen.
  static constexpr float kMaxBoardGrowth = 1.5f;
  Vec2 placedFor_{0, 0};  // the canvas the board was placed on
  // Whether a popup of this screen may still open: not once the way home has begun.
  bool canOpenPopup(std::string_view what) const;
  // A deal step runs 0.1 s after LoadLevel, on the board LoadLevel built. A kind or size
  // picked in between (SetType, SetSize) makes that board stale: the step then deals
  // the board afresh instead of filling cells that are not there.
  template <void (GridManager::*Step)()>
  void dealStep();
  Type dealtType_ = Type::Squares;
  GridSize dealtSize_;
  // The won board's measures, until RecordWin writes them.
  struct Win {
    std::string kind, size;
    double seconds = -1;
    int moves = -1;
    int errors = 0;
  };
  std::optional<Win> pendingWin_;
  std::vector<int32_t> slides_;  // Fifteen: the tiles moved, in order, as undo takes them back
  void showUndo();
  BoardScore lastScore_;
  bool leaving_ = false;  // BackButtonPressed until the screen is next used
  bool finished_ = false;  // the board on screen was won
};

}  // namespace mg
