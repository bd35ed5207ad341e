"""Reads tools/words.tsv, the table of the picture-word levels, for the tools that make the
episodes and pictures from it and for the content checks.

One level a line, tab-separated, `#` comments, header
    name episode EN FR DE IT ES SV picture1 picture2 picture3 picture4 shows rating
Levels are numbered 1, 2, ... in file order inside their episode. Each picture is one
emoji; `shows` is the picture (1..4) that shows the answer itself, or 0 when none does;
`rating` is how hard the link from the pictures to the word is: 1 plain, 2 one step of
thought, 3 loose or abstract (tools/difficulty.py orders the levels by it among others).
A malformed table stops with `file:line: reason`.

tools/other_answers.tsv lists, beside a level, the other words a reviewer weighed for it
in one language: `accepted` ones are just as right (a spelling variant, a true synonym, of
the answer's length) and solve the level too; `rejected` ones are near misses the tray must
not spell (see tray_letters and barred_letters).
"""

import pathlib
import re
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "tools" / "words.tsv"
LANGUAGES = ["EN", "FR", "DE", "IT", "ES", "SV"]
PICTURES = ["picture1", "picture2", "picture3", "picture4"]
HEADER = ["name", "episode"] + LANGUAGES + PICTURES + ["shows", "rating"]
EPISODES = 30  # the most the table may hold; the game ships as many as it has
LEVELS = 20
TRAY = 14
FOREIGN = 3  # letters of every tray that belong to no accepted answer
OTHER_ANSWERS = ROOT / "tools" / "other_answers.tsv"
OTHER_HEADER = ["name", "lang", "word", "verdict", "reason"]
VERDICTS = {"accepted", "rejected"}
# The letters the game deals as fillers beyond A-Z (wordpuzzle/TrayAlphabet.cpp).
ACCENTS = {"EN": "", "FR": "ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ", "DE": "ÄÖÜ", "IT": "ÀÈÉÌÒÓÙ", "ES": "ÁÉÍÑÓÚÜ", "SV": "ÅÄÖ"}
PICTURE_FOLDER = "Pictures/Words"

VARIATION_SELECTORS = {0xFE0E, 0xFE0F}
SKIN_TONES = range(0x1F3FB, 0x1F400)
ZWJ = 0x200D
GENDER_SIGNS = {0x2640, 0x2642}
PERSONS = {0x1F468, 0x1F469, 0x1F9D1}  # man, woman, person: the front of "man cook" and the like

# Emoji whose picture in the emoji font carries words of one language: the calendar's
# "July", the arrows' "SOON" or "BACK", the squared English words and the Japanese signs.
# Signs read alike in all six languages (SOS, OK, WC, VS, the letters ABC) are allowed.
TEXT_EMOJI = set("📅📆🔙🔚🔛🔜🔝🏧🆕🆒🆓🆙🆖🆑🈁🈂🈚🈯🈲🈳🈴🈵🈶🈷🈸🈹🈺🉐🉑㊗㊙")

# The round faces of feelings (the smileys, not the animals, persons or the clock faces).
# They share one outline and colour by design and are told apart by their expression.
FACES = [(0x263A, 0x263A), (0x2639, 0x2639), (0x1F600, 0x1F637), (0x1F641, 0x1F644), (0x1F910, 0x1F915),
         (0x1F917, 0x1F917), (0x1F920, 0x1F925), (0x1F927, 0x1F92F), (0x1F970, 0x1F976), (0x1F978, 0x1F97A),
         (0x1F9D0, 0x1F9D0), (0x1FAE0, 0x1FAE5), (0x1FAE8, 0x1FAE8)]


class TableError(Exception):
    pass


class Level:
    """One line of the table."""

    def __init__(self, line, cells):
        self.line = line
        self.name = cells["name"]
        self.episode = int(cells["episode"])
        self.answers = {code: cells[code] for code in LANGUAGES}
        self.pictures = [cells[p] for p in PICTURES]
        self.shows = int(cells["shows"])
        self.rating = int(cells["rating"])
        self.number = 0  # set by group_episodes
        self.accepted = {code: [] for code in LANGUAGES}  # filled by read_other_answers
        self.rejected = {code: [] for code in LANGUAGES}

    def where(self, table=TABLE):
        return f"{table}:{self.line}"


def alphabet(code):
    return set("ABCDEFGHIJKLMNOPQRSTUVWXYZ") | set(ACCENTS[code])


def tray_letters(level, code):
    """The letters every deal of the level holds in that language: the answer's, then what
    each accepted alternative needs beyond them (the game's InputPanel deals the same)."""
    letters = list(level.answers[code])
    for word in level.accepted[code]:
        left = list(letters)
        for c in word:
            if c in left:
                left.remove(c)
            else:
                letters.append(c)
    return letters


def missing_letters(word, letters):
    """The letters `word` needs beyond the multiset `letters`."""
    left, out = list(letters), []
    for c in word:
        if c in left:
            left.remove(c)
        else:
            out.append(c)
    return out


def barred_letters(level, code):
    """Letters the fillers never use, so that no rejected word of the answer's length can be
    spelled: for each, one of the letters it needs beyond the tray's own (fillers are distinct
    letters, so a barred letter never comes in a second time either)."""
    barred = []
    length = len(level.answers[code])
    tray = tray_letters(level, code)
    for word in level.rejected[code]:
        if len(word) != length:
            continue  # the answer slots cannot take it
        need = [c for c in missing_letters(word, tray) if c in alphabet(code)]
        if not need or any(c in barred for c in need) or len(need) < len(missing_letters(word, tray)):
            continue  # spelled from the tray itself (a fault), already barred, or needs a letter no filler is
        barred.append(min(need))
    return "".join(sorted(barred))


def tsv_rows(path, header, need_header=True):
    """(file:line, line, cells) for each data line of a tab-separated table whose first line
    must be `header`; `#` lines and blank lines are skipped. TableError names the first fault."""
    seen_header = False
    for line, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        raw = raw.rstrip("\r")
        if not raw.strip() or raw.startswith("#"):
            continue
        cells = raw.split("\t")
        where = f"{path}:{line}"
        if not seen_header:
            if cells != header:
                raise TableError(f"{where}: header must be: " + " ".join(header))
            seen_header = True
            continue
        if len(cells) != len(header):
            raise TableError(f"{where}: expected {len(header)} tab-separated cells, found {len(cells)}")
        yield where, line, cells
    if need_header and not seen_header:
        raise TableError(f"{path}: no header line")


def read_other_answers(levels, path=OTHER_ANSWERS):
    """Adds the accepted and rejected words of `path` to their levels; TableError names the
    first fault."""
    if not path.is_file():
        return
    by_name = {level.name: level for level in levels}
    seen = set()
    for where, _, cells in tsv_rows(path, OTHER_HEADER, need_header=False):
        name, code, word, verdict, reason = cells
        level = by_name.get(name)
        if level is None:
            raise TableError(f"{where}: no level is named {name}")
        if code not in LANGUAGES:
            raise TableError(f"{where}: language {code!r} is none of " + " ".join(LANGUAGES))
        fault = answer_fault(word)
        if fault:
            raise TableError(f"{where}: {word!r} {fault}")
        if verdict not in VERDICTS:
            raise TableError(f"{where}: verdict {verdict!r} must be accepted or rejected")
        if word == level.answers[code] or (name, code, word) in seen:
            raise TableError(f"{where}: {word} is listed for {name} {code} already")
        seen.add((name, code, word))
        if verdict == "accepted":
            if len(word) != len(level.answers[code]):
                raise TableError(f"{where}: accepted {word} must have the {len(level.answers[code])} letters of "
                                 f"{level.answers[code]}")
            if not reason.strip():
                raise TableError(f"{where}: an accepted word needs the reason it is just as right")
            level.accepted[code].append(word)
        else:
            level.rejected[code].append(word)


def codepoints(emoji):
    return [ord(c) for c in emoji]


def picture_key(emoji):
    """The picture file of an emoji: its code points in hex without variation selectors,
    so a picture used in several levels is one file."""
    return "-".join(f"{cp:x}" for cp in codepoints(emoji) if cp not in VARIATION_SELECTORS)


def picture_path(emoji):
    return f"{PICTURE_FOLDER}/{picture_key(emoji)}"


def variant_key(emoji):
    """What a picture is apart from skin tone and gender, so a man cook and a woman cook
    count as one picture within a level."""
    cps = [cp for cp in codepoints(emoji) if cp not in VARIATION_SELECTORS and cp not in SKIN_TONES]
    out = []
    i = 0
    while i < len(cps):
        if cps[i] == ZWJ and i + 1 < len(cps) and cps[i + 1] in GENDER_SIGNS:
            i += 2
            continue
        out.append(cps[i])
        i += 1
    if len(out) > 2 and out[0] in PERSONS and out[1] == ZWJ:
        out = [0x1F9D1] + out[1:]
    return "-".join(f"{cp:x}" for cp in out)


def is_face(emoji):
    """A smiley face (sequences such as the face exhaling count by their first face)."""
    first = codepoints(emoji)[0]
    return any(low <= first <= high for low, high in FACES)


def is_single_emoji(text):
    """No spaces, no '+' badges, no letters, digits only in a keycap. The picture tool
    confirms that the font draws the text as one picture."""
    if not text or "+" in text or any(c.isspace() for c in text):
        return False
    # Letters of an alphabet are words, not pictures; the letter-like symbols (ℹ) are emoji.
    if any(unicodedata.category(c).startswith("L") and ord(c) < 0x2100 for c in text):
        return False
    return not (text[0] in "0123456789#*" and "\u20e3" not in text)


def answer_fault(word):
    """Why a word cannot be an answer, or None."""
    if unicodedata.normalize("NFC", word) != word:
        return "is not in composed form"
    if not 1 <= len(word) <= TRAY:
        return f"must have 1..{TRAY} letters"
    if "ß" in word:
        return "has ß, which has no single capital"
    if any(not unicodedata.category(c).startswith("L") for c in word):
        return "must be letters only"
    if word.upper() != word:
        return "must be upper case"
    return None


NAME = re.compile(r"[a-z][a-z0-9_]*\Z")


def read_table(path=TABLE):
    """The levels of the table in file order; TableError names the first fault."""
    levels = []
    names = {}
    for where, line, cells in tsv_rows(path, HEADER):
        row = dict(zip(HEADER, cells))
        name = row["name"]
        if not NAME.match(name):
            raise TableError(f"{where}: name {name!r} must be lower-case ASCII letters, digits or _")
        if name in names:
            raise TableError(f"{where}: name {name} is used on line {names[name]} already")
        names[name] = line
        if not row["episode"].isdigit() or not 1 <= int(row["episode"]) <= EPISODES:
            raise TableError(f"{where}: episode {row['episode']!r} outside 1..{EPISODES}")
        for code in LANGUAGES:
            fault = answer_fault(row[code])
            if fault:
                raise TableError(f"{where}: {code} answer {row[code]!r} {fault}")
        for p in PICTURES:
            if not is_single_emoji(row[p]):
                raise TableError(f"{where}: {p} {row[p]!r} must be one emoji")
            if row[p].replace("\ufe0f", "") in {e.replace("\ufe0f", "") for e in TEXT_EMOJI}:
                raise TableError(f"{where}: {p} {row[p]} draws words of one language")
        if row["shows"] not in {"0", "1", "2", "3", "4"}:
            raise TableError(f"{where}: shows {row['shows']!r} must be 0..4")
        if row["rating"] not in {"1", "2", "3"}:
            raise TableError(f"{where}: rating {row['rating']!r} must be 1..3")
        levels.append(Level(line, row))
    return levels


def group_episodes(levels, path=TABLE):
    """{episode: [levels in order]} with each level's number set. The episodes are 1 up to
    the highest one in the table, each with exactly LEVELS levels."""
    count = max((level.episode for level in levels), default=0)
    grouped = {n: [] for n in range(1, count + 1)}
    for level in levels:
        grouped[level.episode].append(level)
        level.number = len(grouped[level.episode])
    for n, rows in grouped.items():
        if len(rows) != LEVELS:
            raise TableError(f"{path}: episode {n} has {len(rows)} levels, needs {LEVELS}")
    if not grouped:
        raise TableError(f"{path}: no levels")
    return grouped


def read_episodes(path=TABLE, other=OTHER_ANSWERS):
    levels = read_table(path)
    read_other_answers(levels, other)
    return group_episodes(levels, path)
