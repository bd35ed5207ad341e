#pragma once
#include <iosfwd>

#include "app/AppOptions.h"

namespace mg::app {

// `mindgrid --headless`: the real scene with a fake platform, silent audio and the save
// in --data-dir (in memory without one), driven by the commands of --script or `in`.
// Problems with the set-up go to `err` as one line; the exit status is then 1.
int runHeadless(const AppOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace mg::app
