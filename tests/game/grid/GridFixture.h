#pragma once

#include <array>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Box.h"
#include "engine/ui/PushButton.h"
#include "grid/GridItem.h"
#include "grid/GridManager.h"
#include "grid/HowToCard.h"
#include "shell/UIExtentions.h"
#include "tests/game/GameFixture.h"

namespace mg {

// The real scene with the first-run popups already seen, and helpers to open a grid
// game, read its board and tap its cells.
class GridFixture : public GameFixture {
 protected:
  using Type = GridManager::Type;
  using STType = GridManager::STType;

  void SetUp() override {
    store.setInt("SelectLanguage", 1);
    store.setInt("DailyBonusFirstOpen", 1);
    for (int t = 0; t <= static_cast<int>(Type::ST); ++t) store.setInt(HowToCard::seenKey(static_cast<Type>(t)), 1);
    start();
  }

  GridManager& gm() { return *windows.gameManagerScreen->get<GridManager>(); }

  // Prepares the kind's highest unlocked level (or `key`) and opens the grid screen;
  // returns once the board is dealt (0.1 s load, then 0.1 s to the fill step).
  void open(Type type, STType st = STType::None, int key = -1) {
    gm().SetType(type, st, 3, 1, 0);
    if (key >= 0) gm().SetSize(key, 3, 1, 0);
    UIExtentions::Activate(windows.gameManagerScreen);
    step(0.25);
  }

  std::vector<GridItem*> cells() { return gm().cells(); }
  GridItem* cellWith(int value) {
    for (GridItem* c : cells())
      if (c->value == value) return c;
    return nullptr;
  }
  // Taps the centre of a cell through the real input path (one frame).
  void tapCell(GridItem* c) {
    ASSERT_NE(c, nullptr);
    tap(c->object());
  }
  // Waits until every cell that should become tappable is, at most `limit` seconds.
  void waitTappable(const std::vector<GridItem*>& which, double limit = 10) {
    for (double t = 0; t < limit; t += kFrame) {
      if (std::all_of(which.begin(), which.end(), [](GridItem* c) { return c->isInteractable(); })) return;
      frames(1);
    }
    ADD_FAILURE() << "cells did not become tappable";
  }
  // Taps a dealt Schulte table in order, each tap after the previous one's mark (1 s)
  // and success step (0.1 s).
  void playSchulte() {
    waitTappable(cells());
    const std::vector<int32_t> order = gm().number;
    for (int v : order) {
      tapCell(cellWith(v));
      step(1.15);
    }
  }
  // Squares, Numbers, Colors: every target of each stage, smallest value first, one frame
  // apart; returns the number of stages played until the level was won.
  int playMemory(Type type) {
    int stages = 0;
    for (; stages < 60 && !isOn(windows.levelCompleteScreen); ++stages) {
      std::vector<GridItem*> targets;
      for (GridItem* c : cells())
        if (c->value > 0) targets.push_back(c);
      std::sort(targets.begin(), targets.end(), [](GridItem* a, GridItem* b) { return a->value < b->value; });
      waitTappable(targets);
      for (GridItem* c : targets) {
        tapCell(c);
        if (type == Type::Colors) tapObject("swatch-" + std::to_string(c->value));
      }
      step(1.4);  // the found mark (1 s), the stage step (0.1 s), the next deal (0.2 s)
    }
    return stages;
  }
  // Three cards of a dealt Find-pair board, no two of them a pair.
  std::array<GridItem*, 3> threeUnequalCards() {
    std::vector<GridItem*> all = cells();
    GridItem* a = all.at(0);
    GridItem* b = nullptr;
    GridItem* third = nullptr;
    for (GridItem* c : all) {
      if (!b && c->value != a->value) b = c;
      else if (b && !third && c->value != a->value && c->value != b->value) third = c;
    }
    return {a, b, third};
  }
  bool isOn(SceneObject* w) { return w && w->activeInHierarchy(); }
  int coins() { return store.getInt("coinBalance", 100); }
};

}  // namespace mg
