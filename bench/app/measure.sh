#!/usr/bin/env bash
# Start-up and idle costs of the desktop program under Xvfb, as medians of several runs:
#   first frame  time from launching the program to its first drawn frame (ms)
#   rss          resident memory 2 s after start-up, on the home screen (MB)
#   idle cpu     processor time used over 10 idle seconds on the home screen (ms)
# Usage: bench/app/measure.sh [path/to/mindgrid] [runs]
set -euo pipefail
program=${1:-build/default/app/mindgrid}
runs=${2:-5}
[ -x "$program" ] || { echo "no program at $program (build the mindgrid target first)" >&2; exit 1; }
work=$(mktemp -d)
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display

ticks=$(getconf CLK_TCK)
cpu_ms() { awk -v t="$ticks" '{print ($14 + $15) * 1000 / t}' "/proc/$1/stat"; }
median() { sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.1f", m}'; }

: >"$work/first"; : >"$work/rss"; : >"$work/cpu"
for run in $(seq "$runs"); do
  data="$work/data-$run"
  mkdir -p "$data"
  # A player who has been here before: the home screen, no first-launch popups.
  "$program" --headless --data-dir "$data" >/dev/null <<'CMDS'
store-int SelectLanguage 1
store-int DailyBonusFirstOpen 1
quit
CMDS
  stamp="$work/stamp-$run"
  start=$(date +%s%N)
  MINDGRID_FIRST_FRAME_FILE=$stamp "$program" --data-dir "$data" --no-analytics >/dev/null 2>&1 &
  game=$!
  for _ in $(seq 200); do [ -s "$stamp" ] && break; sleep 0.01; done
  [ -s "$stamp" ] || { echo "run $run: no frame was drawn" >&2; exit 1; }
  echo $(( ($(cat "$stamp") - start) / 1000000 )) >>"$work/first"
  sleep 2
  awk '/VmRSS/ {printf "%.1f\n", $2 / 1024}' "/proc/$game/status" >>"$work/rss"
  before=$(cpu_ms "$game")
  sleep 10
  after=$(cpu_ms "$game")
  echo "$after - $before" | bc >>"$work/cpu"
  kill "$game"; wait "$game" 2>/dev/null || true
  game=
done

echo "runs: $runs"
echo "first frame: $(median <"$work/first") ms   (each: $(tr '\n' ' ' <"$work/first"))"
echo "rss after start-up: $(median <"$work/rss") MB   (each: $(tr '\n' ' ' <"$work/rss"))"
echo "cpu over 10 idle s: $(median <"$work/cpu") ms   (each: $(tr '\n' ' ' <"$work/cpu"))"
