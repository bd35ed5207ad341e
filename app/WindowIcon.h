#pragma once

struct SDL_Surface;

namespace mg::app {

// The program's icon (app/mindgrid.svg, the same file the install puts among the desktop's
// icons, built into the program so that it needs no file at run time) drawn at side x side
// pixels; nullptr and a log line if it cannot be drawn. Caller frees with SDL_FreeSurface.
SDL_Surface* windowIcon(int side);

}  // namespace mg::app
