#!/usr/bin/env bash
# The desktop program beside its floors, in one run, under Xvfb with a session bus (as a
# desktop has), each figure the median of several launches:
#   start     first drawn frame (ms from launch), processor time of the start-up (the first
#             2 s), proportional memory (PSS) 2 s after start-up, processor time over 10
#             idle s: mindgrid's first launch at 540x960 and 1080x1920 against the bare
#             SDL window (floor_sdl) and the puzzle collection's fifteen where installed
#             (its first window is when it is mapped, which is before it has drawn)
#   pulse     processor time over 10 s of the daily bonus's pulsing claim against
#             floor_sdl --pulse at the same size
#   sound     with SDL's dummy sound device: PSS, and processor time over 10 idle s on the
#             home screen with music on, and with music off after one button's sound
# Prints each figure, then the ratios (floor or peer = 1).
# Usage: bench/app/floor.sh [path/to/mindgrid] [path/to/floor_sdl] [runs]
# PARTS (default "start pulse sound") picks what is measured.
set -euo pipefail
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi
program=${1:-build/default/app/mindgrid}
floor=${2:-build/default/bench/app/floor_sdl}
runs=${3:-5}
assets=${MINDGRID_ASSETS:-$(cd "$(dirname "$0")/../.." && pwd)/assets}
for p in "$program" "$floor"; do [ -x "$p" ] || { echo "no program at $p (build it first)" >&2; exit 1; }; done
peer=$(command -v sgt-fifteen || ls /usr/games/sgt-fifteen 2>/dev/null || true)
command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 1; }

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
display=:$((70 + RANDOM % 9))
Xvfb "$display" -screen 0 1200x2000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display
unset SDL_AUDIODRIVER

ticks=$(getconf CLK_TCK)
# The whole process's processor time, threads that have ended included (in clock ticks).
cpu_ms() { awk -v t="$ticks" '{print ($14 + $15) * 1000 / t}' "/proc/$1/stat"; }
# Its running threads' time to the nanosecond, for the windows of 10 s.
run_ms() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.1f", s / 1e6}'; }
pss_mb() { awk '/^Pss:/ {printf "%.1f", $2 / 1024}' "/proc/$1/smaps_rollup"; }
median() { sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.1f", m}'; }
now_ns() { date +%s%N; }

# A fresh save: `first` a first launch (language picker open), `home` a returning
# player's home screen, `bonus` a returning player on a new day (the bonus popup),
# `home-quiet` the home screen with music switched off.
save() {
  local kind=$1 dir=$2
  mkdir -p "$dir"
  case $kind in
    first) return ;;
    home) printf 'store-int SelectLanguage 1\nstore-int DailyBonusFirstOpen 1\nquit\n' ;;
    home-quiet) printf 'store-int SelectLanguage 1\nstore-int DailyBonusFirstOpen 1\nstore-int isMusicEnabled 1\nquit\n' ;;
    bonus) printf 'store-int SelectLanguage 1\nquit\n' ;;
  esac | "$program" --headless --assets "$assets" --data-dir "$dir" >/dev/null
}

# launch STAMP CMD...: starts the program, waits for its first frame (the stamp file) or,
# for a program that writes none, for its window to be mapped; sets pid, and launched to
# the ms from launch.
launch() {
  local stamp=$1
  shift
  local t0
  t0=$(now_ns)
  MINDGRID_FIRST_FRAME_FILE=$stamp "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 3000); do
    if [ -n "$stamp" ]; then
      [ -s "$stamp" ] && { launched=$((($(cat "$stamp") - t0) / 1000000)); return; }
    elif xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
      launched=$((($(now_ns) - t0) / 1000000))
      return
    fi
    sleep 0.005
  done
  echo "no window from $*" >&2
  exit 1
}
stop() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=; }

# start NAME STAMPED CMD...: one launch's line "first start_cpu pss idle_cpu" into NAME.
start() {
  local name=$1 stamped=$2
  shift 2
  local stamp= c0 r0 r1 pss
  [ "$stamped" = 1 ] && stamp="$work/stamp-$name-$RANDOM"
  launch "$stamp" "$@"
  sleep 2
  c0=$(cpu_ms "$pid")
  pss=$(pss_mb "$pid")
  r0=$(run_ms "$pid")
  sleep 10
  r1=$(run_ms "$pid")
  stop
  echo "$launched $c0 $pss $(echo "$r1 - $r0" | bc)" >>"$work/$name"
}

# busy NAME CMD...: processor time over 10 s, after 3 s to settle, into NAME.
busy() {
  local name=$1
  shift
  "$@" >/dev/null 2>&1 &
  pid=$!
  sleep 3
  local c0 c1
  c0=$(run_ms "$pid")
  sleep 10
  c1=$(run_ms "$pid")
  stop
  echo "$c1 - $c0" | bc >>"$work/$name"
}

# sound NAME SAVE CLICK: with the dummy device, PSS and processor time over 10 idle s; with
# CLICK, one click in the middle of the window first (a button's sound opens the device).
sound() {
  local name=$1 kind=$2 click=$3 dir="$work/save-$1-$RANDOM"
  save "$kind" "$dir"
  SDL_AUDIODRIVER=dummy launch "$work/stamp-$name-$RANDOM" "$program" --assets "$assets" --data-dir "$dir" \
    --no-analytics --window 540x960
  if [ "$click" = 1 ]; then
    sleep 1
    local win
    win=$(xdotool search --onlyvisible --pid "$pid" | head -1)
    xdotool mousemove --window "$win" 270 700 click 1
  fi
  sleep 3
  local c0 c1 pss threads
  pss=$(pss_mb "$pid")
  threads=$(ls "/proc/$pid/task" | wc -l)
  c0=$(run_ms "$pid")
  sleep 10
  c1=$(run_ms "$pid")
  stop
  echo "$pss $(echo "$c1 - $c0" | bc) $threads" >>"$work/$name"
}

col() { awk -v c="$2" '{print $c}' "$work/$1" | median; }

parts=" ${PARTS:-start pulse sound} "
has() { [[ $parts == *" $1 "* ]]; }
for run in $(seq "$runs"); do
  if has start; then
    for size in 540x960 1080x1920; do
      dir="$work/first-$size-$run"
      save first "$dir"
      start "mindgrid-$size" 1 "$program" --assets "$assets" --data-dir "$dir" --no-analytics --window "$size"
      start "floor-$size" 1 "$floor" --window "$size"
    done
    [ -n "$peer" ] && start sgt-fifteen 0 "$peer"
  fi
  if has pulse; then
    for size in 540x960 1080x1920; do
      dir="$work/bonus-$size-$run"
      save bonus "$dir"
      busy "pulse-$size" "$program" --assets "$assets" --data-dir "$dir" --no-analytics --window "$size"
      busy "floor-pulse-$size" "$floor" --window "$size" --pulse
    done
  fi
  if has sound; then
    sound sound-music-on home 0
    sound sound-music-off home-quiet 1
  fi
done

echo "# $(date -u +%Y-%m-%dT%H:%MZ), $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'),"\
  "load $(cut -d' ' -f1-3 /proc/loadavg), Xvfb, session bus, median of $runs"
if has start; then
printf '%-22s %12s %14s %10s %14s\n' "start" "first (ms)" "start cpu (ms)" "pss (MB)" "idle cpu (ms)"
names="mindgrid-540x960 mindgrid-1080x1920 floor-540x960 floor-1080x1920"
[ -n "$peer" ] && names="$names sgt-fifteen"
for n in $names; do
  printf '%-22s %12s %14s %10s %14s\n' "$n" "$(col "$n" 1)" "$(col "$n" 2)" "$(col "$n" 3)" "$(col "$n" 4)"
done
fi
if has pulse; then
printf '%-22s %12s %12s\n' "pulse (cpu ms / 10 s)" mindgrid floor_sdl
for size in 540x960 1080x1920; do
  printf '%-22s %12s %12s\n' "$size" "$(median <"$work/pulse-$size")" "$(median <"$work/floor-pulse-$size")"
done
fi
if has sound; then
printf '%-22s %10s %16s %8s\n' "dummy sound device" "pss (MB)" "idle cpu (ms)" threads
for n in sound-music-on sound-music-off; do
  printf '%-22s %10s %16s %8s\n' "${n#sound-}" "$(col "$n" 1)" "$(col "$n" 2)" "$(col "$n" 3)"
done
fi

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else printf "%s vs %s", a, b }'; }
echo "ratios (floor or peer = 1):"
for size in 540x960 1080x1920; do
  m="mindgrid-$size"
  if has start; then echo "  $size first frame $(ratio "$(col "$m" 1)" "$(col "floor-$size" 1)") of floor_sdl," \
    "start cpu $(ratio "$(col "$m" 2)" "$(col "floor-$size" 2)") of floor_sdl," \
    "pss $(ratio "$(col "$m" 3)" "$(col "floor-$size" 3)") of floor_sdl"; fi
  if has start && [ -n "$peer" ]; then
    echo "  $size first frame $(ratio "$(col "$m" 1)" "$(col sgt-fifteen 1)") of sgt-fifteen," \
      "pss $(ratio "$(col "$m" 3)" "$(col sgt-fifteen 3)") of sgt-fifteen"
  fi
  if has pulse; then
    echo "  $size pulse $(ratio "$(median <"$work/pulse-$size")" "$(median <"$work/floor-pulse-$size")") of floor_sdl --pulse"
  fi
done
