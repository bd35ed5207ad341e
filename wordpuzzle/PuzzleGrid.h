#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace mg {

class Picture;

// The play screen's four picture frames.
class PuzzleGrid : public Component {
 public:
  std::array<Picture*, 4> pictureFrames{};

  // Frame i shows picture i; a missing picture leaves the frame blank (with a log line).
  void PreparePuzzleGrid(const std::vector<std::string>& pictures);

  std::string_view className() const override { return "PuzzleGrid"; }
};

}  // namespace mg
