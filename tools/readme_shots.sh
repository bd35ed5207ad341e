#!/usr/bin/env bash
# Renders the README's screenshots with the headless driver: the home screen, a grid game
# and the word puzzle. Usage: tools/readme_shots.sh [path/to/mindgrid]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/default/app/mindgrid}
out=docs
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$game" --headless --data-dir "$tmp/save" --seed 7 --now 2026-12-23T10:00:00 > "$tmp/log.jsonl" <<SCRIPT
store-int SelectLanguage 1
store-int DailyBonusFirstOpen 1
store-int HelpShown 1
restart
wait 1
shot $tmp/home.png
tap HomeScreen btnRemember
wait 1
tap RememberScreen btnGame-Numbers
wait 2.5
shot $tmp/grid.png
back
wait 1
tap GameManagerScreen btnBack
wait 1.5
tap HomeScreen btnPlay
wait 1.5
tap GameScreen input-char-0
wait 0.5
shot $tmp/word.png
quit
SCRIPT
/usr/bin/python3 - "$tmp" "$out" <<'PY'
import sys
from PIL import Image
tmp, out = sys.argv[1], sys.argv[2]
for name in ("home", "grid", "word"):
    Image.open(f"{tmp}/{name}.png").convert("RGB").resize((360, 640), Image.Resampling.LANCZOS).save(
        f"{out}/{name}.png", optimize=True)
PY
echo "screenshots in $out/"
