#!/usr/bin/env bash
# One browser test stage: `run.sh build` builds the web version, `run.sh chromium`,
# `run.sh webkit` and `run.sh firefox` play it, `run.sh phone_chromium` and `run.sh phone_webkit`
# hold it as phones, `run.sh versions_chromium` and `run.sh versions_webkit` deploy over it.
# A missing browser or toolchain skips (status 77) with the reason, unless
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
  chromium | webkit | phone_chromium | phone_webkit)
    [ -f ../../build/web/site/index.html ] || skip "the web build is missing"
    why=$($py -c "import browser; print(browser.missing_$(case "$1" in *chromium) echo browsers ;; *) echo webkit ;; esac)() or '')")
    [ -z "$why" ] || skip "$why"
    # The plain engines also run their save cases (two tabs, damaged records).
    case "$1" in
      chromium | webkit) exec $py -W ignore -m unittest -v "test_$1" "test_$1_saves" ;;
      *) exec $py -W ignore -m unittest -v "test_$1" ;;
    esac
    ;;
  versions_chromium | versions_webkit)
    # Deploys over a page that loads and over its service worker.
    [ -f ../../build/web/site/build.json ] || skip "the web build is missing"
    why=$($py -c "import browser; print(browser.missing_$([ "$1" = versions_chromium ] && echo browsers || echo webkit)() or '')")
    [ -z "$why" ] || skip "$why"
    exec $py -W ignore -m unittest -v "test_$1"
    ;;
  firefox)
    [ -f ../../build/web/site/index.html ] || skip "the web build is missing"
    [ -x /usr/bin/firefox-esr ] || skip "/usr/bin/firefox-esr is missing (Debian: firefox-esr)"
    # puppeteer-core at the version package-lock.json pins; it drives the packaged
    # browser and downloads none of its own.
    if [ ! -d firefox/node_modules/puppeteer-core ]; then
      command -v npm >/dev/null || skip "npm is missing (Debian: npm)"
      (cd firefox && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) ||
        skip "puppeteer-core could not be installed (npm ci in tests/web/firefox)"
    fi
    exec $py -W ignore -m unittest -v test_firefox
    ;;
  keys_chromium)
    # The keyboard and progress files (the desktop program, too, reads and writes them).
    [ -f ../../build/web/site/index.html ] || skip "the web build is missing"
    why=$($py -c "import browser; print(browser.missing_browsers() or '')")
    [ -z "$why" ] || skip "$why"
    exec $py -W ignore -m unittest -v test_keys_chromium
    ;;
esac
echo "usage: run.sh build|chromium|webkit|firefox|phone_chromium|phone_webkit|versions_chromium|versions_webkit|keys_chromium" >&2
exit 2
