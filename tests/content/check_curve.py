#!/usr/bin/python3
"""Checks that the word levels get harder across the game (tools/difficulty.py measures
them): each episode's mean difficulty is at least the one before less TOLERANCE, the last
episodes are clearly harder than the first, and episodes 1..5 hold only short, concrete
levels (an English answer of at most 5 letters, a picture that shows it, a plain link).
Prints one `words.tsv:line: fault` per fault."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import difficulty  # noqa: E402
import wordtable  # noqa: E402

TOLERANCE = 0.15
RISE = 2.0  # the last five episodes' mean over the first five's, at least


def curve_faults(episodes, table=wordtable.TABLE):
    faults = []
    means = difficulty.episode_means(episodes)
    for n in list(means)[1:]:
        if means[n] < means[n - 1] - TOLERANCE:
            faults.append(f"{table}: episode {n} is easier than episode {n - 1} "
                          f"({means[n]:.2f} after {means[n - 1]:.2f}); run tools/difficulty.py --order")
    for n, rows in episodes.items():
        if n > difficulty.OPENING:
            continue
        for level in rows:
            if not difficulty.opening_kind(level):
                faults.append(f"{level.where(table)}: {level.name} is not short and concrete enough for "
                              f"episode {n} (at most {difficulty.OPENING_LENGTH} letters in English, "
                              f"a picture that shows it, rating 1)")
    last = sorted(means)[-difficulty.OPENING:]
    first = sorted(means)[:difficulty.OPENING]
    if len(means) > 2 * difficulty.OPENING:
        rise = sum(means[n] for n in last) / len(last) - sum(means[n] for n in first) / len(first)
        if rise < RISE:
            faults.append(f"{table}: the last episodes are only {rise:.2f} harder than the first; at least {RISE}")
    return faults


def main():
    try:
        episodes = wordtable.read_episodes()
    except wordtable.TableError as error:
        sys.exit(f"check_curve: {error}")
    faults = curve_faults(episodes)
    for fault in faults:
        print(fault)
    print(f"check_curve: {len(faults)} faults")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
