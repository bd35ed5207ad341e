#include "grid/GridItem.h"

#include <cmath>
#include <string>

#include "audio/AudioController.h"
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

// The manager above the cell in the tree comes first; the shared instance serves a cell that has
// none above it.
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
  map.fix(foundMark);
  map.fix(face);
}

void GridItem::Interactable(bool on) {
  if (button) button->interactable = on;
}

bool GridItem::isInteractable() const { return button && button->interactable; }

// ---- Initialisation and show ----

Visual* GridItem::layer(rules::Layer l) const {
  switch (l) {
    case rules::Layer::None: return nullptr;
    case rules::Layer::Background: return background;
    case rules::Layer::Color: return color;
    case rules::Layer::Icon: return icon;
    case rules::Layer::Value: return uiValue;
  }
  return nullptr;
}

void GridItem::Init(GridManager::Type t, int32_t v, const PictureRef& sprite) {
  GridManager& gm = manager();
  if (!background) background = object().get<Picture>();
  button = object().get<PushButton>();
  rect = object().get<Box>();
  value = v;
  type = t;
  if (uiValue) uiValue->text = gm.cellText(value);

  View();

  if (button) {
    button->removeAllListeners();
    button->addListener([this] { onClick(); });
  }

  if (traits().paletteColours && color) {
    const int P = gm.paletteSize();
    if (value >= 0 && value < P) {
      SceneObject& swatch = gm.Colors->object().child(static_cast<size_t>(value));
      if (auto* p = swatch.get<Picture>()) color->color = p->color.withAlpha(0);
      if (symbol) {
        const SceneObject* mark = swatch.childNamed("Symbol");
        const Label* label = mark ? mark->get<Label>() : nullptr;
        symbol->text = label ? label->text : std::string();
        if (label) symbol->color = label->color.withAlpha(symbol->color.a);
        // The swatch's nudge to the middle of its tile, at the cell's size.
        const Box* from = mark ? mark->get<Box>() : nullptr;
        if (Box* to = symbol->object().get<Box>(); from && to && label && label->fontSize > 0)
          to->anchoredPosition.y = from->anchoredPosition.y * symbol->fontSize / label->fontSize;
      }
    } else {
      Log::warning("GridItem: colour " + std::to_string(value) + " is not in the palette");
    }
  }

  if (icon) icon->sprite = sprite;
  if (traits().takesTapsAtDeal) Interactable(true);
}

// The kind's show: each part flashes (in, hold, out) or fades in and stays; the cell
// takes taps again once the last part it plays has ended. A cell that plays nothing
// stays as it is.
void GridItem::View() {
  const rules::Traits& t = traits();
  if (IsSuccess && !t.slides) return;
  Interactable(false);
  const GridSize s = manager().size;
  if (t.hole && value >= s.x * s.y) {
    // The gap: an empty place the tiles slide into.
    IsSuccess = true;
    value = 0;
    if (background) background->setAlpha(0);
    return;
  }
  const double d = duration;
  const rules::Traits::Show* last = nullptr;
  for (const auto& part : t.show)
    if (layer(part.layer) && (!part.targetsOnly || value > 0)) last = &part;
  for (const auto& part : t.show) {
    Visual* v = layer(part.layer);
    if (!v || (part.targetsOnly && value <= 0)) continue;
    std::function<void()> done;
    if (&part == last && t.wakesAfterShow) done = [this] { startClickTimer(); };
    if (part.keep)
      fadeTo(*v, 1, d, done);
    else if (part.layer == rules::Layer::Background)
      fadeHoldBack(*v, 0, 1, d, d, done);
    else
      fadeHoldBack(*v, 1, 0, d, d, done);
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

// The mark shows in full at the tap, so a quick wrong tap is seen at once, and fades back
// after three units; a new wrong tap starts it over.
void GridItem::OnError() {
  if (!error) return;
  runtime().tweens().cancelFor(*error);
  error->setAlpha(1);
  fadeHoldBack(*error, 1, 0, duration, 2.0 * duration);
}

void GridItem::ShowLook(rules::Look look) {
  using rules::Look;
  if (current) current->setAlpha(look == Look::Here ? 1.0f : 0.0f);
  if (foundMark) foundMark->setActive(look == Look::Found);
  // A square the knight has been on keeps its fill and loses its outline at once; a fade
  // of the outline still running would bring it back.
  if (selected && (look == Look::Here || look == Look::Visited)) {
    runtime().tweens().cancelFor(*selected);
    selected->setAlpha(0);
  }
}

// ---- Taps ----

void GridItem::onClick() {
  if (IsSuccess && !traits().slides) return;
  play(-1, false);
}

rules::Judgement GridItem::play(int32_t paint, bool undo) {
  const Vec2 from = rect ? rect->anchoredPosition : Vec2{};
  const rules::Judgement j = manager().judge(*this, paint, undo);
  sound(j, undo);
  answer(j, from);
  return j;
}

// Each verdict is heard at its tap.
void GridItem::sound(const rules::Judgement& j, bool undo) const {
  using rules::Verdict;
  AudioController& audio = AudioController::Instance();
  switch (j.verdict) {
    case Verdict::Ignored: return;
    case Verdict::Selected: return audio.PlayButtonClickSound();
    case Verdict::Turned: return audio.PlayCardFlipSound();
    case Verdict::Moved: return audio.PlaySlideSound(undo);
    case Verdict::Wrong: return audio.PlayWrongTapSound();
    case Verdict::Right:
      if (traits().slides) return audio.PlaySlideSound(undo);
      return traits().turnsBack ? audio.PlayPairFoundSound() : audio.PlayRightTapSound();
  }
}

void GridItem::answer(const rules::Judgement& j, Vec2 from) {
  using rules::Verdict;
  GridManager& gm = manager();
  const rules::Traits& t = traits();
  const bool decided = j.outcome != rules::Outcome::None;
  GridItem* partner = nullptr;
  if (j.partner >= 0 && !t.slides) {
    const std::vector<GridItem*> all = gm.cells();
    if (j.partner < static_cast<int32_t>(all.size())) partner = all[static_cast<size_t>(j.partner)];
  }
  Visual* mark = layer(t.mark);
  switch (j.verdict) {
    case Verdict::Ignored: return;
    case Verdict::Selected:
      // One selection at a time, shown at once: a fade still running would bring back a
      // selection already moved on.
      if (partner && partner != this) partner->select(false);
      select(true);
      return;
    case Verdict::Turned:
      if (mark) fadeTo(*mark, 1, duration);
      return;
    case Verdict::Moved:
    case Verdict::Right:
    case Verdict::Wrong: break;
  }
  if (t.slides) {
    drawSlide(from);
    if (decided) gm.IsSuccess();
    return;
  }
  if (j.verdict == Verdict::Wrong) {
    Interactable(true);
    if (partner) partner->Interactable(true);
    if (!t.turnsBack) return OnError();
    // The unequal pair stays open for a second after this picture has turned.
    if (mark)
      fadeTo(*mark, 1, duration, [this] { callLater("OnErrorFindPair", 1.0); });
    else
      callLater("OnErrorFindPair", 1.0);
    return;
  }
  Interactable(false);
  if (partner) partner->Interactable(false);
  if (t.marksKnight) OnHorseRideNextStepVector(j.stuck);
  if (decided && t.successAtTap) gm.IsSuccess();
  const bool later = decided && !t.successAtTap;
  if (mark)
    fadeTo(*mark, 1, duration, [this, later] {
      if (later) manager().IsSuccess();
    });
  else if (later)
    gm.IsSuccess();
}

void GridItem::select(bool on) {
  if (selected) selected->setAlpha(on ? 1.0f : 0.0f);
}

void GridItem::OnErrorFindPair() {
  GridManager& gm = manager();
  if (GridItem* prev = gm.PrevSelected.get()) prev->IconHide();
  IconHide();
  gm.PrevSelected.reset();
  gm.IsErrorFindPair = false;
}

// Colors: the selected cell is painted and judged.
void GridItem::SetValue(int32_t v) {
  if (IsSuccess) return;  // a found cell keeps its colour
  select(false);
  play(v, false);
}

// The knight's next moves, as the rules marked them: every unvisited cell takes a tap,
// and the reachable ones show their highlight. A knight with nowhere to go opens the
// dead-end popup.
void GridItem::OnHorseRideNextStepVector(bool stuck) {
  GridManager& gm = manager();
  bool allVisited = true;
  for (GridItem* c : gm.gridItems) allVisited = allVisited && c->IsSuccess;
  if (allVisited) return;
  for (GridItem* c : gm.gridItems) {
    if (c->IsSuccess) continue;
    c->Interactable(true);
    if (c->selected) fadeTo(*c->selected, c->NextStep ? 1.0f : 0.0f, duration);
  }
  if (stuck) gm.NoStep();
}

bool GridItem::Slide(bool undo) { return play(-1, undo).verdict != rules::Verdict::Ignored; }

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
  // pairingStep passes the same string to callLater, so both must be renamed together.
  static const MethodTable t = MethodTable().call("OnErrorFindPair", &GridItem::OnErrorFindPair);
  return t;
}

}  // namespace mg
