#!/usr/bin/env bash
# Measures mindgrid next to two native fifteen puzzles from Debian, in the same run, under
# Xvfb: time to the first window, resident memory after start-up, CPU over 10 idle
# seconds, installed size; then mindgrid's frame cost on Schulte boards of growing size.
# Prints a table and the ratios mindgrid / peer.
#   bench/peers/measure.sh            (as root it installs what it needs from Debian)
# MINDGRID_BUILD (default build/peers) is where mindgrid is built and installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="${MINDGRID_BUILD:-$repo/build/peers}"
prefix="$build/install"
idle="${IDLE_SECONDS:-10}"

need=(sgt-puzzles gnome-taquin xvfb xdotool x11-utils dbus)
missing=()
for p in "${need[@]}"; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "measure: install first: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

# mindgrid, optimised, installed into a prefix of its own so its size can be read.
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMINDGRID_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$build" --target mindgrid -j "$(nproc)" >"$build/build.log" 2>&1 || { tail -30 "$build/build.log" >&2; exit 1; }
cmake --install "$build" >/dev/null
mindgrid="$prefix/bin/mindgrid"

fifteen=$(command -v sgt-fifteen || ls /usr/games/sgt-fifteen 2>/dev/null || true)
taquin=$(command -v gnome-taquin || ls /usr/games/gnome-taquin 2>/dev/null || true)

work=$(mktemp -d)
export DISPLAY=:${XVFB_DISPLAY:-97}
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
# A session bus of our own, so GNOME's game runs as itself (its pid is the one measured).
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=$(echo "$bus" | sed -n 1p)
bus_pid=$(echo "$bus" | sed -n 2p)
trap 'kill $xvfb $bus_pid 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

# measure NAME INSTALLED_KB COMMAND...: one line "name first_window_ms rss_kb idle_cpu_pct installed_kb"
measure() {
  local name=$1 size=$2
  shift 2
  local t0 t1 pid
  t0=$(date +%s%N)
  "$@" >"$work/$name.out" 2>&1 &
  pid=$!
  # Polled every 10 ms (xdotool's own --sync waits in steps of half a second).
  local shown=0
  for _ in $(seq 3000); do
    if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then shown=1; break; fi
    sleep 0.01
  done
  if [ $shown = 0 ]; then
    echo "measure: $name showed no window within 30 s" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  t1=$(date +%s%N)
  sleep 2  # start-up work after the first map (fonts, first frames) settles
  local rss c0 c1
  rss=$(rss_kb "$pid")
  c0=$(cpu_ticks "$pid")
  sleep "$idle"
  c1=$(cpu_ticks "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$name $(((t1 - t0) / 1000000)) $rss $(awk -v d=$((c1 - c0)) -v t="$ticks" -v s="$idle" 'BEGIN {printf "%.2f", 100 * d / t / s}') $size"
}

pkg_kb() { dpkg-query -Wf '${Installed-Size}' "$1"; }
mindgrid_kb=$(du -sk "$prefix" | cut -f1)
export SDL_AUDIODRIVER=dummy
{
  measure mindgrid "$mindgrid_kb" "$mindgrid" --data-dir "$work/save" --window 540x960
  # The puzzle collection is one package for all its games.
  measure sgt-fifteen "$(pkg_kb sgt-puzzles)" "$fifteen"
  measure gnome-taquin "$(pkg_kb gnome-taquin)" "$taquin"
} >"$work/table"

echo "# $(date -u +%Y-%m-%dT%H:%MZ), $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), Xvfb"
printf '%-14s %16s %12s %16s %14s\n' program first-window-ms rss-kB idle-cpu-% installed-kB
while read -r n w r c s; do printf '%-14s %16s %12s %16s %14s\n' "$n" "$w" "$r" "$c" "$s"; done <"$work/table"
read -r _ mw mr mc ms < <(grep '^mindgrid ' "$work/table")
echo "ratios mindgrid / peer:"
grep -v '^mindgrid ' "$work/table" | while read -r n w r c s; do
  awk -v n="$n" -v mw="$mw" -v w="$w" -v mr="$mr" -v r="$r" -v mc="$mc" -v c="$c" -v ms="$ms" -v s="$s" 'BEGIN {
    cpu = (c > 0) ? sprintf("%.1fx", mc / c) : sprintf("%s%% vs %s%%", mc, c);
    printf "  vs %-12s first window %.2fx, memory %.2fx, idle CPU %s, installed size %.2fx\n", n, mw / w, mr / r, cpu, ms / s }'
done

# Frame cost of the game itself: the headless program runs 1200 frames of a Schulte board
# at each rung of the ladder; the board grows with the rung.
echo "frame cost (headless, update only, 1200 frames of the Schulte board per rung):"
for rung in 0 2 4 6 8 10; do
  script="$work/rung-$rung.txt"
  cat >"$script" <<EOF
store-int SelectLanguage 1
store-int DailyBonusFirstOpen 1
store-str currentLangCode EN
store-int ST-Numberal $rung
restart
tap HomeScreen btnSchulte
wait 1
tap SchulteScreen btnGame-ST-Numberal
wait 1
grid
frames 1200
EOF
  t0=$(date +%s%N)
  out=$("$mindgrid" --headless --script "$script" --seed 1 --now 2024-03-01T10:00:00)
  t1=$(date +%s%N)
  size=$(echo "$out" | grep '"type"' | head -1 | sed -n 's/.*"size":\[\([0-9]*\),\([0-9]*\)\].*/\1x\2/p')
  # The set-up (start, restart, 2 s of frames) is timed alone and taken off.
  head -n 10 "$script" >"$work/setup.txt"
  s0=$(date +%s%N)
  "$mindgrid" --headless --script "$work/setup.txt" --seed 1 --now 2024-03-01T10:00:00 >/dev/null
  s1=$(date +%s%N)
  awk -v r="$rung" -v sz="$size" -v all=$((t1 - t0)) -v setup=$((s1 - s0)) 'BEGIN {
    printf "  rung %2d board %-6s %8.1f us a frame\n", r, sz, (all - setup) / 1000 / 1200 }'
done
