#!/usr/bin/env bash
# Renders the README's screenshots with the headless driver: the home screen, a grid game,
# the word puzzle, the statistics window after two weeks of play, level completion, the
# knight's ride, the daily bonus counting down and the word tutorial. Usage: tools/readme_shots.sh [path/to/mindgrid]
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
store-int HowToSeen-Numbers 1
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
# The statistics window of a player who has played most days of the last two weeks: grid
# levels and word levels won through the real game, a hint bought, two days missed.
/usr/bin/python3 - "$game" "$tmp" <<'PY'
import sys
sys.path.insert(0, "tests/hardening")
import driver as drv
game, tmp = sys.argv[1], sys.argv[2]
d = drv.Driver(game, f"{tmp}/stats-save", seed=7, now="2026-12-10T10:00:00")
for kind in ("Squares", "Numbers", "Colors", "Sequence", "HorseRide", "Fifteen", "FindPair", "ST"):
    d.send(f"store-int HowToSeen-{kind} 1")
for cmd in ("store-int SelectLanguage 1", "store-int DailyBonusFirstOpen 1", "store-int HelpShown 1", "restart", "wait 1"):
    d.send(cmd)


def open_game(category, button):
    drv.home(d)
    d.send(f"tap HomeScreen {category}")
    d.send("wait 1")
    d.send(f"tap {category.replace('btn', '')}Screen {button}")
    d.send("wait 1.5")


def win_pairs():
    """Turns the cards of the open FindPair board pair by pair."""
    pairs = {}
    for cell in d.send("grid")["cells"]:
        pairs.setdefault(cell["value"], []).append(cell["name"])
    for names in pairs.values():
        for name in names:
            d.send(f"tap GameManagerScreen {name}")
            d.send("wait 0.2")
    d.send("wait 2.5")


def next_level():
    d.send("tap LevelComplete btnContinue")
    d.send("wait 2")


for day in range(14):
    if day not in (4, 9):  # two days without play
        open_game("btnSchulte", "btnGame-ST-Numberal" if day % 2 else "btnGame-ST-En")
        for _ in range(1 + day % 2):
            drv.win_schulte_level(d)
            next_level()
        if day % 3 == 0:
            open_game("btnRemember", "btnGame-FindPair")
            win_pairs()
            next_level()
        if day == 6:  # a hint bought
            d.send("tap GameManagerScreen btnSearsh")
            d.send("wait 1")
            d.send("tap SearchPopup btnYes")
            d.send("wait 2")
        if day % 4 == 1:
            drv.home(d)
            drv.win_word_level(d)
            next_level()
    drv.home(d)
    if day < 13:
        d.send("clock 86400")
d.send("tap HomeScreen btnStatistics")
d.send("wait 1")
d.send(f"shot {tmp}/stats.png")
d.quit()
PY
# Level completion with its coins on their way to the counter, and the knight's ride
# three moves in.
/usr/bin/python3 - "$game" "$tmp" <<'PY'
import sys
sys.path.insert(0, "tests/hardening")
import driver as drv
game, tmp = sys.argv[1], sys.argv[2]
d = drv.Driver(game, f"{tmp}/boards-save", seed=7, now="2026-12-23T10:00:00")
for kind in ("HorseRide", "ST"):
    d.send(f"store-int HowToSeen-{kind} 1")
for cmd in ("store-int SelectLanguage 1", "store-int DailyBonusFirstOpen 1", "store-int HelpShown 1",
            "store-int HorseRide 4", "restart", "wait 1"):
    d.send(cmd)
d.send("tap HomeScreen btnSchulte")
d.send("wait 1")
d.send("tap SchulteScreen btnGame-ST-Numberal")
d.send("wait 1.5")
for cell in sorted(d.send("grid")["cells"], key=lambda c: c["value"]):
    d.send(f"tap GameManagerScreen {cell['name']}")
    d.send("wait 1.2")
d.send("wait 1.35")  # the screen opened after the last mark; its coins are in the air
d.send(f"shot {tmp}/win.png")
d.send("wait 2")
drv.home(d)
d.send("tap HomeScreen btnPuzzle")
d.send("wait 1")
d.send("tap PuzzleScreen btnGame-HorseRide")
d.send("wait 2")
# Cells are named in reading order: column c of row r of 5x5 is cell-(5r + c).
for column, row in ((0, 0), (2, 1), (4, 2)):
    d.send(f"tap GameManagerScreen cell-{5 * row + column}")
    d.send("wait 1.2")
d.send(f"shot {tmp}/knight.png")
d.quit()
PY
# The daily bonus claimed, counting down to the next day, and the first word level's
# tutorial pointing at the letter to tap.
"$game" --headless --data-dir "$tmp/bonus-save" --seed 7 --now 2026-12-23T08:37:00 > "$tmp/log2.jsonl" <<SCRIPT
store-int SelectLanguage 1
store-int DailyBonusFirstOpen 1
restart
wait 1
tap HomeScreen btnDailyBonus
wait 1
tap DailyBonus btnClaim
clock 18000
wait 61
shot $tmp/bonus.png
tap DailyBonus btnClose
wait 1
tap HomeScreen btnPlay
wait 2
shot $tmp/tutorial.png
quit
SCRIPT
/usr/bin/python3 - "$tmp" "$out" <<'PY'
import sys
from PIL import Image
tmp, out = sys.argv[1], sys.argv[2]
for name in ("home", "grid", "word", "stats", "win", "knight", "bonus", "tutorial"):
    Image.open(f"{tmp}/{name}.png").convert("RGB").resize((360, 640), Image.Resampling.LANCZOS).save(
        f"{out}/{name}.png", optimize=True)
PY
echo "screenshots in $out/"
