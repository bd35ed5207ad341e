#pragma once
#include "engine/Component.h"

namespace mg {

// A button that opens the episode list.
class EpisodeButton : public Component {
 public:
  void OnEpisodeButtonPressed();
  std::string_view className() const override { return "EpisodeButton"; }
};

}  // namespace mg
