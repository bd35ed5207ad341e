#!/usr/bin/python3
"""Measures how hard each picture-word level is and orders the levels so that difficulty
rises across the game.

A level's difficulty adds up:
- its length: the mean number of letters of its six answers;
- whether no picture shows the answer (`shows` 0): the player must name what links four;
- abstraction: the English or French answer is an abstract noun by its ending (-NESS, -TION,
  -ITY, -TÉ ...);
- `rating` of tools/words.tsv, how hard the link is (1 plain, 2 one step, 3 loose);
- rarity: the share of the six answers missing from their language's plain Debian word list
  (found only by a Hunspell affix or compound rule, or an exception). No word-frequency list
  is packaged; a word the short list lacks is a rarer one.

`--order` rewrites words.tsv: episodes 1..5 take the easiest levels whose English answer
has at most 5 letters, a picture showing it and a plain link; the others follow by rising
difficulty, 20 an episode. Inside an episode the levels run in four waves of five, each
from the episode's easier levels to its harder ones (a gentle saw-tooth), and levels then
trade places inside their episode, nearest in difficulty first, until no two within
order_levels.SPACING of each other share a picture. Run make_episodes.py after.
`--plot PNG` draws the curve; with no option it prints the episodes' means.
"""

import argparse
import pathlib
import random
import sys

from PIL import Image, ImageDraw, ImageFont

import order_levels
import wordtable

OPENING = 5  # episodes of short, concrete levels
OPENING_LENGTH = 5  # the longest English answer there
WAVES = 4
ABSTRACT_ENDINGS = {"EN": ("NESS", "TION", "SION", "ITY", "MENT", "DOM", "ENCE", "ANCE", "SHIP", "ISM", "HOOD"),
                    "FR": ("TÉ", "TION", "SION", "ISME", "ESSE", "ANCE", "ENCE", "MENT", "TUDE")}
WORD_LISTS = {"EN": "american-english", "FR": "french", "DE": "ngerman", "IT": "italian", "ES": "spanish",
              "SV": "swedish"}
DICT_DIR = pathlib.Path("/usr/share/dict")

_lists = {}


def plain_words(code):
    """The lower-case words of the language's plain word list (empty when not installed)."""
    if code not in _lists:
        path = DICT_DIR / WORD_LISTS[code]
        encoding = "latin-1" if code == "SV" else "utf-8"
        _lists[code] = ({w.strip().lower() for w in path.read_text(encoding=encoding, errors="replace").splitlines()}
                        if path.is_file() else set())
    return _lists[code]


def abstract(level):
    return any(level.answers[code].endswith(ABSTRACT_ENDINGS[code]) for code in ABSTRACT_ENDINGS)


def rarity(level):
    checked = [code for code in wordtable.LANGUAGES if plain_words(code)]
    if not checked:
        return 0.0
    return sum(level.answers[code].lower() not in plain_words(code) for code in checked) / len(checked)


def difficulty(level):
    length = sum(len(w) for w in level.answers.values()) / len(level.answers)
    return round(0.4 * (length - 3) + 1.2 * (level.shows == 0) + 0.8 * abstract(level) +
                 1.0 * (level.rating - 1) + 1.0 * rarity(level), 3)


def opening_kind(level):
    """Short and concrete: fit for the first episodes."""
    return len(level.answers["EN"]) <= OPENING_LENGTH and level.shows != 0 and level.rating == 1


def saw_tooth(levels, score):
    """The episode's levels in WAVES waves, each rising from its easier levels to its harder."""
    ranked = sorted(levels, key=lambda l: (score[l.name], l.name))
    return [ranked[i] for wave in range(WAVES) for i in range(wave, len(ranked), WAVES)]


def spaced(order, score, size):
    """Swaps levels inside their episode, nearest in difficulty first, until no two close
    levels share a picture; returns how many still do."""
    rng = random.Random(1)
    for _ in range(20000):
        bad = [i for i in range(len(order)) if order_levels.conflicts(order, i)]
        if not bad:
            return 0
        i = rng.choice(bad)
        start = i // size * size
        others = sorted(range(start, start + size), key=lambda j: (abs(score[order[j].name] - score[order[i].name]),
                                                                  rng.random()))
        for j in others[1:]:
            before = order_levels.conflicts(order, i) + order_levels.conflicts(order, j)
            order[i], order[j] = order[j], order[i]
            if order_levels.conflicts(order, i) + order_levels.conflicts(order, j) < before:
                break
            order[i], order[j] = order[j], order[i]
    return sum(1 for i in range(len(order)) if order_levels.conflicts(order, i))


def ordered(levels):
    score = {l.name: difficulty(l) for l in levels}
    size = wordtable.LEVELS
    by_score = sorted(levels, key=lambda l: (score[l.name], l.name))
    opening = [l for l in by_score if opening_kind(l)][:OPENING * size]
    if len(opening) < OPENING * size:
        sys.exit(f"difficulty: only {len(opening)} short, concrete levels for the first {OPENING} episodes")
    chosen = {l.name for l in opening}
    sequence = opening + [l for l in by_score if l.name not in chosen]
    order = []
    for start in range(0, len(sequence), size):
        order += saw_tooth(sequence[start:start + size], score)
    left = spaced(order, score, size)
    return order, left


def write(order, table=wordtable.TABLE):
    lines = table.read_text(encoding="utf-8").split("\n")
    levels = wordtable.read_table(table)
    first = min(l.line for l in levels)
    rows = {l.name: lines[l.line - 1].split("\t") for l in levels}
    body = []
    for k, level in enumerate(order):
        cells = rows[level.name]
        cells[1] = str(k // wordtable.LEVELS + 1)
        body.append("\t".join(cells))
    taken = {l.line for l in levels}
    rest = [l for n, l in enumerate(lines[first - 1:], start=first) if n not in taken]
    table.write_text("\n".join(lines[:first - 1] + body + rest), encoding="utf-8")


def episode_means(episodes):
    return {n: sum(difficulty(l) for l in rows) / len(rows) for n, rows in episodes.items()}


def plot(episodes, path):
    """Every level a dot at its place in play, each episode's mean a bar across it."""
    levels = [l for rows in episodes.values() for l in rows]
    scores = [difficulty(l) for l in levels]
    width, height, left, bottom, top, right = 1200, 520, 70, 60, 50, 20
    image = Image.new("RGB", (width, height), (255, 255, 255))
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(str(wordtable.ROOT / "assets" / "Fonts" / "Game.ttf"), 18)
    high = max(scores) * 1.05 or 1
    x_of = lambda i: left + (width - left - right) * (i + 0.5) / len(levels)
    y_of = lambda d: height - bottom - (height - bottom - top) * d / high
    for tick in range(0, int(high) + 1):
        y = y_of(tick)
        draw.line((left, y, width - right, y), fill=(230, 230, 230))
        draw.text((left - 28, y - 10), str(tick), font=font, fill=(90, 90, 90))
    for n in episodes:
        if n % 5 == 1:
            x = x_of((n - 1) * wordtable.LEVELS) - 2
            draw.line((x, top, x, height - bottom), fill=(215, 215, 215))
            draw.text((x + 3, height - bottom + 8), f"episode {n}", font=font, fill=(90, 90, 90))
    for i, d in enumerate(scores):
        x, y = x_of(i), y_of(d)
        draw.ellipse((x - 2, y - 2, x + 2, y + 2), fill=(120, 150, 210))
    for n, mean in episode_means(episodes).items():
        a, b = x_of((n - 1) * wordtable.LEVELS), x_of(n * wordtable.LEVELS - 1)
        draw.line((a, y_of(mean), b, y_of(mean)), fill=(220, 60, 60), width=4)
    draw.line((left, height - bottom, width - right, height - bottom), fill=(0, 0, 0))
    draw.line((left, top, left, height - bottom), fill=(0, 0, 0))
    draw.text((left, 14), "Word levels in play order: measured difficulty (dots) and each episode's mean (red)",
              font=font, fill=(0, 0, 0))
    image.save(path, optimize=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--order", action="store_true", help="reorder words.tsv by difficulty")
    parser.add_argument("--plot", type=pathlib.Path, help="draw the curve into this PNG")
    args = parser.parse_args()
    levels = wordtable.read_table()
    if args.order:
        order, left = ordered(levels)
        write(order)
        print(f"difficulty: {len(order)} levels ordered; {left} still share a picture with a neighbour")
        if left:
            sys.exit(1)
    episodes = wordtable.group_episodes(wordtable.read_table())
    if args.plot:
        plot(episodes, args.plot)
    for n, mean in episode_means(episodes).items():
        print(f"episode {n:2d}: {mean:.2f}")


if __name__ == "__main__":
    main()
