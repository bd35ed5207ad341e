#!/usr/bin/env bash
# Processor time of the desktop program under Xvfb over 10 s on a screen that animates,
# drawing only the changed areas and drawing whole frames (MINDGRID_WHOLE_REDRAW=1), at
# two window sizes, and over 10 s on the idle home screen.
#   bonus pulse  the daily bonus popup of a new day, its doubled-claim button pulsing
#   idle home    the home screen of a player who has been here before
# Usage: bench/app/redraw.sh [path/to/mindgrid]
set -euo pipefail
program=${1:-build/default/app/mindgrid}
[ -x "$program" ] || { echo "no program at $program (build the mindgrid target first)" >&2; exit 1; }
work=$(mktemp -d)
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=:$((80 + RANDOM % 9))
Xvfb "$display" -screen 0 1200x2000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display

ticks=$(getconf CLK_TCK)
cpu_ms() { awk -v t="$ticks" '{print ($14 + $15) * 1000 / t}' "/proc/$1/stat"; }

# measure SCREEN SIZE WHOLE: ms of CPU over 10 s, after 3 s to settle.
measure() {
  local screen=$1 size=$2 whole=$3
  local data="$work/data-$screen-$size-$whole"
  mkdir -p "$data"
  if [ "$screen" = idle ]; then
    printf 'store-int SelectLanguage 1\nstore-int DailyBonusFirstOpen 1\nquit\n'
  else
    printf 'store-int SelectLanguage 1\nquit\n'
  fi | "$program" --headless --data-dir "$data" >/dev/null
  if [ "$whole" = 1 ]; then export MINDGRID_WHOLE_REDRAW=1; else unset MINDGRID_WHOLE_REDRAW; fi
  "$program" --data-dir "$data" --no-analytics --window "$size" >/dev/null 2>&1 &
  game=$!
  sleep 3
  local before after
  before=$(cpu_ms "$game")
  sleep 10
  after=$(cpu_ms "$game")
  kill "$game"; wait "$game" 2>/dev/null || true
  game=
  echo "$after - $before" | bc
}

printf '%-12s %-10s %14s %14s\n' screen window "areas (ms)" "whole (ms)"
for size in 540x960 1080x1920; do
  printf '%-12s %-10s %14s %14s\n' "bonus pulse" "$size" "$(measure bonus "$size" 0)" "$(measure bonus "$size" 1)"
done
printf '%-12s %-10s %14s %14s\n' "idle home" 540x960 "$(measure idle 540x960 0)" "$(measure idle 540x960 1)"
