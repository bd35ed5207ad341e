#include "grid/GridManager.h"

#include <algorithm>
#include <cmath>

#include "economy/CurrencyManager.h"
#include "engine/ClipPlayer.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/RandomSource.h"
#include "engine/ui/Box.h"
#include "engine/ui/GridArranger.h"
#include "engine/ui/Label.h"
#include "engine/ui/PushButton.h"
#include "grid/BoardClock.h"
#include "grid/GridItem.h"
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

void show(SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

void enable(PushButton* b, bool on) {
  if (b) b->interactable = on;
}

}  // namespace

std::string_view GridManager::TypeName(Type t) {
  switch (t) {
    case Type::Squares: return "Squares";
    case Type::Numbers: return "Numbers";
    case Type::Colors: return "Colors";
    case Type::Sequence: return "Sequence";
    case Type::HorseRide: return "HorseRide";
    case Type::Fifteen: return "Fifteen";
    case Type::FindPair: return "FindPair";
    case Type::ST: return "ST";
  }
  return "Squares";
}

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

int GridManager::R(int lo, int hi) { return RandomSource::current().freshGenerator().next(lo, hi); }

std::string GridManager::SizeTxt() const { return std::to_string(size.x) + "x" + std::to_string(size.y); }

std::string GridManager::statsSize() const {
  if (type == Type::ST && (stType == STType::Ru || stType == STType::En)) return SizeTxt() + " " + std::string(STTypeName(stType));
  return SizeTxt();
}

// ---- Level ladder ----

std::string GridManager::progressKey() const {
  std::string k(TypeName(type));
  if (type == Type::ST) {
    k += '-';
    k += STTypeName(stType);
  }
  return k;
}

int32_t GridManager::storedKey() const {
  return runtime().store().getInt(progressKey(), type == Type::HorseRide ? 2 : 0);
}

int32_t GridManager::keyMin() const { return type == Type::HorseRide ? 2 : 0; }

int32_t GridManager::keyMax() const {
  const auto n = static_cast<int32_t>(items.size());
  if (type == Type::ST && stType != STType::Numberal) return std::min(5, n);
  return n;
}

// A stored key outside the table (a damaged save, a table that shrank) is brought back
// to the nearest key that can be played, so nothing reads past the table.
int32_t GridManager::key() const {
  const int32_t stored = storedKey();
  const int32_t last = keyMax() - 1;
  if (last < 0) return 0;
  const int32_t k = std::clamp(stored, std::min(keyMin(), last), last);
  if (HasKey(k)) return k;
  // FindPair on an odd grid cannot be dealt (the first entry is 3x3): the next even
  // entry is the one played, else the nearest one below.
  for (int32_t up = k + 1; up <= last; ++up)
    if (HasKey(up)) return up;
  for (int32_t down = k - 1; down >= 0; --down)
    if (HasKey(down)) return down;
  return k;
}

bool GridManager::HasKey(int32_t i) const {
  if (i < 0 || i >= static_cast<int32_t>(items.size())) return false;
  if (type != Type::FindPair) return true;
  return !(items[static_cast<size_t>(i)].x % 2 != 0 && items[static_cast<size_t>(i)].y % 2 != 0);
}

// The distance from `from` to the next entry with an even cell count; 0 when the table
// ends first (the ladder is finished).
int GridManager::nextEvenEntry(int32_t from) const {
  const auto n = static_cast<int32_t>(items.size());
  for (int32_t k = from + 1; k < n; ++k) {
    const GridSize s = items[static_cast<size_t>(k)];
    if ((s.x * s.y) % 2 == 0) return k - from;
  }
  return 0;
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
  auto& store = runtime().store();
  switch (type) {
    case Type::HorseRide:
      store.setInt(progressKey(), std::min(k == 2 ? k + 2 : k + 1, keyMax() - 1));
      break;
    case Type::FindPair:
      if (int n = nextEvenEntry(k); n > 0) store.setInt(progressKey(), k + n);
      break;
    default:
      store.setInt(progressKey(), k + 1);
      break;
  }
}

void GridManager::Next() {
  // How far the next playable entry lies beyond the level just won; for FindPair it
  // skips odd grids, and the end of the table finishes the ladder.
  int n = 1;
  if (type == Type::FindPair) n = nextEvenEntry(curKey);
  if (n <= 0 || curKey + n >= keyMax() || key() == curKey) {
    BackButtonPressed();
    return;
  }
  SetSize(key(), 3, 1, 0);
}

// ---- Loading a level ----

void GridManager::applyWidgetsForKind() {
  struct Row {
    bool palette, count, error, view, search;
  };
  static constexpr Row rows[] = {
      {false, true, true, true, true},     // Squares
      {false, true, true, true, true},     // Numbers
      {true, true, true, true, true},      // Colors
      {false, true, true, false, true},    // Sequence
      {false, true, true, false, false},   // HorseRide
      {false, true, false, false, false},  // Fifteen: the moves
      {false, true, true, false, true},    // FindPair
      {false, true, false, false, true},   // ST
  };
  const Row& r = rows[static_cast<int>(type)];
  show(Colors ? &Colors->object() : nullptr, r.palette);
  show(Count, r.count);
  show(Error, r.error);
  show(Time, type == Type::ST);
  show(undo ? &undo->object() : nullptr, type == Type::Fifteen);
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
  const SceneObject* below = type == Type::Colors && Colors ? &Colors->object() : (search ? search->object().parent() : nullptr);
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
  if (type == Type::FindPair) count = errorMax = size.x * size.y / 2;

  showCounter();
  if (uiError) uiError->text = counterText(error, errorMax);

  // The old board goes; so do the steps still pending for it and the cell references
  // into it (a mismatch still showing must not lock the new board).
  for (std::string_view prefix : {"fill", "randomUpdate"})
    for (int t = 0; t <= static_cast<int>(Type::ST); ++t)
      cancelCall(std::string(prefix) + std::string(TypeName(static_cast<Type>(t))));
  if (gridLayoutGroup) {
    SceneObject& grid = gridLayoutGroup->object();
    for (size_t i = 0; i < grid.childCount(); ++i) grid.child(i).destroy();
  }
  gridItems.clear();
  PrevSelected.reset();
  ItemSelected.reset();
  IsErrorFindPair = false;

  const int32_t x = size.x, y = size.y;
  if (x <= 0 || y <= 0) {
    Log::error("GridManager: no grid to build for size " + SizeTxt());
    gridTemplate.clear();
    return;
  }
  if (gridLayoutGroup) {
    const float side = placeGrid();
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

GridItem* GridManager::createCell(Type kind, int32_t value, const PictureRef& sprite) {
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
  if (cell) cell->Init(kind, value, sprite);
  return cell;
}

// Creates every cell from gridTemplate, first index outer. With `modulo`, the cell value
// is the template value modulo it (FindPair). With icons, each cell takes Icons[value].
void GridManager::createCells(Type kind, bool keepList, bool withIcons, int modulo) {
  for (int32_t i = 0; i < size.x; ++i)
    for (int32_t j = 0; j < size.y; ++j) {
      int32_t v = gridTemplate[static_cast<size_t>(i)][static_cast<size_t>(j)];
      if (modulo > 0) v %= modulo;
      PictureRef sprite;
      if (withIcons) {
        if (v >= 0 && v < static_cast<int32_t>(Icons.size()))
          sprite = Icons[static_cast<size_t>(v)];
        else
          Log::warning("GridManager: no picture " + std::to_string(v) + " in Icons; the cell shows none");
      }
      GridItem* cell = createCell(kind, v, sprite);
      if (keepList && cell) gridItems.push_back(cell);
    }
}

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
  const std::string name = "isSuccess" + std::string(TypeName(type));
  Log::debug(name);
  callLater(name, 0.1);
}

bool GridManager::OnClick(bool isSuccess) {
  if (isSuccess) {
    ++countCur;
    const bool decided = decide() != Outcome::None;
    showCounter();
    return decided;
  }
  if (type == Type::Fifteen) return false;
  ++error;
  if (uiError) uiError->text = counterText(error, errorMax);
  // One popup for the limit, however many wrong taps follow before it opens.
  const bool popupOn = UIController::Instance().errorPopup && UIController::Instance().errorPopup->activeInHierarchy();
  if (error >= errorMax && !won_ && !popupOn && !isCallPending("OnError")) callLater("OnError", 1.0);
  return false;
}

// The stage and board rules, applied at the tap that changes the board, so a tap that
// follows at once is judged against the new state and a stage is counted once.
GridManager::Outcome GridManager::decide() {
  if (outcome_ != Outcome::None || won_) return Outcome::None;
  const int x = size.x, y = size.y;
  const std::vector<GridItem*> all = cells();
  const auto found = static_cast<int>(std::count_if(all.begin(), all.end(), [](GridItem* c) { return c->IsSuccess; }));
  const bool allFound = found == static_cast<int>(all.size());
  Outcome o = Outcome::None;
  switch (type) {
    case Type::Squares:
    case Type::Numbers:
    case Type::Colors: {
      if (found != count) return Outcome::None;
      ++step;
      const int r = (step / std::max(1, level)) % y;
      if (r != 0 || (x >= 4 && found < (x * y - y) / 2)) {
        if (x >= 4) count = found + 1;
        o = Outcome::NextStage;
      } else {
        count = 3;
        ++level;
        o = Outcome::Won;
      }
      break;
    }
    case Type::Sequence:
      if (currentStep != step) {
        ++currentStep;
        return Outcome::None;
      }
      ++step;
      o = allFound ? Outcome::Won : Outcome::NextLine;
      break;
    case Type::HorseRide:
      ++step;
      if (step < x * y) return Outcome::None;
      o = Outcome::Won;
      break;
    case Type::ST:
      ++step;
      [[fallthrough]];
    case Type::FindPair:
    case Type::Fifteen:
      if (!allFound) return Outcome::None;
      o = Outcome::Won;
      break;
  }
  outcome_ = o;
  lockBoard();
  if (o == Outcome::Won) {
    won_ = true;
    cancelCall("OnError");
    // Kept to the millisecond, as the statistics store it.
    const double seconds = clock && timed(type) ? std::round(clock->Stop() * 1000) / 1000 : -1;
    // Written when the win is shown or banked, with the ladder's step and the reward.
    pendingWin_ = Win{std::string(TypeName(type)), statsSize(), seconds, type == Type::Fifteen ? Moves() : -1, error};
    showUndo();
  }
  return o;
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
      if (type == Type::Sequence || type == Type::HorseRide || type == Type::ST) step = 0;
      currentStep = 0;
      finishLevel();
      return;
  }
}

void GridManager::lockBoard() {
  for (GridItem* c : cells()) c->Interactable(false);
}

// What a player can read: the stage of the level's stages, the found of all targets.
void GridManager::showCounter() {
  if (!uiCount) return;
  const int all = size.x * size.y;
  int done = countCur, total = count;
  switch (type) {
    case Type::Squares:
    case Type::Numbers:
    case Type::Colors:
      total = stageCount();
      done = won_ ? total : std::min(step + 1, total);
      break;
    case Type::Sequence:
      total = all;
      done = won_ ? total : std::min(step + 1, total);
      break;
    case Type::HorseRide:
    case Type::ST:
      total = all;
      break;
    case Type::FindPair:
      break;
    case Type::Fifteen: {
      const std::string moves = LocalizationManager::Instance().GetLocalizedTextForTag("txtMoves").value_or("{0}");
      uiCount->text = toUpperText(LocalizationExtention::replaceAll(moves, "{0}", std::to_string(Moves())));
      return;
    }
  }
  uiCount->text = counterText(done, total);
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
  if (undo) undo->interactable = type == Type::Fifteen && !slides_.empty() && !won_;
}

// The last tile moved slides back into the gap it left, which is beside it.
void GridManager::OnUndoButtonPressed() {
  if (type != Type::Fifteen || slides_.empty() || won_ || leaving_) return;
  const int32_t last = slides_.back();
  for (GridItem* c : gridItems)
    if (c->value == last && c->Slide(true)) return;
  Log::warning("GridManager: the last move cannot be taken back; the move list is cleared");
  slides_.clear();
  showUndo();
}

int GridManager::stageCount() const {
  const int x = size.x, y = size.y;
  if (x <= 0 || y <= 0) return 1;
  int targets = 3;
  for (int s = 1; s < 100000; ++s) {
    const int r = (s / std::max(1, level)) % y;
    if (r != 0 || (x >= 4 && targets < (x * y - y) / 2)) {
      if (x >= 4) targets += 1;
      continue;
    }
    return s;
  }
  return 1;
}

bool GridManager::isLastLevel() const {
  const int n = type == Type::FindPair ? nextEvenEntry(curKey) : 1;
  return n <= 0 || curKey + n >= keyMax();
}

void GridManager::ResetError() {
  error = 0;
  if (uiError) uiError->text = counterText(0, errorMax);
}

void GridManager::NoStep() { callLater("OnErrorNoStep", 1.0); }

// The error and dead-end popups come a second after the tap that caused them; by then
// the player may be on the way home, where they would open over the home screen.
bool GridManager::canOpenPopup(std::string_view what) const {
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
  for (int t = 0; t <= static_cast<int>(Type::ST); ++t)
    cancelCall("isSuccess" + std::string(TypeName(static_cast<Type>(t))));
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

void GridManager::OnSearchItem() {
  std::vector<GridItem*> all = cells();
  std::vector<GridItem*> candidates;
  for (GridItem* c : all)
    if (c->value > 0 && !c->IsSuccess) candidates.push_back(c);
  auto smallest = [](std::vector<GridItem*>& v) {
    return *std::min_element(v.begin(), v.end(), [](GridItem* a, GridItem* b) { return a->value < b->value; });
  };

  switch (type) {
    case Type::Squares:
      if (candidates.empty()) return refundSearch();
      candidates[static_cast<size_t>(RandomSource::current().range(0, static_cast<int>(candidates.size())))]->onClick();
      return;
    case Type::Numbers:
    case Type::ST:
      if (candidates.empty()) return refundSearch();
      smallest(candidates)->onClick();
      return;
    case Type::Sequence:
      // The cell expected now, so a paid hint never counts as an error.
      for (GridItem* c : all)
        if (c->value == currentStep && !c->IsSuccess && c->isInteractable()) {
          c->onClick();
          return;
        }
      return refundSearch();
    case Type::Colors: {
      // A random unfound target gets its own colour, whatever the player had selected.
      if (candidates.empty()) return refundSearch();
      GridItem* pick = candidates[static_cast<size_t>(RandomSource::current().range(0, static_cast<int>(candidates.size())))];
      pick->onClick();
      ItemValue(pick->value);
      return;
    }
    case Type::FindPair: {
      if (IsErrorFindPair) return refundSearch();
      // Every card is a candidate, the pair with picture 0 too. A card already waiting
      // for its partner is completed first, so the hint never makes a mismatch.
      std::vector<GridItem*> closed;
      for (GridItem* c : all)
        if (!c->IsSuccess) closed.push_back(c);
      if (closed.empty()) return refundSearch();
      GridItem* waiting = PrevSelected.get();
      const int32_t v = waiting && !waiting->IsSuccess ? waiting->value : smallest(closed)->value;
      for (GridItem* c : closed)
        if (c->value == v && c != waiting) c->onClick();
      return;
    }
    case Type::HorseRide:
    case Type::Fifteen:
      return refundSearch();
  }
}

void GridManager::OnViewItem() {
  bool anyTarget = false;
  for (GridItem* c : cells()) {
    if (c->value > 0 && !c->IsSuccess) anyTarget = true;
    c->View();
  }
  if (!anyTarget) {
    Log::info("GridManager: the show-again hint found nothing to show; its price is returned");
    CurrencyManager& wallet = CurrencyManager::Instance();
    wallet.ReturnCoins(wallet.priceFor(CoinUsePurpose::VIEW_ITEM));
  }
}

// ---- Navigation ----

void GridManager::OnBackButtonPressed() {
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
  if (InputManager::Instance().canInput()) callLater("SelectLevelPopup", 0.2);
}

void GridManager::SelectLevelPopup() {
  if (canOpenPopup("level picker")) UIExtentions::Activate(UIController::Instance().selectLevelPopup);
}

void GridManager::PickerClosed() {
  if (finished_ && !leaving_ && object().activeInHierarchy()) LoadLevel();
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
  static const MethodTable t = MethodTable()
                                   .call("LoadLevel", &GridManager::LoadLevel)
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
                                   .call("OnUndoButtonPressed", &GridManager::OnUndoButtonPressed)
                                   .call("fillSquares", &GridManager::dealStep<&GridManager::fillSquares>)
                                   .call("fillNumbers", &GridManager::dealStep<&GridManager::fillNumbers>)
                                   .call("fillColors", &GridManager::dealStep<&GridManager::fillColors>)
                                   .call("fillSequence", &GridManager::dealStep<&GridManager::fillSequence>)
                                   .call("fillHorseRide", &GridManager::dealStep<&GridManager::fillHorseRide>)
                                   .call("fillFifteen", &GridManager::dealStep<&GridManager::fillFifteen>)
                                   .call("fillFindPair", &GridManager::dealStep<&GridManager::fillFindPair>)
                                   .call("fillST", &GridManager::dealStep<&GridManager::fillST>)
                                   .call("randomUpdateSquares", &GridManager::dealStep<&GridManager::randomUpdateSquares>)
                                   .call("randomUpdateNumbers", &GridManager::dealStep<&GridManager::randomUpdateNumbers>)
                                   .call("randomUpdateColors", &GridManager::dealStep<&GridManager::randomUpdateColors>)
                                   .call("randomUpdateSequence", &GridManager::dealStep<&GridManager::randomUpdateSequence>)
                                   .call("randomUpdateHorseRide", &GridManager::dealStep<&GridManager::randomUpdateHorseRide>)
                                   .call("randomUpdateFifteen", &GridManager::dealStep<&GridManager::randomUpdateFifteen>)
                                   .call("randomUpdateFindPair", &GridManager::dealStep<&GridManager::randomUpdateFindPair>)
                                   .call("randomUpdateST", &GridManager::dealStep<&GridManager::randomUpdateST>)
                                   .call("isSuccessSquares", &GridManager::isSuccessSquares)
                                   .call("isSuccessNumbers", &GridManager::isSuccessNumbers)
                                   .call("isSuccessColors", &GridManager::isSuccessColors)
                                   .call("isSuccessSequence", &GridManager::isSuccessSequence)
                                   .call("isSuccessHorseRide", &GridManager::isSuccessHorseRide)
                                   .call("isSuccessFifteen", &GridManager::isSuccessFifteen)
                                   .call("isSuccessFindPair", &GridManager::isSuccessFindPair)
                                   .call("isSuccessST", &GridManager::isSuccessST);
  return t;
}

}  // namespace mg
