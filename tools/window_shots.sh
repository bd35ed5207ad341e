#!/usr/bin/env bash
# Renders every window of the game (the render test's set, each shown alone after its
# opening) to PNGs, in the languages given. Usage:
#   tools/window_shots.sh [OUT_DIR] [LANGUAGES]     (defaults: build/window-shots, "DE FR")
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/window-shots}
mkdir -p "$out"
MINDGRID_SHOT_DIR="$(cd "$out" && pwd)" MINDGRID_SHOT_LANGUAGES="${2:-DE FR}" \
  build/default/tests/app/app_tests --gtest_filter='RenderEveryWindow.EachWindowDrawsSomethingOfItsOwn' >/dev/null
ls "$out"/*.png | wc -l | xargs echo "window shots in $out:"
