#pragma once
#include "app/AppOptions.h"

namespace mg::app {

// The desktop program: a portrait window showing the canvas letterboxed, mouse and touch
// as taps and scrolls, Escape as the back key, the window's minimising and focus as the
// app's pause, closing as its quit. Draws only when something changed or animates and
// otherwise sleeps until the next due moment. Returns the exit status.
int runDesktop(const AppOptions& options);

}  // namespace mg::app
