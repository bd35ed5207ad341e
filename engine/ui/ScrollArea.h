#pragma once
#include "engine/Component.h"
#include "engine/ui/Box.h"

namespace mg {

// A vertically scrolling viewport: its content box moves up and down inside it.
class ScrollArea : public Component {
 public:
  Box* content = nullptr;
  bool vertical = true;
  bool horizontal = false;

  // 1 shows the top of the content, 0 the bottom.
  float verticalPosition() const;
  void setVerticalPosition(float position);
  void scrollBy(float dy);
  float horizontalPosition() const;
  void setHorizontalPosition(float position);

  std::string_view className() const override { return "ScrollArea"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<ScrollArea>(*this); }
  void remap(const CloneMap& map) override { map.fix(content); }

 private:
  float overflow() const;
  float overflowX() const;
};

}  // namespace mg
