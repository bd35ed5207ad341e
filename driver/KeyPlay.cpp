#include "driver/KeyPlay.h"

#include <utf8proc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "driver/GameSession.h"
#include "driver/SceneReport.h"
#include "engine/Runtime.h"
#include "engine/ui/Box.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TapCatcher.h"
#include "engine/ui/TapShield.h"
#include "grid/GridItem.h"
#include "grid/GridManager.h"
#include "grid/rules/FocusGeometry.h"
#include "scene/FocusRing.h"
#include "wordpuzzle/AnswerChar.h"
#include "wordpuzzle/AnswerPanel.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/InputChar.h"
#include "wordpuzzle/InputPanel.h"

namespace mg {

namespace {

// The button or tap catcher a tap at the point reaches, or null: what a real tap would press.
SceneObject* tapTarget(Runtime& rt, Vec2 p) {
  if (!rt.inputEnabled()) return nullptr;
  SceneObject* hit = rt.hitTest(p);
  if (hit && TapShield::covers(*hit)) return nullptr;
  for (SceneObject* o = hit; o; o = o->parent()) {
    if (auto* b = o->get<PushButton>()) return b->canBePressed() ? o : nullptr;
    if (auto* c = o->get<TapCatcher>(); c && c->isActive()) return o;
  }
  return nullptr;
}

bool reachable(Runtime& rt, SceneObject& o) {
  const Box* box = o.get<Box>();
  return box && tapTarget(rt, box->worldRect().centre()) == &o;
}

struct Target {
  SceneObject* object;
  Rect rect;
  int cell = -1;  // its index on the board, or -1
};

// A letter folded for comparing: case folded, composed; `bare` also drops its accents.
// Empty for text that is not one well-formed letter.
std::string folded(std::string_view text, bool bare) {
  if (text.empty() || text.size() > 16) return {};
  utf8proc_uint8_t* out = nullptr;
  auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD |
                                                 (bare ? UTF8PROC_STRIPMARK : 0));
  const utf8proc_ssize_t n =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
                   &out, options);
  std::string s = n > 0 ? std::string(reinterpret_cast<char*>(out), static_cast<size_t>(n)) : std::string();
  std::free(out);
  return s;
}

// Reading order: rows from the top of the screen (canvas y runs up), left to right in a
// row; two widgets share a row when their middles are less than half the lower one apart.
void readingOrder(std::vector<Target>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const Target& a, const Target& b) { return a.rect.centre().y > b.rect.centre().y; });
  size_t rowStart = 0;
  for (size_t i = 1; i <= list.size(); ++i) {
    const bool newRow = i == list.size() || [&] {
      const Rect &a = list[rowStart].rect, &b = list[i].rect;
      return a.centre().y - b.centre().y >= std::min(a.h, b.h) / 2;
    }();
    if (!newRow) continue;
    std::stable_sort(list.begin() + static_cast<long>(rowStart), list.begin() + static_cast<long>(i),
                     [](const Target& a, const Target& b) { return a.rect.x < b.rect.x; });
    rowStart = i;
  }
}

void collect(Runtime& rt, SceneObject& o, std::vector<Target>& out) {
  if (!o.activeInHierarchy() || o.destroyed()) return;
  const auto* button = o.get<PushButton>();
  const auto* catcher = o.get<TapCatcher>();
  if (((button && button->canBePressed()) || (catcher && catcher->isActive())) && o.get<GridItem>() == nullptr &&
      reachable(rt, o))
    out.push_back({&o, o.get<Box>()->worldRect()});
  for (size_t i = 0; i < o.childCount(); ++i) collect(rt, o.child(i), out);
}

struct Focusable {
  std::vector<Target> list;
  int32_t columns = 0, rows = 0;
};

Focusable gather(GameSession& session, SceneObject* top) {
  Focusable f;
  if (!top) return f;
  Runtime& rt = session.runtime();
  collect(rt, *top, f.list);
  readingOrder(f.list);
  // A board goes in whole, every cell whether it takes a tap now or not, so the focus
  // walks its rows and columns; it stands where its first cell does in reading order.
  if (top != session.windows().gameManagerScreen) return f;
  auto* gm = top->get<GridManager>();
  if (!gm) return f;
  const std::vector<GridItem*> cells = gm->cells();
  if (cells.empty() || static_cast<int32_t>(cells.size()) != gm->size.x * gm->size.y) return f;
  f.columns = gm->size.x;
  f.rows = gm->size.y;
  std::vector<Target> board;
  for (size_t k = 0; k < cells.size(); ++k) {
    SceneObject& o = cells[k]->object();
    const Box* box = o.get<Box>();
    if (!box) return f;
    board.push_back({&o, box->worldRect(), static_cast<int>(k)});
  }
  const Rect first = board.front().rect;
  auto at = std::find_if(f.list.begin(), f.list.end(), [&](const Target& t) {
    const bool sameRow = std::abs(t.rect.centre().y - first.centre().y) < std::min(t.rect.h, first.h) / 2;
    return sameRow ? t.rect.x > first.x : t.rect.centre().y < first.centre().y;
  });
  f.list.insert(at, board.begin(), board.end());
  return f;
}

uint64_t boxId(SceneObject* o) {
  const Box* b = o ? o->get<Box>() : nullptr;
  return b ? b->id() : 0;
}

}  // namespace

SceneObject* KeyPlay::topWindow() {
  if (!session_.running()) return nullptr;
  auto open = report::openWindows(session_.runtime().root(), session_.windows(), true);
  return open.empty() ? nullptr : open.back();
}

std::vector<SceneObject*> KeyPlay::targets() {
  std::vector<SceneObject*> out;
  for (const Target& t : gather(session_, topWindow()).list) out.push_back(t.object);
  return out;
}

SceneObject* KeyPlay::focused() {
  if (!shown_ || !focus_) return nullptr;
  for (SceneObject* o : targets())
    if (boxId(o) == focus_) return o;
  return nullptr;
}

bool KeyPlay::wordPuzzleOpen() {
  SceneObject* top = topWindow();
  return top && top == session_.windows().gameScreen;
}

void KeyPlay::focus(SceneObject* o) {
  focus_ = boxId(o);
  shown_ = focus_ != 0;
  if (auto* ring = session_.runtime().findFirst<FocusRing>()) ring->follow(shown_ ? focus_ : 0);
}

void KeyPlay::hide() {
  shown_ = false;
  if (session_.running())
    if (auto* ring = session_.runtime().findFirst<FocusRing>()) ring->follow(0);
}

void KeyPlay::tapAt(SceneObject& o) {
  if (const Box* box = o.get<Box>()) session_.runtime().tap(box->worldRect().centre());
}

bool KeyPlay::move(Key key) {
  const Focusable f = gather(session_, topWindow());
  if (f.list.empty()) return false;
  const auto n = static_cast<long>(f.list.size());
  long at = -1;
  for (long i = 0; i < n; ++i)
    if (boxId(f.list[i].object) == focus_) at = i;
  if (at < 0) {
    // Nothing focused yet, or it went (a new board, another window): the same cell of a
    // board dealt again, else the first thing on screen.
    long start = 0;
    for (long i = 0; i < n; ++i)
      if (lastCell_ >= 0 && f.list[i].cell == lastCell_) start = i;
    focus(f.list[start].object);
    lastCell_ = f.list[start].cell;
    return true;
  }
  if (!shown_) {  // the first key shows where the focus is
    focus(f.list[at].object);
    return true;
  }
  long to = at;
  const int cell = f.list[at].cell;
  const bool arrow = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
  if (cell >= 0 && arrow) {
    const int32_t dx = key == Key::Left ? -1 : key == Key::Right ? 1 : 0;
    const int32_t dy = key == Key::Up ? -1 : key == Key::Down ? 1 : 0;
    const int32_t next = rules::focusStep(f.columns, f.rows, cell, dx, dy);
    to = at - cell + next;
  } else {
    const bool forward = key == Key::Right || key == Key::Down || key == Key::Next;
    // Tab steps over the rest of a board in one go.
    const bool skipBoard = cell >= 0 && (key == Key::Next || key == Key::Previous);
    if (skipBoard) to = forward ? at - cell + f.columns * f.rows : at - cell - 1;
    else to = forward ? at + 1 : at - 1;
    to = ((to % n) + n) % n;
  }
  focus(f.list[to].object);
  lastCell_ = f.list[to].cell;
  return true;
}

bool KeyPlay::press() {
  SceneObject* o = focused();
  if (!o) return move(Key::Next);  // shows the focus first: nothing unseen is pressed
  if (!reachable(session_.runtime(), *o)) return false;  // a cell that takes no tap now
  tapAt(*o);
  // The key acts as it goes down; its button then shows pressed while the key is held,
  // if a tap there still reaches it.
  if (const Box* box = o->get<Box>()) session_.runtime().touchDown(box->worldRect().centre(), o);
  return true;
}

bool KeyPlay::erase() {
  auto* play = session_.runtime().findFirst<GamePlay>();
  if (!play || !play->answerPanel) return false;
  const auto& slots = play->answerPanel->answerChars;
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
    AnswerChar* slot = *it;
    if (!slot || slot->isEmpty() || !slot->isInteractable()) continue;
    if (!reachable(session_.runtime(), slot->object())) return false;
    tapAt(slot->object());
    return true;
  }
  return false;
}

int KeyPlay::pickLetter(const std::vector<std::string>& tray, std::string_view typed) {
  const std::string exact = folded(typed, false);
  if (exact.empty() || exact == " ") return -1;
  const std::string bare = folded(typed, true);
  for (size_t i = 0; i < tray.size(); ++i)
    if (folded(tray[i], false) == exact) return static_cast<int>(i);
  if (exact != bare) return -1;  // an accented letter stands only for itself
  // A plain letter stands for an accented one when the tray holds a single accented form.
  int pick = -1;
  std::string form;
  for (size_t i = 0; i < tray.size(); ++i) {
    const std::string letter = folded(tray[i], false);
    if (folded(letter, true) != bare) continue;
    if (pick < 0) {
      pick = static_cast<int>(i);
      form = letter;
    } else if (form != letter) {
      return -1;
    }
  }
  return pick;
}

bool KeyPlay::typed(std::string_view text, bool repeat) {
  if (repeat || !wordPuzzleOpen()) return false;
  auto* play = session_.runtime().findFirst<GamePlay>();
  if (!play || !play->inputPanel) return false;
  std::vector<InputChar*> shown;
  std::vector<std::string> letters;
  for (InputChar* b : play->inputPanel->puzzleCharaterButtons)
    if (b && !b->isEmpty() && !b->isDeactivated() && b->GetCharacter()) {
      shown.push_back(b);
      letters.push_back(*b->GetCharacter());
    }
  const int k = pickLetter(letters, text);
  InputChar* pick = k >= 0 ? shown[static_cast<size_t>(k)] : nullptr;
  if (!pick || !reachable(session_.runtime(), pick->object())) return false;
  tapAt(pick->object());
  return true;
}

bool KeyPlay::down(Key key, bool repeat) {
  if (repeat || held_.count(key) || !session_.running()) return false;
  held_.insert(key);
  switch (key) {
    case Key::Press:
      return press();
    case Key::Back:
      session_.runtime().pressBack();
      return true;
    case Key::Erase:
      if (wordPuzzleOpen()) return erase();
      session_.runtime().pressBack();
      return true;
    default:
      return move(key);
  }
}

bool KeyPlay::up(Key key) {
  if (!held_.erase(key) || key != Key::Press || !session_.running()) return false;
  session_.runtime().touchCancel();
  return true;
}

}  // namespace mg
