/*
 * Turns the running game into ordered JSON for a driver: the open windows and stored keys, the
 * grid's cells, and the word puzzle's slots and tray. Each report finds its controllers through
 * findManager, which also reaches those on switched-off windows, and then copies their fields.
 * Keys appear in the order they are assigned. A missing main controller gives an error object,
 * while missing smaller parts give empty lists, nulls or absent keys.
 */
#include "driver/SceneReport.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "economy/CurrencyManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layer.h"
#include "grid/GridItem.h"
#include "grid/GridManager.h"
#include "localization/LocalizationManager.h"
#include "shell/UIController.h"
#include "wordpuzzle/AnswerChar.h"
#include "wordpuzzle/AnswerPanel.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/InputChar.h"
#include "wordpuzzle/InputPanel.h"

namespace mg::report {

using json = nlohmann::ordered_json;

namespace {

struct Place {
  int layer;
  size_t index;
};

// Drawing position of every object: its layer's order, then its place in the tree, the
// way the engine orders what it draws.
void placeAll(SceneObject& o, int layer, size_t& index, std::map<const SceneObject*, Place>& out) {
  // A layer sets its own order only when it overrides sorting or sits on the root or a direct
  // child of it; a deeper one inherits the order passed down. For example, a layer with order 5
  // nested three levels down without the override still counts as its ancestor's order.
  if (const auto* l = o.get<Layer>(); l && (l->overrideSorting || !o.parent() || !o.parent()->parent()))
    layer = l->sortingOrder;
  // `index` is shared by reference through the whole walk, so numbers rise in depth-first order
  // with parents before children; `layer` is passed by value, so one branch's order does not leak
  // into its siblings.
  out[&o] = {layer, index++};
  for (size_t i = 0; i < o.childCount(); ++i) placeAll(o.child(i), layer, index, out);
}

// A manager that may sit on a switched-off window: the registered one, else the first in
// the scene, switched off or not. Never makes a new one.
template <class T>
T* findManager(Runtime& rt) {
  if (T::HasInstance()) return &T::Instance();
  return rt.root().getInChildren<T>(true);
}

// The number after "cell-", or -1 for another name or when no number can be read there: "cell-12"
// gives 12 and "cell-x" gives -1, because from_chars leaves `k` untouched on failure.
int creationIndex(const std::string& name) {
  int k = -1;
  if (name.starts_with("cell-")) std::from_chars(name.data() + 5, name.data() + name.size(), k);
  return k;
}

}  // namespace

std::vector<SceneObject*> openWindows(SceneObject& root, const Windows& w, bool everyWindow) {
  std::vector<const SceneObject*> all = {w.homeScreen,         w.episodeScreen,        w.levelScreen,      w.gameScreen,
                              w.settingScreen,      w.levelCompleteScreen,  w.quitGameScreen,   w.selectLanguageScreen,
                              w.commonPopup,        w.revealLetterPopup,    w.removeLettersPopup, w.getMoreCoinsPopup,
                              w.rememberScreen,     w.puzzleScreen,         w.schulteScreen,    w.gameManagerScreen,
                              w.refrashPopup,       w.searchPopup,          w.viewPopup,        w.errorPopup,
                              w.errorNoStepPopup,   w.selectLevelPopup,     w.dailyBonusPopup,  w.howToCard};
  if (everyWindow) all.insert(all.end(), {w.statisticsScreen, w.moveProgress});
  std::map<const SceneObject*, Place> places;
  size_t index = 0;
  placeAll(root, 0, index, places);
  std::vector<SceneObject*> open;
  // Windows the scene lacks are null in the table. One that is outside the tree under `root` has
  // no place and is left out, so the lookups in the sort below always find a real entry.
  for (const SceneObject* o : all)
    if (o && !o->destroyed() && o->activeInHierarchy() && places.count(o)) open.push_back(const_cast<SceneObject*>(o));
  std::stable_sort(open.begin(), open.end(), [&](SceneObject* a, SceneObject* b) {
    const Place &pa = places[a], &pb = places[b];
    // Layer order decides first and tree order only breaks ties: layer 0 at index 40 comes before
    // layer 5 at index 3.
    return pa.layer != pb.layer ? pa.layer < pb.layer : pa.index < pb.index;
  });
  return open;
}

json store(const KeyValueStore& s) {
  // The entries come sorted and unique, so they are appended as they are: looking each key
  // up in the ordered object first would make the state quadratic in the number of keys.
  json out = json::object();
  const auto entries = s.entries();
  // The ordered object is a vector of pairs underneath, and this reference to its base reaches the
  // plain append that skips the duplicate search. It is sound only while the entries hold no
  // repeated key.
  auto& members = static_cast<json::object_t::Container&>(*out.get_ptr<json::object_t*>());
  members.reserve(entries.size());
  for (const auto& e : entries) members.emplace_back(e.key, e.isInt ? json(e.intValue) : json(e.stringValue));
  return out;
}

json state(Runtime& rt, const Windows& windows) {
  json out;
  json stack = json::array();
  // Without a screen controller the stack is still reported, as an empty array.
  if (auto* ui = findManager<UIController>(rt))
    for (const auto& name : ui->screenStack) stack.push_back(name);
  out["stack"] = stack;
  json open = json::array();
  for (SceneObject* w : openWindows(rt.root(), windows)) open.push_back(w->name());
  out["windows"] = open;
  out["coins"] = CurrencyManager::Instance().GetCoinBalance();
  out["lang"] = LocalizationManager::Instance().getCurrentLanguageCode();
  out["store"] = store(rt.store());
  out["pendingWrites"] = rt.store().pendingWrites();  // writes the save could not take yet
  return out;
}

json grid(Runtime& rt) {
  GridManager* gm = findManager<GridManager>(rt);
  if (!gm) return {{"error", "the scene has no grid controller"}};
  json out;
  out["type"] = std::string(GridManager::TypeName(gm->type));
  out["stType"] = std::string(GridManager::STTypeName(gm->stType));
  // Two bare numbers in braces become a JSON array, so the size reads as [x, y].
  out["size"] = {gm->size.x, gm->size.y};
  out["count"] = gm->count;
  out["level"] = gm->level;
  out["step"] = gm->step;
  out["currentStep"] = gm->currentStep;
  out["error"] = gm->error;
  out["errorMax"] = gm->errorMax;
  out["countCur"] = gm->countCur;
  out["curKey"] = gm->curKey;
  out["key"] = gm->key();
  std::vector<GridItem*> cells = gm->cells();
  // Sorts this function's own vector, leaving the controller's order alone. Comparing numbers
  // rather than names puts "cell-2" before "cell-10", and cells without a number come first, in
  // their existing order.
  std::stable_sort(cells.begin(), cells.end(), [](GridItem* a, GridItem* b) {
    return creationIndex(a->object().name()) < creationIndex(b->object().name());
  });
  json list = json::array();
  for (GridItem* c : cells) {
    list.push_back({{"name", c->object().name()},
                    {"value", c->value},
                    {"found", c->IsSuccess},
                    {"tappable", c->isInteractable()},
                    {"text", c->uiValue ? c->uiValue->text : std::string()}});
  }
  out["cells"] = list;
  return out;
}

json word(Runtime& rt) {
  GamePlay* play = findManager<GamePlay>(rt);
  if (!play) return {{"error", "the scene has no word-puzzle controller"}};
  json out;
  if (auto* ui = findManager<UIController>(rt)) {
    out["episode"] = ui->currentEpisode;
    out["level"] = ui->currentLevel;
  }
  // The level is static and may be null before one is chosen, so the answer is then null rather
  // than an empty string.
  out["answer"] = GamePlay::thisLevel ? json(GamePlay::thisLevel->answer) : json(nullptr);
  json slots = json::array();
  if (play->answerPanel)
    for (AnswerChar* slot : play->answerPanel->answerChars) {
      if (!slot) continue;
      const auto c = slot->GetCharacter();
      // An unfilled slot is reported as an empty string, which keeps the later letters at their
      // positions.
      slots.push_back(c ? *c : std::string());
    }
  out["slots"] = slots;
  json tray = json::array();
  if (play->inputPanel)
    for (InputChar* b : play->inputPanel->puzzleCharaterButtons) {
      if (!b) continue;
      // A tray button stays listed when it has no letter or is not shown, so the list's length
      // does not reveal how many letters remain usable.
      tray.push_back({{"name", b->object().name()},
                      {"letter", b->GetCharacter() ? json(*b->GetCharacter()) : json(nullptr)},
                      {"shown", !b->isEmpty() && !b->isDeactivated()}});
    }
  out["tray"] = tray;
  return out;
}

}  // namespace mg::report
