#!/usr/bin/python3
"""Writes assets/Levels/Episode-<n>.json from tools/words.tsv (see wordtable.py).

Level k of episode n is the k-th line of episode n in the table; its pictures are
Pictures/Words/<emoji code points>, one file per emoji. A localized answer carries
`alsoAccepted`, the other right answers of tools/other_answers.tsv, and `notInTray`, the
letters the tray's fillers must not use so that no rejected word can be spelled, when it
has any. The tables are checked before anything is written. --check writes nothing and fails when the files are stale.
"""

import argparse
import json
import pathlib
import sys

import wordtable


def localized(level, code):
    record = {"languageCode": code, "answer": level.answers[code]}
    if level.accepted[code]:
        record["alsoAccepted"] = list(level.accepted[code])
    barred = wordtable.barred_letters(level, code)
    if barred:
        record["notInTray"] = barred
    return record


def episode_text(number, levels):
    records = [{
        "levelNumber": str(level.number),
        "allPictures": [wordtable.picture_path(emoji) for emoji in level.pictures],
        "answer": "",
        "localizedAnswers": [localized(level, code) for code in wordtable.LANGUAGES],
    } for level in levels]
    lengths = [len(word) for level in levels for word in level.answers.values()]
    name = f"Episode {number}: words of {min(lengths)} to {max(lengths)} letters"
    episode = {"episodeNumber": number, "episodeName": name, "allLevels": records}
    return json.dumps(episode, ensure_ascii=False, indent=1) + "\n"


def wanted_files(episodes):
    return {f"Episode-{n}.json": episode_text(n, levels).encode("utf-8") for n, levels in episodes.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--table", type=pathlib.Path, default=wordtable.TABLE)
    parser.add_argument("--other", type=pathlib.Path, default=wordtable.OTHER_ANSWERS)
    parser.add_argument("--out", type=pathlib.Path, default=wordtable.ROOT / "assets" / "Levels")
    parser.add_argument("--check", action="store_true", help="write nothing; fail when the files are stale")
    args = parser.parse_args()
    try:
        episodes = wordtable.read_episodes(args.table, args.other)
    except wordtable.TableError as error:
        sys.exit(f"make_episodes: {error}")
    wanted = wanted_files(episodes)
    present = {p.name for p in args.out.glob("Episode-*.json")} if args.out.is_dir() else set()
    if args.check:
        stale = sorted(n for n, data in wanted.items() if not (args.out / n).is_file() or (args.out / n).read_bytes() != data)
        extra = sorted(present - wanted.keys())
        for name in stale:
            print(f"make_episodes: {args.out / name} differs from the table", file=sys.stderr)
        for name in extra:
            print(f"make_episodes: {args.out / name} has no episode in the table", file=sys.stderr)
        if stale or extra:
            sys.exit("make_episodes: episodes are stale; run tools/make_episodes.py")
        print(f"make_episodes: {len(wanted)} episodes match {args.table.name}")
        return
    args.out.mkdir(parents=True, exist_ok=True)
    for name, data in wanted.items():
        (args.out / name).write_bytes(data)
    for name in present - wanted.keys():
        (args.out / name).unlink()
    levels = sum(len(rows) for rows in episodes.values())
    print(f"make_episodes: {len(episodes)} episodes, {levels} levels -> {args.out}")


if __name__ == "__main__":
    main()
