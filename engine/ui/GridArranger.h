#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace mg {

// Places its switched-on children in rows from the top-left: a fixed number of columns,
// one cell size and spacing. Children get top-left anchors and centred pivots, so a
// child's anchored position is (c·(w+sx) + w/2, −(r·(h+sy) + h/2)).
class GridArranger : public Component {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{10, 10};
  int columns = 3;
  float paddingLeft = 0;
  float paddingTop = 0;
  // Centre the columns in the arranger's own width (offset by whole units, so positions
  // stay exact).
  bool centreColumns = false;

  void arrange();
  std::string_view className() const override { return "GridArranger"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<GridArranger>(*this); }
};

// Places its switched-on children in one centred row, each keeping its own width.
class RowArranger : public Component {
 public:
  float spacing = 10;
  bool controlChildHeight = true;

  void arrange();
  std::string_view className() const override { return "RowArranger"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<RowArranger>(*this); }
};

}  // namespace mg
