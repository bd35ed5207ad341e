#!/usr/bin/env bash
# What `cmake --install` of this build gives a player: the program stripped of debug
# information, its assets, desktop entry and icon. Installs into a fresh prefix, fails if
# the program still carries symbols or debug sections, and prints the installed size.
#   tests/app/install_size.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
program="$prefix/bin/mindgrid"
[ -x "$program" ] || { echo "no program installed at $program" >&2; exit 1; }
sections=$(readelf -S --wide "$program")
if grep -E '\.symtab|\.debug_' <<<"$sections" >&2; then
  echo "the installed program is not stripped (sections above)" >&2
  exit 1
fi
for f in share/applications/mindgrid.desktop share/icons/hicolor/scalable/apps/mindgrid.svg share/mindgrid/Localization/Languages.json; do
  [ -f "$prefix/$f" ] || { echo "missing from the install: $f" >&2; exit 1; }
done
kb() { du -sk "$1" | cut -f1; }
bytes() { du -sb "$1" | cut -f1; }
awk -v disk="$(kb "$prefix")" -v all="$(bytes "$prefix")" -v prog="$(bytes "$program")" -v assets="$(bytes "$prefix/share/mindgrid")" 'BEGIN {
  printf "installed: %.1f MB on disk (%d kB), %.1f MB of files: the program %.1f MB, its assets %.1f MB\n",
         disk * 1024 / 1e6, disk, all / 1e6, prog / 1e6, assets / 1e6 }'
