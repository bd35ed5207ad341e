#!/usr/bin/python3
"""Reorders the levels inside each episode of tools/words.tsv so that no two levels within
SPACING of each other in play order share a picture (the rule of tests/content/check_levels.py).
Episodes keep their levels, so the content of an episode, and what a saved position by episode
and level number finds there, changes only in order. Seeded and deterministic; rewrites the
table in place and prints the conflicts left."""

import pathlib
import random
import sys

import wordtable

SPACING = 5


def conflicts(order, i):
    """The pictures level i shares with the levels within SPACING before and after it."""
    mine = {wordtable.variant_key(e) for e in order[i].pictures}
    return sum(1 for j in range(max(0, i - SPACING), min(len(order), i + SPACING + 1)) if j != i
               for e in order[j].pictures if wordtable.variant_key(e) in mine)


def main():
    levels = wordtable.read_table()
    order = [level for n, rows in wordtable.group_episodes(levels).items() for level in rows]
    rng = random.Random(1)
    size = wordtable.LEVELS
    for _ in range(200000):
        bad = [i for i in range(len(order)) if conflicts(order, i)]
        if not bad:
            break
        i = rng.choice(bad)
        start = i // size * size
        j = start + rng.randrange(size)
        before = conflicts(order, i) + conflicts(order, j)
        order[i], order[j] = order[j], order[i]
        if conflicts(order, i) + conflicts(order, j) > before:
            order[i], order[j] = order[j], order[i]
    lines = wordtable.TABLE.read_text(encoding="utf-8").split("\n")
    rows = {level.line: lines[level.line - 1] for level in levels}
    first = min(rows)
    body = [rows[level.line] for level in order]
    out = lines[:first - 1] + body + [l for k, l in enumerate(lines[first - 1:], start=first) if k not in rows]
    wordtable.TABLE.write_text("\n".join(out), encoding="utf-8")
    left = sum(1 for i in range(len(order)) if conflicts(order, i))
    print(f"order_levels: {left} levels still share a picture with a neighbour")
    sys.exit(1 if left else 0)


if __name__ == "__main__":
    main()
