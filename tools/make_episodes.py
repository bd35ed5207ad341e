#!/usr/bin/python3
"""Writes assets/Levels/Episode-<n>.json from tools/words.tsv.

Each line of the table is one level: a picture name, its episode, the answer in the
six languages and four picture recipes. Levels are numbered 1, 2, ... in file order
inside their episode; picture i of a word is Pictures/Words/<name>-<i>.
The table is checked before anything is written: 12 episodes of 20 levels, answers
of 1..14 letters only (no ß, which has no single capital), no repeated names.
"""

import json
import pathlib
import sys
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parent.parent
LANGUAGES = ["EN", "FR", "DE", "IT", "ES", "SV"]
EPISODES = 12
LEVELS = 20
TRAY = 14


def read_table(path):
    rows = []
    header = None
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if not raw.strip() or raw.startswith("#"):
            continue
        cells = raw.split("\t")
        if header is None:
            header = cells
            continue
        if len(cells) != len(header):
            sys.exit(f"{path}:{number}: expected {len(header)} cells, found {len(cells)}")
        rows.append((number, dict(zip(header, cells))))
    return rows


def check_answer(where, word):
    if unicodedata.normalize("NFC", word) != word:
        sys.exit(f"{where}: {word!r} is not in composed form")
    if not 1 <= len(word) <= TRAY:
        sys.exit(f"{where}: {word!r} must have 1..{TRAY} letters")
    if "ß" in word or any(not unicodedata.category(c).startswith("L") for c in word):
        sys.exit(f"{where}: {word!r} must be letters only, without ß")


def main():
    table = ROOT / "tools" / "words.tsv"
    episodes = {n: [] for n in range(1, EPISODES + 1)}
    names = set()
    for number, row in read_table(table):
        where = f"{table}:{number}"
        name = row["name"]
        if name in names:
            sys.exit(f"{where}: picture name {name} used twice")
        names.add(name)
        episode = int(row["episode"])
        if episode not in episodes:
            sys.exit(f"{where}: episode {episode} outside 1..{EPISODES}")
        for code in LANGUAGES:
            check_answer(f"{where} ({code})", row[code])
        episodes[episode].append(row)

    out = ROOT / "assets" / "Levels"
    out.mkdir(parents=True, exist_ok=True)
    for n, rows in episodes.items():
        if len(rows) != LEVELS:
            sys.exit(f"{table}: episode {n} has {len(rows)} levels, needs {LEVELS}")
        levels = [{
            "levelNumber": str(i),
            "allPictures": [f"Pictures/Words/{row['name']}-{k}" for k in range(1, 5)],
            "answer": "",
            "localizedAnswers": [{"languageCode": code, "answer": row[code]} for code in LANGUAGES],
        } for i, row in enumerate(rows, start=1)]
        lengths = [len(row[code]) for row in rows for code in LANGUAGES]
        name = f"Episode {n}: words of {min(lengths)} to {max(lengths)} letters"
        episode = {"episodeNumber": n, "episodeName": name, "allLevels": levels}
        text = json.dumps(episode, ensure_ascii=False, indent=1) + "\n"
        (out / f"Episode-{n}.json").write_text(text, encoding="utf-8")
    print(f"make_episodes: {EPISODES} episodes, {EPISODES * LEVELS} levels -> {out}")


if __name__ == "__main__":
    main()
