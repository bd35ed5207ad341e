#include "grid/GridItem.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/TweenSet.h"
#include "engine/Tweens.h"
#include "engine/ui/Box.h"
#include "engine/ui/GridArranger.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Visual.h"
#include "grid/GridText.h"

namespace mg {

namespace {

// Fade, hold, fade back: `target` to `to` over `fade`, kept there for `hold` (a fade to
// the value it has only waits), back to `back` over `fade`, then `done`.
void fadeHoldBack(Visual& target, float to, float back, double fade, double hold, std::function<void()> done = {}) {
  fadeTo(target, to, fade, [&target, to, back, fade, hold, done] {
    fadeTo(target, to, hold, [&target, back, fade, done] { fadeTo(target, back, fade, done); });
  });
}

}  // namespace

GridManager& GridItem::manager() const {
  if (auto* m = object().getInParents<GridManager>()) return *m;
  return GridManager::Instance();
}

void GridItem::remap(const CloneMap& map) {
  map.fix(button);
  map.fix(background);
  map.fix(error);
  map.fix(color);
  map.fix(icon);
  map.fix(selected);
  map.fix(uiValue);
  map.fix(rect);
  map.fix(symbol);
  map.fix(current);
  map.fix(face);
}

void GridItem::Interactable(bool on) {
  if (button) button->interactable = on;
}

bool GridItem::isInteractable() const { return button && button->interactable; }

// ---- Initialisation and show ----

void GridItem::Init(GridManager::Type t, int32_t v, const PictureRef& sprite) {
  GridManager& gm = manager();
  if (!background) background = object().get<Picture>();
  button = object().get<PushButton>();
  rect = object().get<Box>();
  value = v;
  type = t;
  if (uiValue) uiValue->text = std::to_string(value);

  View();

  if (button) {
    button->removeAllListeners();
    button->addListener([this] { onClick(); });
  }

  if (type == GridManager::Type::Colors && color) {
    const int P = gm.paletteSize();
    if (value >= 0 && value < P) {
      SceneObject& swatch = gm.Colors->object().child(static_cast<size_t>(value));
      if (auto* p = swatch.get<Picture>()) color->color = p->color.withAlpha(0);
      if (symbol) {
        const SceneObject* mark = swatch.childNamed("Symbol");
        const Label* label = mark ? mark->get<Label>() : nullptr;
        symbol->text = label ? label->text : std::string();
        if (label) symbol->color = label->color.withAlpha(symbol->color.a);
      }
    } else {
      Log::warning("GridItem: colour " + std::to_string(value) + " is not in the palette");
    }
  }

  if (icon) icon->sprite = sprite;

  if (type == GridManager::Type::HorseRide || type == GridManager::Type::FindPair || type == GridManager::Type::ST)
    Interactable(true);

  if (type == GridManager::Type::ST && uiValue &&
      (gm.stType == GridManager::STType::Ru || gm.stType == GridManager::STType::En)) {
    const std::string& letters = gm.stType == GridManager::STType::Ru ? gm.dataRu : gm.dataEn;
    if (auto letter = gridtext::letterAt(letters, value - 1)) uiValue->text = *letter;
  }

  // A tile dealt into its home place counts as in place from the start, so a board that
  // comes out arranged is judged as such at the next slide.
  if (type == GridManager::Type::Fifteen && value != 0) IsSuccess = value == object().siblingIndex() + 1;
}

void GridItem::View() {
  if (IsSuccess && type != GridManager::Type::Fifteen) return;
  Interactable(false);
  const double d = duration;
  switch (type) {
    case GridManager::Type::Squares:
    case GridManager::Type::Colors:
      if (value > 0 && color) fadeHoldBack(*color, 1, 0, d, d);
      if (background) fadeHoldBack(*background, 0, 1, d, d, [this] { startClickTimer(); });
      break;
    case GridManager::Type::Numbers:
      if (value > 0 && uiValue) fadeHoldBack(*uiValue, 1, 0, d, d, [this] { startClickTimer(); });
      break;
    case GridManager::Type::Fifteen: {
      const GridSize s = manager().size;
      if (value < s.x * s.y) {
        if (color) fadeTo(*color, 1, d);
        if (uiValue)
          fadeTo(*uiValue, 1, d, [this] { startClickTimer(); });
        else
          startClickTimer();
      } else {
        // The gap: an empty place the tiles slide into.
        IsSuccess = true;
        value = 0;
        Interactable(false);
        if (background) background->setAlpha(0);
      }
      break;
    }
    case GridManager::Type::ST:
      if (uiValue) fadeTo(*uiValue, 1, d);
      break;
    case GridManager::Type::Sequence:
    case GridManager::Type::HorseRide:
    case GridManager::Type::FindPair:
      break;
  }
}

// The cell becomes tappable again once its reveal is over. A cell switched off meanwhile
// (the player left the board during the reveal) has no timer to run: the next deal sets
// every cell up afresh.
void GridItem::startClickTimer() {
  if (isActive()) startSequence("setIsClick", setIsClick());
}

Sequence GridItem::setIsClick() {
  co_await waitSeconds(duration + 0.5);
  Interactable(true);
}

void GridItem::IconView() {
  GridManager& gm = manager();
  for (GridItem* c : gm.gridItems) c->Interactable(false);
  if (!icon) return;
  fadeHoldBack(*icon, 1, 0, duration, duration, [this] {
    for (GridItem* c : manager().gridItems) c->Interactable(true);
    manager().BoardTakesTaps();
  });
}

void GridItem::IconHide() {
  if (icon) fadeTo(*icon, 0, duration);
}

void GridItem::OnError() {
  if (!error) return;
  // The mark stays twice as long as it takes to appear.
  fadeHoldBack(*error, 1, 0, duration, 2.0 * duration);
}

// ---- Taps ----

void GridItem::onClick() {
  if (IsSuccess && type != GridManager::Type::Fifteen) return;
  GridManager& gm = manager();
  const double d = duration;
  switch (type) {
    case GridManager::Type::Squares: {
      IsSuccess = value > 0;
      Interactable(!IsSuccess);
      const bool decided = gm.OnClick(IsSuccess);
      showVerdict(color, decided);
      break;
    }
    case GridManager::Type::Numbers: {
      int32_t expected = -1;
      for (GridItem* c : gm.cells())
        if (c->value > 0 && !c->IsSuccess && (expected < 0 || c->value < expected)) expected = c->value;
      IsSuccess = value == expected;
      Interactable(!IsSuccess);
      const bool decided = gm.OnClick(IsSuccess);
      showVerdict(uiValue, decided);
      break;
    }
    case GridManager::Type::Colors:
      // One selection at a time: the cell selected before lets go.
      if (GridItem* before = gm.ItemSelected.get(); before && before != this) before->select(false);
      select(true);
      gm.ItemSelected = this;
      break;
    case GridManager::Type::Sequence: {
      IsSuccess = value == gm.currentStep;
      Interactable(!IsSuccess);
      const bool decided = gm.OnClick(IsSuccess);
      if (!IsSuccess) {
        OnError();
      } else {
        if (decided) gm.IsSuccess();
        if (icon) fadeTo(*icon, 1, d);
      }
      break;
    }
    case GridManager::Type::HorseRide:
      knightMove();
      break;
    case GridManager::Type::Fifteen:
      Slide();
      break;
    case GridManager::Type::FindPair:
      turnCard();
      break;
    case GridManager::Type::ST: {
      // Judged against the value expected now; the order moves on at this tap.
      IsSuccess = !gm.number.empty() && gm.step >= 0 && gm.step < static_cast<int32_t>(gm.number.size()) &&
                  value == gm.number[static_cast<size_t>(gm.step)];
      Interactable(!IsSuccess);
      const bool decided = gm.OnClick(IsSuccess);
      showVerdict(color, decided);
      break;
    }
  }
}

// The knight moves at the tap: from this moment only the squares one knight's move away
// are reachable. At the start only the squares from which a tour exists take a tap.
void GridItem::knightMove() {
  GridManager& gm = manager();
  if (!NextStep) {
    if (gm.step == 0) return;  // not a square a tour can start from
    IsSuccess = false;
    gm.OnClick(false);
    OnError();
    return;
  }
  IsSuccess = true;
  NextStep = false;
  Interactable(false);
  for (GridItem* c : gm.gridItems)
    if (c != this && c->current) c->current->setAlpha(0);
  if (current) current->setAlpha(1);
  OnHorseRideNextStepVector();
  const bool decided = gm.OnClick(true);
  if (color) fadeTo(*color, 1, duration, [this, decided] {
    if (decided) manager().IsSuccess();
  });
  else if (decided) gm.IsSuccess();
}

// A card is judged at its tap: the first of a pair waits for its partner, the second
// decides the pair at once. While an unequal pair shows, no card turns.
void GridItem::turnCard() {
  GridManager& gm = manager();
  if (gm.IsErrorFindPair || IsSuccess) return;
  GridItem* prev = gm.PrevSelected.get();
  if (prev && prev->IsSuccess) {
    gm.PrevSelected.reset();
    prev = nullptr;
  }
  if (prev == this) return;  // already turned, waiting for its partner
  const double d = duration;
  if (!prev) {
    gm.PrevSelected = this;
    if (icon) fadeTo(*icon, 1, d);
    return;
  }
  const bool match = value == prev->value;
  IsSuccess = prev->IsSuccess = match;
  Interactable(!match);
  prev->Interactable(!match);
  if (match) {
    gm.PrevSelected.reset();
    const bool decided = gm.OnClick(true);
    if (icon)
      fadeTo(*icon, 1, d, [this, decided] {
        if (decided) manager().IsSuccess();
      });
    else if (decided)
      gm.IsSuccess();
    return;
  }
  gm.IsErrorFindPair = true;
  gm.OnClick(false);
  // The unequal pair stays open for a second after this picture has turned.
  if (icon)
    fadeTo(*icon, 1, d, [this] { callLater("OnErrorFindPair", 1.0); });
  else
    callLater("OnErrorFindPair", 1.0);
}

// At once, not faded: a fade still running would bring back a selection already moved on.
void GridItem::select(bool on) {
  if (selected) selected->setAlpha(on ? 1.0f : 0.0f);
}

void GridItem::showVerdict(Visual* mark, bool decided) {
  if (!IsSuccess)
    OnError();
  else if (mark)
    fadeTo(*mark, 1, duration, [this, decided] {
      if (decided) manager().IsSuccess();
    });
  else if (decided)
    manager().IsSuccess();
}

void GridItem::OnErrorFindPair() {
  GridManager& gm = manager();
  if (GridItem* prev = gm.PrevSelected.get()) prev->IconHide();
  IconHide();
  gm.PrevSelected.reset();
  gm.IsErrorFindPair = false;
}

void GridItem::SetValue(int32_t v) {
  if (IsSuccess) return;  // a found cell keeps its colour
  GridManager& gm = manager();
  if (gm.ItemSelected.get() == this) gm.ItemSelected.reset();
  select(false);
  IsSuccess = v == value;
  Interactable(!IsSuccess);
  const bool decided = gm.OnClick(IsSuccess);
  showVerdict(color, decided);
}

// Marks the unvisited cells one knight's move away from this one. Positions come from
// the grid's arranger, so a move's target equals a cell's position exactly.
void GridItem::OnHorseRideNextStepVector() {
  GridManager& gm = manager();
  bool allVisited = true;
  for (GridItem* c : gm.gridItems) allVisited = allVisited && c->IsSuccess;
  if (allVisited || !rect) return;
  const float a = rect->sizeDelta.x + 10;
  const Vec2 p = rect->anchoredPosition;
  const Vec2 targets[8] = {p + Vec2{-a, 2 * a}, p + Vec2{a, 2 * a},  p + Vec2{-2 * a, a},  p + Vec2{2 * a, a},
                           p + Vec2{-2 * a, -a}, p + Vec2{2 * a, -a}, p + Vec2{-a, -2 * a}, p + Vec2{a, -2 * a}};
  int reachable = 0;
  for (GridItem* c : gm.gridItems) {
    if (c->IsSuccess || !c->rect) continue;
    bool hit = false;
    for (const Vec2& t : targets) hit = hit || c->rect->anchoredPosition == t;
    c->NextStep = hit;
    c->Interactable(true);
    if (c->selected) fadeTo(*c->selected, hit ? 1.0f : 0.0f, duration);
    reachable += hit ? 1 : 0;
  }
  if (reachable == 0) gm.NoStep();
}

// Fifteen: a tile next to the gap changes places with it in the grid's child order.
bool GridItem::Slide(bool undo) {
  if (value == 0) return false;
  GridManager& gm = manager();
  GridItem* gap = nullptr;
  for (GridItem* c : gm.gridItems)
    if (c->value == 0) {
      gap = c;
      break;
    }
  if (!gap || !gap->rect || !rect) return false;
  const Vec2 from = rect->anchoredPosition;
  const Vec2 delta = gap->rect->anchoredPosition - from;
  const float distance = std::ceil(std::sqrt(delta.x * delta.x + delta.y * delta.y));
  if (distance != std::trunc(rect->sizeDelta.x) + 10) return false;
  const int mine = object().siblingIndex();
  const int theirs = gap->object().siblingIndex();
  object().setSiblingIndex(theirs);
  gap->object().setSiblingIndex(mine);
  if (gm.gridLayoutGroup) gm.gridLayoutGroup->arrange();
  drawSlide(from);
  // Counted before the judgement, so a winning slide's board is won with its moves.
  gm.FifteenSlid(value, undo);
  IsSuccess = value == object().siblingIndex() + 1;
  if (gm.OnClick(IsSuccess)) gm.IsSuccess();
  return true;
}

// The face starts where the tile stood and glides into its new place. A slide still
// drawn (the tile taken back at once) goes on from where the face is now.
void GridItem::drawSlide(Vec2 from) {
  if (!face || !rect) return;
  TweenSet& tweens = runtime().tweens();
  if (slideTween_ && tweens.isRunning(slideTween_)) tweens.cancel(slideTween_);
  face->anchoredPosition = face->anchoredPosition + (from - rect->anchoredPosition);
  slideTween_ = moveTo(*face, {0, 0}, slideDuration);
}

const MethodTable& GridItem::methods() const {
  static const MethodTable t = MethodTable().call("OnErrorFindPair", &GridItem::OnErrorFindPair);
  return t;
}

}  // namespace mg
