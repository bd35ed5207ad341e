#pragma once
#include <functional>
#include <string>

#include "app/GameSession.h"
#include "app/Viewport.h"
#include "engine/Platform.h"

namespace mg::web {

// The driver's commands in the browser (window.mindgrid.run). Those that take real time or
// the page (wait, frames, restart, shot) answer {"later": ...} and the page finishes them;
// quit is refused, since a page cannot end its tab.
class WebCommands {
 public:
  using ViewportSource = std::function<app::Viewport()>;
  using RatioSource = std::function<double()>;
  WebCommands(app::GameSession& session, Platform& platform, ViewportSource viewport, RatioSource ratio)
      : session_(session), platform_(platform), viewport_(std::move(viewport)), ratio_(std::move(ratio)) {}

  // One line of JSON.
  std::string execute(const std::string& line);

 private:
  app::GameSession& session_;
  Platform& platform_;
  ViewportSource viewport_;
  RatioSource ratio_;
};

}  // namespace mg::web
