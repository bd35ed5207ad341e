#include "grid/GridManager.h"

#include <algorithm>
#include <cmath>

#include "economy/CurrencyManager.h"
#include "engine/ClipPlayer.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/RandomSource.h"
#include "engine/Tweens.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/Box.h"
#include "engine/ui/GridArranger.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "grid/BoardClock.h"
#include "grid/GridItem.h"
#include "grid/GridText.h"
#include "grid/HowToCard.h"
#include "grid/LevelComplete.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedText.h"
#include "localization/TextCase.h"
#include "services/AnalyticManager.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "stats/Statistics.h"

namespace mg {

namespace {

std::string counterText(int32_t a, int32_t b) { return std::to_string(a) + "/" + std::to_string(b); }

// A counter's numbers with the word that says what they count ("MISTAKES 1/3").
std::string wordedCounter(const char* tag, int32_t a, int32_t b) {
  const std::string text = LocalizationManager::Instance().GetLocalizedTextForTag(tag).value_or("{0}");
  return toUpperText(LocalizationExtention::replaceAll(text, "{0}", counterText(a, b)));
}

const char* counterTag(rules::CounterWord w) {
  switch (w) {
    case rules::CounterWord::Stage: return "txtCounterStage";
    case rules::CounterWord::Found: return "txtCounterFound";
    case rules::CounterWord::Pairs: return "txtCounterPairs";
    case rules::CounterWord::Visited: return "txtCounterVisited";
  }
  return "txtCounterFound";
}

// Scene references may be unset, so null is skipped here and in `enable`.
void show(SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

void enable(PushButton* b, bool on) {
  if (b) b->interactable = on;
}

}  // namespace

std::string_view GridManager::TypeName(Type t) { return rules::rulesFor(t).name(); }

std::string_view GridManager::STTypeName(STType t) {
  switch (t) {
    case STType::None: return "None";
    case STType::Numberal: return "Numberal";
    case STType::Ru: return "Ru";
    case STType::En: return "En";
  }
  return "None";
}

GridManager& GridManager::Instance() { return InstanceOnWindow(); }

std::string GridManager::SizeTxt() const { return std::to_string(size.x) + "x" + std::to_string(size.y); }

// The letters of the table being played, if it is a letter table.
static const std::string* lettersOf(const GridManager& gm) {
  if (!gm.rules().traits().alphabet) return nullptr;
  return gm.stType == GridManager::STType::Ru ? &gm.dataRu : gm.stType == GridManager::STType::En ? &gm.dataEn : nullptr;
}

std::string GridManager::statsSize() const {
  if (lettersOf(*this)) return SizeTxt() + " " + std::string(STTypeName(stType));
  return SizeTxt();
}

std::string GridManager::cellText(int32_t value) const {
  if (const std::string* letters = lettersOf(*this))
    if (auto letter = gridtext::letterAt(*letters, value - 1)) return *letter;
  return std::to_string(value);
}

// ---- Level ladder ----

std::string GridManager::progressKey() const {
  std::string k(TypeName(type));
  if (rules().traits().alphabet) {
    k += '-';
    k += STTypeName(stType);
  }
  return k;
}

int32_t GridManager::storedKey() const {
  return runtime().store().getInt(progressKey(), keyMin());
}

int32_t GridManager::keyMin() const { return rules().traits().firstKey; }

int32_t GridManager::keyMax() const {
  const auto n = static_cast<int32_t>(items.size());
  const rules::Traits& t = rules().traits();
  if (t.alphabet && stType != STType::Numberal) return std::min(t.letterLevels, n);
  return n;
}

// A stored key outside the table (a damaged save, a table that shrank) is brought back
// to the nearest key that can be played, so nothing reads past the table.
int32_t GridManager::key() const {
  const int32_t stored = storedKey();
  const int32_t last = keyMax() - 1;
  // An empty table gives 0, which SetSize then rejects with an error instead of reading an entry.
  if (last < 0) return 0;
  // std::clamp needs its lower bound to be no greater than the upper. For HorseRide with a table
  // of 2 entries, last is 1, so the lower bound drops from 2 to 1.
  const int32_t k = std::clamp(stored, std::min(keyMin(), last), last);
  if (HasKey(k)) return k;
  // A grid the kind cannot deal (FindPair on an odd grid) is not played: the next
  // playable entry is, else the nearest one below.
  for (int32_t up = k + 1; up <= last; ++up)
    if (HasKey(up)) return up;
  for (int32_t down = k - 1; down >= 0; --down)
    if (HasKey(down)) return down;
  return k;
}

bool GridManager::HasKey(int32_t i) const {
  if (i < 0 || i >= static_cast<int32_t>(items.size())) return false;
  const GridSize s = items[static_cast<size_t>(i)];
  return rules().playable(s.x, s.y);
}

int32_t GridManager::nextPlayable(int32_t from) const {
  for (int32_t k = from + 1; k < keyMax(); ++k)
    if (HasKey(k)) return k;
  return -1;
}

void GridManager::SetType(Type t, STType st, int32_t c, int32_t l, int32_t s) {
  settleBoard();
  type = t;
  stType = st;
  SetSize(key(), c, l, s);
}

void GridManager::SetSize(int32_t k, int32_t c, int32_t l, int32_t s) {
  if (k < 0 || k >= static_cast<int32_t>(items.size())) {
    Log::error("GridManager: level key " + std::to_string(k) + " is not in the level table of " +
               std::to_string(items.size()) + " entries; keeping the level as it is");
    return;
  }
  settleBoard();
  size = items[static_cast<size_t>(k)];
  count = c;
  level = l;
  step = s;
  error = 0;
  curKey = k;
}

void GridManager::NextLevel() {
  const int32_t k = key();
  if (curKey != k || curKey + 1 >= keyMax()) return;
  // Where the kind's ladder leads from here, on to the first grid it can deal.
  int32_t next = std::min(rules().advance(k), keyMax() - 1);
  while (next < keyMax() && !HasKey(next)) ++next;
  if (next < keyMax()) runtime().store().setInt(progressKey(), next);
}

void GridManager::Next() {
  // The end of the ladder (no playable entry after the level just won) leads home.
  if (nextPlayable(curKey) < 0 || key() == curKey) {
    BackButtonPressed();
    return;
  }
  SetSize(key(), 3, 1, 0);
}

// ---- Loading a level ----

void GridManager::applyWidgetsForKind() {
  const rules::Traits::Screen& r = rules().traits().screen;
  show(Colors ? &Colors->object() : nullptr, r.palette);
  show(Count, r.count);
  show(Error, r.error);
  show(Time, r.clock);
  show(undo ? &undo->object() : nullptr, r.undo);
  enable(view, r.view);
  enable(search, r.search);
  if (title)
    if (auto* text = title->object().get<LocalizedText>()) {
      const auto it = titleTags.find(progressKey());
      if (it != titleTags.end() && text->txtTag != it->second) {
        text->txtTag = it->second;
        text->SetLocalizedText();
      }
    }
}

float GridManager::placeGrid() {
  const int x = size.x, y = size.y;
  float side = static_cast<float>(std::min((990 - 10 * x) / x, 196));
  Box* box = gridLayoutGroup->object().get<Box>();
  const SceneObject* screen = gridLayoutGroup->object().parent();
  const Box* screenBox = screen ? screen->get<Box>() : nullptr;
  const Box* above = Count ? Count->get<Box>() : nullptr;
  const SceneObject* below =
      rules().traits().screen.palette && Colors ? &Colors->object() : (search ? search->object().parent() : nullptr);
  const Box* belowBox = below ? below->get<Box>() : nullptr;
  if (!box || !screenBox || !above || !belowBox) return side;
  constexpr float kMargin = 24;
  const float top = above->worldRect().y - kMargin;
  const Rect b = belowBox->worldRect();
  const float bottom = b.y + b.h + kMargin;
  const float room = top - bottom;
  if (room <= 0) return side;
  side = std::min(side, std::floor((room - 10.0f * static_cast<float>(y - 1)) / static_cast<float>(y)));
  const float height = side * static_cast<float>(y) + 10.0f * static_cast<float>(y - 1);
  const Rect s = screenBox->worldRect();
  box->sizeDelta.y = height;
  box->anchoredPosition.y = (top - room / 2) - (s.y + s.h);  // centre, from the top anchor
  // The cells keep the side the rules give them; a board that leaves much of a tall
  // screen empty is drawn larger as a whole, up to a cell a thumb covers with room to spare.
  const float width = side * static_cast<float>(x) + 10.0f * static_cast<float>(x - 1);
  const float grow = std::min({990.0f / width, room / height, kMaxBoardGrowth});
  box->pivot = {0.5f, 0.5f};
  box->scale = grow > 1 ? Vec2{grow, grow} : Vec2{1, 1};
  // The container as wide as its cells, so that grown it still stays on the screen.
  box->sizeDelta.x = width;
  return side;
}

void GridManager::LoadLevel() {
  settleBoard();
  leaving_ = false;
  finished_ = false;
  won_ = false;
  paidReshuffle_ = false;
  applyWidgetsForKind();

  countCur = 0;
  errorMax = 3;
  if (clock) clock->Reset();
  slides_.clear();
  showUndo();
  rules().limits(size.x * size.y, count, errorMax);

  showCounter();
  if (uiError) uiError->text = wordedCounter("txtCounterMistakes", error, errorMax);

  // The old board goes; so do the steps still pending for it and the cell references
  // into it (a mismatch still showing must not lock the new board).
  for (std::string_view prefix : {"fill", "randomUpdate"})
    for (Type t : rules::kinds()) cancelCall(std::string(prefix) + std::string(TypeName(t)));
  if (gridLayoutGroup) {
    SceneObject& grid = gridLayoutGroup->object();
    for (size_t i = 0; i < grid.childCount(); ++i) grid.child(i).destroy();
  }
  gridItems.clear();
  PrevSelected.reset();
  ItemSelected.reset();
  IsErrorFindPair = false;
  at_ = -1;

  const int32_t x = size.x, y = size.y;
  if (x <= 0 || y <= 0) {
    Log::error("GridManager: no grid to build for size " + SizeTxt());
    gridTemplate.clear();
    return;
  }
  if (gridLayoutGroup) {
    const float side = placeGrid();
    placedFor_ = runtime().canvasSize();
    gridLayoutGroup->cellSize = {side, side};
    gridLayoutGroup->spacing = {10, 10};
    gridLayoutGroup->columns = x;
  }
  gridTemplate.assign(static_cast<size_t>(x), std::vector<int32_t>(static_cast<size_t>(y), 0));
  dealtType_ = type;
  dealtSize_ = size;

  const std::string name(TypeName(type));
  callLater("fill" + name, 0.1);
  callLater("randomUpdate" + name, 0.1);
  AnalyticManager::Instance().SetLog(name, {size.x, size.y});
}

GridItem* GridManager::createCell(int32_t value, const PictureRef& sprite) {
  if (!itemPrefab || !gridLayoutGroup) {
    Log::error("GridManager: no cell template or grid container; the board stays empty");
    return nullptr;
  }
  SceneObject& grid = gridLayoutGroup->object();
  size_t made = 0;
  for (size_t i = 0; i < grid.childCount(); ++i) made += grid.child(i).destroyed() ? 0 : 1;
  SceneObject& o = itemPrefab->object().clone(grid, "cell-" + std::to_string(made));
  o.setActive(true);
  auto* cell = o.get<GridItem>();
  if (cell) cell->Init(type, value, sprite);
  return cell;
}

// Each cell takes the value its kind reads off gridTemplate and, for the kinds with
// pictures, picture Icons[value].
void GridManager::createCells() {
  const rules::GridRules& r = rules();
  for (int32_t i = 0; i < size.x; ++i)
    for (int32_t j = 0; j < size.y; ++j) {
      const int32_t v = r.cellValue(gridTemplate[static_cast<size_t>(i)][static_cast<size_t>(j)], size.x * size.y);
      PictureRef sprite;
      if (r.traits().pictures) {
        if (v >= 0 && v < static_cast<int32_t>(Icons.size()))
          sprite = Icons[static_cast<size_t>(v)];
        else
          Log::warning("GridManager: no picture " + std::to_string(v) + " in Icons; the cell shows none");
      }
      if (GridItem* cell = createCell(v, sprite)) gridItems.push_back(cell);
    }
}

void GridManager::fill() {
  const rules::GridRules& r = rules();
  gridItems.clear();
  r.deal(gridTemplate, {size.x, size.y, count, paletteSize()}, RandomSource::current());
  createCells();
  const std::vector<GridItem*> all = cells();
  rules::Board b = board(all);
  r.start(b);
  showBoard(b, all);
  knightStarts_ = b.reachable;
  for (GridItem* c : all)
    if (c->NextStep && c->selected) fadeTo(*c->selected, 1, c->duration);
  if (auto first = r.shown(b)) all[static_cast<size_t>(*first)]->IconView();
  if (r.traits().takesTapsAtDeal) BoardTakesTaps();
}

// The second shuffle of the deal step: the cells already hold their values, so the board
// does not change; its draws keep the random source where it has always been.
void GridManager::randomUpdate() { rules().reshuffle(gridTemplate, RandomSource::current()); }

void GridManager::dealFifteen() {
  rules::rulesFor(Type::Fifteen).deal(gridTemplate, {size.x, size.y, count, 0}, RandomSource::current());
}

rules::Board GridManager::board(const std::vector<GridItem*>& all) const {
  rules::Board b;
  b.columns = size.x;
  b.rows = size.y;
  for (GridItem* c : all) {
    b.values.push_back(c->value);
    b.found.push_back(c->IsSuccess);
    b.reachable.push_back(c->NextStep);
    b.tappable.push_back(c->isInteractable());
  }
  b.count = count;
  b.level = level;
  b.step = step;
  b.currentStep = currentStep;
  b.order = number;
  auto indexOf = [&all](GridItem* c) {
    const auto it = std::find(all.begin(), all.end(), c);
    return c && it != all.end() ? static_cast<int32_t>(it - all.begin()) : -1;
  };
  b.waiting = indexOf(PrevSelected.get());
  b.selected = indexOf(ItemSelected.get());
  b.mismatch = IsErrorFindPair;
  b.settled = outcome_ != Outcome::None || won_;
  b.at = at_;
  return b;
}

void GridManager::showBoard(const rules::Board& b, const std::vector<GridItem*>& all) {
  for (size_t k = 0; k < all.size() && k < b.values.size(); ++k) {
    all[k]->value = b.values[k];
    all[k]->IsSuccess = b.found[k];
    all[k]->NextStep = b.reachable[k];
  }
  count = b.count;
  level = b.level;
  step = b.step;
  currentStep = b.currentStep;
  number = b.order;
  auto cellAt = [&all](int32_t k) { return k >= 0 && k < static_cast<int32_t>(all.size()) ? all[static_cast<size_t>(k)] : nullptr; };
  PrevSelected = cellAt(b.waiting);
  ItemSelected = cellAt(b.selected);
  IsErrorFindPair = b.mismatch;
  at_ = b.at;
  const rules::GridRules& r = rules();
  for (size_t k = 0; k < all.size() && k < b.values.size(); ++k) all[k]->ShowLook(r.look(b, static_cast<int32_t>(k)));
}

// Reads the live cells from the scene rather than from gridItems, which is filled only when
// createCells is told to keep the list.
std::vector<GridItem*> GridManager::cells() const {
  std::vector<GridItem*> out;
  if (!gridLayoutGroup) return out;
  SceneObject& grid = gridLayoutGroup->object();
  for (size_t i = 0; i < grid.childCount(); ++i) {
    SceneObject& ch = grid.child(i);
    if (ch.destroyed()) continue;
    if (auto* c = ch.get<GridItem>()) out.push_back(c);
  }
  return out;
}

int GridManager::paletteSize() const { return Colors ? static_cast<int>(Colors->object().childCount()) : 0; }

// ---- Play ----

void GridManager::IsSuccess() {
  // The name is built now, so the check that runs later belongs to the kind that was tapped.
  // LoadLevel cancels a pending one, so an old board's check cannot judge a new board.
  const std::string name = "isSuccess" + std::string(TypeName(type));
  Log::debug(name);
  callLater(name, 0.1);
}

rules::Judgement GridManager::judge(GridItem& cell, int32_t paint, bool undone) {
  std::vector<GridItem*> all = cells();
  const auto at = std::find(all.begin(), all.end(), &cell);
  if (at == all.end()) return {};
  const auto k = static_cast<int32_t>(at - all.begin());
  const rules::GridRules& r = rules::rulesFor(cell.type);
  rules::Board b = board(all);
  const rules::Judgement j = paint >= 0 ? r.paint(b, k, paint) : r.tap(b, k);
  if (r.traits().slides && j.verdict != rules::Verdict::Ignored && j.partner >= 0) {
    // The tile and the gap change places in the grid's child order, which is where they
    // stand; the moves are counted before the outcome, so a winning slide's board is won
    // with its moves.
    GridItem* gap = all[static_cast<size_t>(j.partner)];
    const int mine = cell.object().siblingIndex(), theirs = gap->object().siblingIndex();
    cell.object().setSiblingIndex(theirs);
    gap->object().setSiblingIndex(mine);
    std::swap(all[static_cast<size_t>(k)], all[static_cast<size_t>(j.partner)]);
    if (gridLayoutGroup) gridLayoutGroup->arrange();
    showBoard(b, all);
    FifteenSlid(cell.value, undone);
  } else {
    showBoard(b, all);
  }
  settle(j.outcome);
  if (j.verdict == rules::Verdict::Right) OnClick(true);
  if (j.verdict == rules::Verdict::Wrong) OnClick(false);
  return j;
}

void GridManager::OnClick(bool isSuccess) {
  if (isSuccess) {
    ++countCur;
    showCounter();
    return;
  }
  if (!rules().traits().countsErrors) return;
  ++error;
  if (uiError) uiError->text = wordedCounter("txtCounterMistakes", error, errorMax);
  // One popup for the limit, however many wrong taps follow before it opens.
  const bool popupOn = UIController::Instance().errorPopup && UIController::Instance().errorPopup->activeInHierarchy();
  if (error >= errorMax && !won_ && !popupOn && !isCallPending("OnError")) callLater("OnError", 1.0);
}

// The outcome is decided at the tap that changes the board, so a tap that follows at
// once is judged against the new state and a stage is counted once.
void GridManager::settle(Outcome o) {
  if (o == Outcome::None) return;
  outcome_ = o;
  lockBoard();
  if (o != Outcome::Won) return;
  won_ = true;
  cancelCall("OnError");
  const rules::Traits& t = rules().traits();
  // Kept to the millisecond, as the statistics store it.
  const double seconds = clock && t.timed ? std::round(clock->Stop() * 1000) / 1000 : -1;
  // Written when the win is shown or banked, with the ladder's step and the reward.
  pendingWin_ = Win{std::string(TypeName(type)), statsSize(), seconds, t.countsMoves ? Moves() : -1, error};
  showUndo();
}

void GridManager::BoardTakesTaps() {
  if (clock && timed(type) && !won_) clock->Start();
}

BoardScore GridManager::RecordWin() {
  if (!pendingWin_) return {};
  const Win w = *pendingWin_;
  pendingWin_.reset();
  StoreAction record(runtime().store());  // the statistics' keys together, within the caller's action
  Statistics& stats = Statistics::Instance();
  BoardScore score;
  score.seconds = w.seconds;
  score.moves = w.moves;
  // The best before this win, -1 when there was none.
  const double before = w.seconds >= 0 ? stats.bestTime(w.kind, w.size).value_or(-1) : -1;
  const int fewest = w.moves >= 0 ? stats.bestMoves(w.kind, w.size).value_or(-1) : -1;
  stats.recordGridWin(w.kind, w.size, w.seconds, w.errors, w.moves);
  if (w.seconds >= 0) {
    score.bestSeconds = before >= 0 ? std::min(before, w.seconds) : w.seconds;
    score.newBest = before >= 0 && w.seconds < before;
  }
  if (w.moves >= 0) {
    score.bestMoves = fewest >= 0 ? std::min(fewest, w.moves) : w.moves;
    score.newBest = fewest >= 0 && w.moves < fewest;
  }
  lastScore_ = score;
  return score;
}

// The success step: the decided stage end or win takes effect once the mark is shown.
void GridManager::applyOutcome() {
  const Outcome o = outcome_;
  outcome_ = Outcome::None;
  switch (o) {
    case Outcome::None: return;
    case Outcome::NextStage: callLater("LoadLevel", 0.1); return;
    case Outcome::NextLine: callLater("NextLineSequence", 1.0); return;
    case Outcome::Won:
      if (rules().traits().stepRestartsOnWin) step = 0;
      currentStep = 0;
      finishLevel();
      return;
  }
}

void GridManager::NextLineSequence() {
  Log::debug("NextLineSequence");
  const std::vector<GridItem*> all = cells();
  rules::Board b = board(all);
  rules().nextLine(b);
  showBoard(b, all);
  for (GridItem* c : all) {
    c->Interactable(false);
    c->IconHide();
  }
  if (auto first = rules().shown(b)) all[static_cast<size_t>(*first)]->IconView();
}

void GridManager::lockBoard() {
  for (GridItem* c : cells()) c->Interactable(false);
}

// What a player can read: the stage of the level's stages, the found of all targets, or
// the moves made.
void GridManager::showCounter() {
  if (!uiCount) return;
  if (rules().traits().countsMoves) {
    const std::string moves = LocalizationManager::Instance().GetLocalizedTextForTag("txtMoves").value_or("{0}");
    uiCount->text = toUpperText(LocalizationExtention::replaceAll(moves, "{0}", std::to_string(Moves())));
    return;
  }
  const rules::Counter c = rules().counter(board({}), countCur, won_);
  uiCount->text = wordedCounter(counterTag(c.word), c.done, c.total);
}

void GridManager::FifteenSlid(int32_t value, bool undone) {
  if (undone) {
    if (!slides_.empty()) slides_.pop_back();
  } else {
    slides_.push_back(value);
  }
  showCounter();
  showUndo();
}

void GridManager::showUndo() {
  if (undo) undo->interactable = rules().traits().screen.undo && !slides_.empty() && !won_;
}

// The last tile moved slides back into the gap it left, which is beside it.
void GridManager::OnUndoButtonPressed() {
  if (!rules().traits().screen.undo || slides_.empty() || won_ || leaving_) return;
  const int32_t last = slides_.back();
  for (GridItem* c : gridItems)
    if (c->value == last && c->Slide(true)) return;
  Log::warning("GridManager: the last move cannot be taken back; the move list is cleared");
  slides_.clear();
  showUndo();
}

bool GridManager::isLastLevel() const {
  return nextPlayable(curKey) < 0;
}

void GridManager::ResetError() {
  error = 0;
  if (uiError) uiError->text = wordedCounter("txtCounterMistakes", 0, errorMax);
}

void GridManager::NoStep() { callLater("OnErrorNoStep", 1.0); }

// The error and dead-end popups come a second after the tap that caused them; by then
// the player may be on the way home, where they would open over the home screen.
bool GridManager::canOpenPopup(std::string_view what) const {
  // leaving_ covers the 0.2 s between the start of the exit and the moment the screen is really
  // switched off; the active test covers the time after that.
  if (!leaving_ && object().activeInHierarchy()) return true;
  Log::info("GridManager: the " + std::string(what) + " is not opened; the grid screen is closed or closing");
  return false;
}

void GridManager::OnErrorNoStep() {
  if (canOpenPopup("dead-end popup")) UIExtentions::Activate(UIController::Instance().errorNoStepPopup);
}
void GridManager::OnError() {
  if (won_ || error < errorMax) return;  // won meanwhile, or the errors were forgiven
  if (canOpenPopup("error popup")) UIExtentions::Activate(UIController::Instance().errorPopup);
}

// One swatch per selection: the selected cell is judged once and the selection ends.
void GridManager::ItemValue(int32_t value) {
  GridItem* cell = ItemSelected.get();
  ItemSelected.reset();
  if (cell && !cell->IsSuccess) cell->SetValue(value);
}

// Every won level ends here, once: the highest unlocked level opens level completion, a
// replayed older one the level picker. A board already left shows nothing.
void GridManager::finishLevel() {
  if (!won_ || finished_) return;
  finished_ = true;
  if (leaving_ || !object().activeInHierarchy()) {
    bankWin();
  } else if (curKey == key()) {
    UIController::Instance().OnGridLevelCompleted();  // level completion stores the win
  } else {
    RecordWin();  // a replay: its statistics are all there is to store
    callLater("SelectLevelPopup", 0.2);
  }
}

void GridManager::settleBoard() {
  if (won_ && !finished_) {
    finished_ = true;
    bankWin();
  }
  outcome_ = Outcome::None;
  for (Type t : rules::kinds()) cancelCall("isSuccess" + std::string(TypeName(t)));
  cancelCall("NextLineSequence");
}

// The win of a board left before its finish: the ladder moves and the reward is paid as
// level completion would have done, in one action with the win's statistics; a replay of
// an older level stores its statistics only.
void GridManager::bankWin() {
  StoreAction win(runtime().store());
  if (curKey == key()) {
    Log::info("GridManager: the " + progressKey() + " " + SizeTxt() + " board was won and left before its finish; the win is stored");
    NextLevel();
    CurrencyManager::Instance().AddCoinBalance(LevelComplete::kCoinReward);
  }
  RecordWin();
}

// The game closed while a won board's mark was still showing: the win is stored as if it
// had been left.
void GridManager::onQuit() { settleBoard(); }

// ---- Hints ----

void GridManager::Refrash() {
  if (InputManager::Instance().canInput()) UIExtentions::Activate(UIController::Instance().refrashPopup);
}
void GridManager::Searsh() {
  if (InputManager::Instance().canInput()) UIExtentions::Activate(UIController::Instance().searchPopup);
}
void GridManager::View() {
  if (InputManager::Instance().canInput()) UIExtentions::Activate(UIController::Instance().viewPopup);
}
void GridManager::RefrashGame() {
  paidReshuffle_ = true;
  callLater("LoadLevel", 1.0);
}
void GridManager::SearchItem() { callLater("OnSearchItem", 1.0); }
void GridManager::ViewItem() { callLater("OnViewItem", 1.0); }

void GridManager::refundSearch() {
  Log::info("GridManager: the search hint found nothing to act on; its price is returned");
  CurrencyManager& wallet = CurrencyManager::Instance();
  wallet.ReturnCoins(wallet.priceFor(CoinUsePurpose::SEARCH_ITEM));
}

// The kind's rules name the taps that find something for the player; each is made as the
// player would, so it is judged and counted the same way.
void GridManager::OnSearchItem() {
  const std::vector<GridItem*> all = cells();
  const std::vector<rules::Tap> taps = rules().search(board(all), RandomSource::current());
  if (taps.empty()) return refundSearch();
  for (const rules::Tap& t : taps) {
    all[static_cast<size_t>(t.cell)]->onClick();
    if (t.paint >= 0) ItemValue(t.paint);
  }
}

void GridManager::OnViewItem() {
  const std::vector<GridItem*> all = cells();
  const bool anyTarget = rules().showsAgain(board(all));
  for (GridItem* c : all) c->View();
  if (!anyTarget) {
    Log::info("GridManager: the show-again hint found nothing to show; its price is returned");
    CurrencyManager& wallet = CurrencyManager::Instance();
    wallet.ReturnCoins(wallet.priceFor(CoinUsePurpose::VIEW_ITEM));
  }
}

// ---- Navigation ----

void GridManager::OnBackButtonPressed() {
  // The touch gate applies to the player's tap. Next() calls BackButtonPressed directly, so the
  // gate cannot swallow the exit after the last level.
  if (InputManager::Instance().canInput()) BackButtonPressed();
}

void GridManager::BackButtonPressed() {
  settleBoard();
  // A hint paid for and not yet given is given back: the board it was for is gone.
  struct Pending {
    const char* call;
    CoinUsePurpose purpose;
  };
  for (const Pending& p : {Pending{"OnSearchItem", CoinUsePurpose::SEARCH_ITEM}, Pending{"OnViewItem", CoinUsePurpose::VIEW_ITEM},
                           Pending{"LoadLevel", CoinUsePurpose::REFRASH_GAME}}) {
    if (!isCallPending(p.call) || (p.purpose == CoinUsePurpose::REFRASH_GAME && !paidReshuffle_)) continue;
    cancelCall(p.call);
    Log::info(std::string("GridManager: a hint paid for was still to come when the board was left; its price is returned (") + p.call + ")");
    CurrencyManager& wallet = CurrencyManager::Instance();
    wallet.ReturnCoins(wallet.priceFor(p.purpose));
  }
  paidReshuffle_ = false;
  leaving_ = true;
  for (SceneObject* o : {btnBack, header})
    if (o)
      if (auto* clips = o->get<ClipPlayer>()) clips->trigger("Exit");
  callLater("ActivateHomeScreen", 0.2);
}

// The screen's popups go with it: one opened beneath another (the error popup over a
// hint offer) would otherwise stay open under the home screen.
void GridManager::ActivateHomeScreen() {
  const UIController& ui = UIController::Instance();
  for (SceneObject* popup : {ui.refrashPopup, ui.searchPopup, ui.viewPopup, ui.errorPopup, ui.errorNoStepPopup,
                             ui.selectLevelPopup, ui.getMoreCoinsPopup})
    UIExtentions::Deactivate(popup);
  // The screen goes at once: the home screen fades in on its own, not over a board.
  object().setActive(false);
  UIController::Instance().Pop(object().name());
  UIExtentions::Activate(UIController::Instance().homeScreen);
}

void GridManager::OnSelectLevelButtonPressed() {
  // finishLevel queues the same step after a replayed win; the step checks again that the screen
  // is still open.
  if (InputManager::Instance().canInput()) callLater("SelectLevelPopup", 0.2);
}

void GridManager::SelectLevelPopup() {
  if (canOpenPopup("level picker")) UIExtentions::Activate(UIController::Instance().selectLevelPopup);
}

// Closing the picker in the middle of a level leaves the board as it is. After a win the chosen
// size is dealt, so the player does not stay on a finished board.
void GridManager::PickerClosed() {
  if (finished_ && !leaving_ && object().activeInHierarchy()) LoadLevel();
}

void GridManager::onFrame() {
  if (!gridLayoutGroup || placedFor_ == runtime().canvasSize() || placedFor_ == Vec2{0, 0}) return;
  placedFor_ = runtime().canvasSize();
  ui::updateLayouts(runtime().root());  // the bars above and below the board in their new places
  const float side = placeGrid();
  gridLayoutGroup->cellSize = {side, side};
}

void GridManager::onEnable() {
  leaving_ = false;
  // Leaving played "Exit" on these; bring them back for this visit.
  for (SceneObject* o : {btnBack, header})
    if (o)
      if (auto* clips = o->get<ClipPlayer>(); clips && clips->lastPlayed() == "Exit") clips->trigger("Enter");
  // A kind played for the first time is explained first; its board is dealt when the
  // card is closed, so no flash passes unseen beneath it.
  if (howTo && !runtime().store().hasKey(HowToCard::seenKey(type))) {
    applyWidgetsForKind();
    if (gridLayoutGroup) UIExtentions::ClearAllChild(&gridLayoutGroup->object());
    gridItems.clear();
    howTo->Open(true);
    return;
  }
  callLater("LoadLevel", 0.1);
}

// Wraps a fill or randomUpdate step so that it runs only on the board it was queued for. With a
// template dealt for 3x3 and size now 5x5, the step would index past its end. LoadLevel cancels
// the remaining steps, so the restart does not deal twice.
template <void (GridManager::*Step)()>
void GridManager::dealStep() {
  if (type != dealtType_ || size != dealtSize_) {
    Log::info("GridManager: the " + std::string(TypeName(type)) + " " + SizeTxt() +
              " board was picked before the last one was dealt; dealing it afresh");
    LoadLevel();
    return;
  }
  (this->*Step)();
}

const MethodTable& GridManager::methods() const {
  static const MethodTable t = [] {
    MethodTable m;
    m.call("LoadLevel", &GridManager::LoadLevel)
        .call("OnError", &GridManager::OnError)
        .call("OnErrorNoStep", &GridManager::OnErrorNoStep)
        .call("OnSearchItem", &GridManager::OnSearchItem)
        .call("OnViewItem", &GridManager::OnViewItem)
        .call("ActivateHomeScreen", &GridManager::ActivateHomeScreen)
        .call("SelectLevelPopup", &GridManager::SelectLevelPopup)
        .call("NextLineSequence", &GridManager::NextLineSequence)
        .call("NextLevel", &GridManager::NextLevel)
        .call("Next", &GridManager::Next)
        .call("ResetError", &GridManager::ResetError)
        .call("Refrash", &GridManager::Refrash)
        .call("Searsh", &GridManager::Searsh)
        .call("View", &GridManager::View)
        .call("OnBackButtonPressed", &GridManager::OnBackButtonPressed)
        .call("OnSelectLevelButtonPressed", &GridManager::OnSelectLevelButtonPressed)
        .call("OnUndoButtonPressed", &GridManager::OnUndoButtonPressed);
    // Every kind's steps go by its own name and do the same: deal with its rules, apply
    // the outcome its rules decided.
    for (Type kind : rules::kinds()) {
      const std::string name(TypeName(kind));
      m.call("fill" + name, &GridManager::dealStep<&GridManager::fill>)
          .call("randomUpdate" + name, &GridManager::dealStep<&GridManager::randomUpdate>)
          .call("isSuccess" + name, &GridManager::applyOutcome);
    }
    return m;
  }();
  return t;
}

}  // namespace mg
