#!/usr/bin/env bash
# One browser test stage: `run.sh build` builds the web version, `run.sh chromium` and
# `run.sh webkit` play it, `run.sh versions_chromium` and `run.sh versions_webkit` deploy
# over it. A missing browser or toolchain skips (status 77) with the reason, unless
# MINDGRID_REQUIRE_BROWSERS=1 (CI), where it fails.
set -euo pipefail
cd "$(dirname "$0")"
skip() {
  echo "web tests skipped: $1" >&2
  if [ "${MINDGRID_REQUIRE_BROWSERS:-0}" = 1 ]; then exit 1; fi
  exit 77
}
# Debian's Selenium is the one these tests are written for.
py=/usr/bin/python3
case "$1" in
  build)
    command -v emcc >/dev/null || skip "emcc is missing (Debian: emscripten)"
    exec ../../web/build.sh
    ;;
  chromium | webkit)
    [ -f ../../build/web/site/index.html ] || skip "the web build is missing"
    why=$($py -c "import browser; print(browser.missing_$([ "$1" = chromium ] && echo browsers || echo webkit)() or '')")
    [ -z "$why" ] || skip "$why"
    exec $py -W ignore -m unittest -v "test_$1"
    ;;
  versions_chromium | versions_webkit)
    # Deploys over a page that loads and over its service worker.
    [ -f ../../build/web/site/build.json ] || skip "the web build is missing"
    why=$($py -c "import browser; print(browser.missing_$([ "$1" = versions_chromium ] && echo browsers || echo webkit)() or '')")
    [ -z "$why" ] || skip "$why"
    exec $py -W ignore -m unittest -v "test_$1"
    ;;
  keys_chromium)
    # The keyboard and progress files (the desktop program, too, reads and writes them).
    [ -f ../../build/web/site/index.html ] || skip "the web build is missing"
    why=$($py -c "import browser; print(browser.missing_browsers() or '')")
    [ -z "$why" ] || skip "$why"
    exec $py -W ignore -m unittest -v test_keys_chromium
    ;;
esac
echo "usage: run.sh build|chromium|webkit|versions_chromium|versions_webkit|keys_chromium" >&2
exit 2
