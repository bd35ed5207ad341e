#!/usr/bin/python3
"""Checks the picture-word levels of tools/words.tsv against what makes a level worth solving:

- every answer is a word of its language's dictionary (the Debian word list or the Hunspell
  dictionary with its affix and compound rules), or listed with a reason in
  tools/dictionary_exceptions.tsv; an exception the dictionaries do not need is a fault too;
- the four pictures of a level are four different emoji, not variants of one (skin tone,
  gender), four different images by their pixels, and do not look alike at a glance;
- nor look alike once cropped to what they draw, at any place and in either orientation
  (look_alike); faces of feelings only where their expressions differ clearly;
- a picture that shows a level's answer is used in no other level;
- no emoji is used in more than MAX_USES levels, and no two levels within SPACING of each
  other share a picture;
- every tray keeps wordtable.FOREIGN letters that belong to no accepted answer;
- no rejected word of tools/other_answers.tsv can be spelled from any deal of its level;
- an English answer reads alike on both sides of the Atlantic (tools/english_regions.tsv).

Prints one line per fault and exits 1 when there is any. Run by CTest; the unit tests of
these rules are in test_check_levels.py.
"""

import argparse
import pathlib
import subprocess
import sys

import numpy
from PIL import Image

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import wordtable  # noqa: E402

MAX_USES = 3
# Mean difference per colour channel (0..255, backdrop made white) below which two pictures
# count as one image. Measured on the emoji font: two clock faces 2.2, the expressionless and
# the neutral face 2.5, a snowman with and without snow 3.9, the outbox and the inbox tray
# 4.6, the medals 4.4 to 5.1; different things drawn alike lie above (a lock open and shut
# 5.8, a red circle and a stop sign 7.1, the camels 7.8), unrelated emoji at 20 or more.
SAME_IMAGE = 5.5
# Different pictures can still look alike at a glance: two signs in one blue frame (the
# baggage claim and the passport control, 10.4), one star in green and in orange (the
# eight-spoked asterisk and the eight-pointed star, 10.2). A glance takes in where a picture
# is drawn and its light and dark, not its colours or fine details, so pictures are compared
# at 8x8, in grey and by outline (where they are not white): the mean of both differences.
# Measured on the emoji font: a red circle and a stop sign 5.2, two banknotes 3.4 to 5.9, a
# blouse and a T-shirt 10.1, an orange disc and a basketball 10.5 lie below; fog and a bridge
# in fog 10.7, a ball and a balloon 52 above. Two faces of feelings share their outline by
# design and are told apart by their expression: they are held to SAME_IMAGE only.
LOOK_ALIKE = 10.6
GLANCE = 8
EXCEPTIONS = wordtable.ROOT / "tools" / "dictionary_exceptions.tsv"
REGIONS = wordtable.ROOT / "tools" / "english_regions.tsv"
SPACING = 5  # levels this close in play order share no picture
# A glance at a tile also sees past where a picture sits and which way it faces: the
# departing and the arriving plane, two signs in one blue frame, the sun behind a cloud
# drawn twice. So pictures are cropped to what they draw, made square and compared with
# each other's mirror images (left-right, up-down, both): by their shape at SHAPE_SIZE
# (grey levels and outline, as the glance above) and by their colours, where they lie at
# 4x4 and how much of each there is. Measured on the emoji font: the passport control and
# the customs 7.6 by shape, the baggage claim and the left luggage 11.7, a car and a
# pickup 15.8, fog and a bridge in fog 16.3; the departing and arriving planes 21.4 by
# colour, the sun behind a cloud and behind a large cloud 15.9; a cup of tea and a cupcake
# lie at 20.7 by shape and 29 by colour, a hammer and a wrench above both.
SHAPE_SIZE = 8
SHAPE_ALIKE = 20.0
COLOUR_ALIKE = 22.0
# Two faces of feelings share outline and colour; at tile size their expressions must
# differ clearly: by shape at FACE_SIZE, more than a worried and a confused face (6.0).
FACE_SIZE = 32
FACE_ALIKE = 10.0

WORD_LISTS = {"EN": ("american-english", "utf-8"), "FR": ("french", "utf-8"), "DE": ("ngerman", "utf-8"),
              "IT": ("italian", "utf-8"), "ES": ("spanish", "utf-8"), "SV": ("swedish", "iso-8859-1")}
HUNSPELL = {"EN": "en_US", "FR": "fr_FR", "DE": "de_DE", "IT": "it_IT", "ES": "es_ES", "SV": "sv_SE"}


def spellings(code, answer):
    """The forms a dictionary may hold the answer in: lower case, with a capital first letter
    (German nouns, names of countries and feasts) and all capitals (UFO). A German SS may be
    the ß that the upper-case tray cannot show."""
    lower = answer.lower()
    forms = [lower]
    if code == "DE" and "ss" in lower:
        parts = lower.split("ss")
        for mask in range(1, 2 ** (len(parts) - 1)):
            word = parts[0]
            for i, part in enumerate(parts[1:]):
                word += ("ß" if mask >> i & 1 else "ss") + part
            forms.append(word)
    forms += [form[:1].upper() + form[1:] for form in forms]
    return forms + [answer]


class Dictionaries:
    """The packaged word lists and Hunspell dictionaries."""

    def __init__(self, dict_dir=pathlib.Path("/usr/share/dict"), hunspell_dir=pathlib.Path("/usr/share/hunspell")):
        self.dict_dir = dict_dir
        self.hunspell_dir = hunspell_dir

    def missing(self, code, words):
        """The words of `words` that neither dictionary of the language knows."""
        name, encoding = WORD_LISTS[code]
        listed = set((self.dict_dir / name).read_text(encoding=encoding).split("\n"))
        left = sorted(set(words) - listed)
        if not left:
            return set()
        aff = self.hunspell_dir / f"{HUNSPELL[code]}.aff"
        if not aff.is_file():
            raise FileNotFoundError(f"no Hunspell dictionary {aff}")
        run = subprocess.run(["hunspell", "-i", "utf-8", "-d", str(aff.with_suffix("")), "-l"],
                             input="\n".join(left) + "\n", capture_output=True, text=True, encoding="utf-8", check=True)
        return set(run.stdout.split())


def read_exceptions(path):
    """{(code, WORD): reason}; faults for malformed lines."""
    exceptions, faults = {}, []
    if not path.is_file():
        return exceptions, faults
    header = None
    for line, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if not raw.strip() or raw.startswith("#"):
            continue
        cells = raw.rstrip("\r").split("\t")
        if header is None:
            header = cells
            if cells != ["lang", "word", "reason"]:
                faults.append(f"{path}:{line}: header must be: lang word reason")
            continue
        if len(cells) != 3 or cells[0] not in wordtable.LANGUAGES or not cells[1] or not cells[2].strip():
            faults.append(f"{path}:{line}: needs a language code, a word and a reason")
            continue
        exceptions[(cells[0], cells[1])] = cells[2]
    return exceptions, faults


def dictionary_faults(levels, dictionaries, exceptions, table, exceptions_path):
    faults = []
    answers = {(code, word) for level in levels for code in wordtable.LANGUAGES
               for word in [level.answers[code]] + level.accepted[code]}
    unknown = set()
    for code in wordtable.LANGUAGES:
        words = {a for c, a in answers if c == code}
        forms = {form for word in words for form in spellings(code, word)}
        missing = dictionaries.missing(code, forms)
        unknown |= {(code, w) for w in words if all(form in missing for form in spellings(code, w))}
    for level in levels:
        for code in wordtable.LANGUAGES:
            for word in [level.answers[code]] + level.accepted[code]:
                if (code, word) in unknown and (code, word) not in exceptions:
                    faults.append(f"{level.where(table)}: {code} {word} is in no {code} dictionary "
                                  f"and not in {exceptions_path.name}")
    for (code, word), reason in sorted(exceptions.items()):
        if (code, word) not in answers:
            faults.append(f"{exceptions_path.name}: {code} {word} is no answer; drop the exception")
        elif (code, word) not in unknown:
            faults.append(f"{exceptions_path.name}: {code} {word} is in the dictionary; drop the exception")
    return faults


def image_of(path):
    """The picture's pixels with its flat backdrop (the colour of its corner) made white, so
    two pictures compare by what they show."""
    pixels = numpy.asarray(Image.open(path).convert("RGB"), dtype=numpy.int16).copy()
    backdrop = numpy.all(pixels == pixels[0, 0], axis=2)
    pixels[backdrop] = 255
    return pixels


def glance(pixels):
    """The picture at GLANCE x GLANCE: its grey levels and its outline (0 white, 255 drawn)."""
    grey = pixels.astype(numpy.float32) @ numpy.array([0.299, 0.587, 0.114], dtype=numpy.float32)
    outline = numpy.any(pixels != 255, axis=2).astype(numpy.float32) * 255

    def small(channel):
        return numpy.asarray(Image.fromarray(channel, "F").resize((GLANCE, GLANCE), Image.Resampling.BOX))
    return numpy.stack([small(grey), small(outline)])


def glance_difference(a, b):
    """Mean difference (0..255) of the grey levels and of the outlines at a glance."""
    return float(numpy.abs(glance(a) - glance(b)).mean())


def cropped(pixels):
    """The drawn part of a picture, centred on a white square."""
    drawn = numpy.any(pixels != 255, axis=2)
    if not drawn.any():
        return pixels
    ys, xs = numpy.nonzero(drawn)
    part = pixels[ys.min():ys.max() + 1, xs.min():xs.max() + 1]
    h, w = part.shape[:2]
    side = max(h, w)
    square = numpy.full((side, side, 3), 255, dtype=numpy.int16)
    square[(side - h) // 2:(side - h) // 2 + h, (side - w) // 2:(side - w) // 2 + w] = part
    return square


def shrink(channel, size):
    return numpy.asarray(Image.fromarray(channel.astype(numpy.float32), "F").resize((size, size), Image.Resampling.BOX))


class Looks:
    """What a glance at a tile takes in of a picture, whatever its place and orientation."""

    def __init__(self, pixels):
        square = cropped(pixels)
        grey = square.astype(numpy.float32) @ numpy.array([0.299, 0.587, 0.114], dtype=numpy.float32)
        outline = numpy.any(square != 255, axis=2).astype(numpy.float32) * 255
        self.shape = numpy.stack([shrink(grey, SHAPE_SIZE), shrink(outline, SHAPE_SIZE)])
        self.face = numpy.stack([shrink(grey, FACE_SIZE), shrink(outline, FACE_SIZE)])
        self.layout = numpy.stack([shrink(square[:, :, k], 4) for k in range(3)])
        drawn = square[numpy.any(square != 255, axis=2)] // 64
        bins = drawn[:, 0] * 16 + drawn[:, 1] * 4 + drawn[:, 2] if len(drawn) else numpy.zeros(1, dtype=numpy.int64)
        self.colours = numpy.bincount(bins.astype(numpy.int64), minlength=64) / max(1, len(drawn))


def mirrored_difference(a, b, upside_down=True):
    """The mean difference of two (channel, y, x) stacks, b taken as it is or mirrored."""
    mirrors = (b, b[:, :, ::-1], b[:, ::-1, :], b[:, ::-1, ::-1]) if upside_down else (b, b[:, :, ::-1])
    return min(float(numpy.abs(a - m).mean()) for m in mirrors)


def look_alike(a, b, faces=False):
    """Why two Looks read as one picture at a glance, or None."""
    if faces:
        d = mirrored_difference(a.face, b.face, upside_down=False)  # a frown is a smile upside down
        return f"faces too alike at tile size (difference {d:.1f}, at least {FACE_ALIKE})" if d < FACE_ALIKE else None
    shape = mirrored_difference(a.shape, b.shape)
    if shape < SHAPE_ALIKE:
        return f"look alike in shape, moved or mirrored (difference {shape:.1f}, at least {SHAPE_ALIKE})"
    colour = mirrored_difference(a.layout, b.layout) + 50 * float(numpy.abs(a.colours - b.colours).sum())
    if colour < COLOUR_ALIKE:
        return f"look alike in colour, moved or mirrored (difference {colour:.1f}, at least {COLOUR_ALIKE})"
    return None


def picture_faults(levels, load_image, table):
    """`load_image(emoji)` gives the pixels of an emoji's picture, or None when it is missing."""
    faults = []
    uses = {}  # picture file -> (emoji, levels using it)
    by_variant = {}
    for level in levels:
        for emoji in level.pictures:
            uses.setdefault(wordtable.picture_key(emoji), (emoji, []))[1].append(level)
            by_variant.setdefault(wordtable.variant_key(emoji), []).append(level)
    images = {}
    looks = {}
    for level in levels:
        where = level.where(table)
        keys = [wordtable.picture_key(e) for e in level.pictures]
        variants = [wordtable.variant_key(e) for e in level.pictures]
        for i in range(4):
            for j in range(i + 1, 4):
                if keys[i] == keys[j]:
                    faults.append(f"{where}: pictures {i + 1} and {j + 1} are the same emoji {level.pictures[i]}")
                elif variants[i] == variants[j]:
                    faults.append(f"{where}: pictures {i + 1} and {j + 1} are variants of one emoji "
                                  f"({level.pictures[i]} {level.pictures[j]})")
        for key, emoji in zip(keys, level.pictures):
            if key not in images:
                images[key] = load_image(emoji)
                if images[key] is None:
                    faults.append(f"{where}: no picture file for {emoji} ({key})")
        for i in range(4):
            for j in range(i + 1, 4):
                a, b = images[keys[i]], images[keys[j]]
                if keys[i] == keys[j] or a is None or b is None:
                    continue
                difference = float(numpy.abs(a - b).mean()) if a.shape == b.shape else 255.0
                if difference < SAME_IMAGE:
                    faults.append(f"{where}: pictures {i + 1} and {j + 1} ({level.pictures[i]} {level.pictures[j]}) "
                                  f"look the same (difference {difference:.1f})")
                    continue
                faces = wordtable.is_face(level.pictures[i]) and wordtable.is_face(level.pictures[j])
                for key, pixels in ((keys[i], a), (keys[j], b)):
                    if key not in looks:
                        looks[key] = Looks(pixels)
                why = look_alike(looks[keys[i]], looks[keys[j]], faces)
                if why:
                    faults.append(f"{where}: pictures {i + 1} and {j + 1} ({level.pictures[i]} {level.pictures[j]}) {why}")
                    continue
                if faces:
                    continue
                alike = glance_difference(a, b)
                if alike < LOOK_ALIKE:
                    faults.append(f"{where}: pictures {i + 1} and {j + 1} ({level.pictures[i]} {level.pictures[j]}) "
                                  f"look alike at a glance (difference {alike:.1f}, at least {LOOK_ALIKE})")
        if level.shows:
            variant = variants[level.shows - 1]
            others = dict.fromkeys(other for other in by_variant[variant] if other is not level)
            for other in others:
                faults.append(f"{where}: picture {level.shows} {level.pictures[level.shows - 1]} shows the answer "
                              f"{level.answers['EN']} but is also used in episode {other.episode} level "
                              f"{other.number} ({other.answers['EN']}, line {other.line})")
    order = list(levels)
    for i, level in enumerate(order):
        mine = {wordtable.variant_key(e): e for e in level.pictures}
        for other in order[i + 1:i + 1 + SPACING]:
            for emoji in other.pictures:
                if wordtable.variant_key(emoji) in mine:
                    faults.append(f"{other.where(table)}: picture {emoji} is in episode {level.episode} level "
                                  f"{level.number} too ({level.answers['EN']}, line {level.line}), at most "
                                  f"{SPACING} levels before; levels this close share no picture")
    for emoji, users in uses.values():
        distinct = list(dict.fromkeys(users))
        if len(distinct) > MAX_USES:
            lines = ", ".join(str(level.line) for level in distinct)
            faults.append(f"{table}: {emoji} is used in {len(distinct)} levels (lines {lines}); at most {MAX_USES}")
    return faults


def tray_faults(levels, table):
    """Every tray keeps FOREIGN letters of no accepted answer, and no rejected word of the
    answer's length can be spelled from any deal: a deal holds the accepted answers' letters
    and distinct fillers that are none of the barred letters."""
    faults = []
    for level in levels:
        for code in wordtable.LANGUAGES:
            tray = wordtable.tray_letters(level, code)
            answer = level.answers[code]
            if len(tray) > wordtable.TRAY - wordtable.FOREIGN:
                words = " ".join([answer] + level.accepted[code])
                faults.append(f"{level.where(table)}: {code} {words} take {len(tray)} of the {wordtable.TRAY} tray "
                              f"letters; at most {wordtable.TRAY - wordtable.FOREIGN}, so that {wordtable.FOREIGN} do not belong")
            barred = wordtable.barred_letters(level, code)
            fillers = wordtable.alphabet(code) - set(barred)
            for word in level.rejected[code]:
                if word in level.accepted[code]:
                    faults.append(f"{level.where(table)}: {code} {word} is both accepted and rejected")
                    continue
                if len(word) != len(answer):
                    continue
                left = list(tray) + sorted(fillers)  # each filler letter at most once
                if not wordtable.missing_letters(word, left):
                    faults.append(f"{level.where(table)}: {code} {word} (rejected) can be spelled from the tray of "
                                  f"{answer}; change the pictures or the answer")
    return faults


def duplicate_faults(levels, table):
    """A word solves one level per language: a second level with the same answer (or an
    accepted alternative of another) would let a player carry a solution over unseen."""
    faults = []
    for code in wordtable.LANGUAGES:
        first = {}
        for level in levels:
            for word in [level.answers[code]] + level.accepted[code]:
                if word in first and first[word] is not level:
                    faults.append(f"{level.where(table)}: {code} {word} answers {first[word].name} "
                                  f"(line {first[word].line}) already")
                first.setdefault(word, level)
    return faults


def read_regions(path):
    """{word: (american, british, kind)} of the English regions table."""
    out = {}
    for raw in path.read_text(encoding="utf-8").splitlines():
        if not raw.strip() or raw.startswith("#") or raw.startswith("american\t"):
            continue
        american, british, kind = raw.split("\t")
        for word in (american, british):
            if word != "-":  # a word only one side says
                out[word] = (american, british, kind)
    return out


def region_faults(levels, regions, table):
    """English answers read alike on both sides of the Atlantic: a word one side spells its
    own way is kept only when both spellings have its length and both are accepted; a word
    only one side says is no answer."""
    faults = []
    for level in levels:
        words = [level.answers["EN"]] + level.accepted["EN"]
        for word in words:
            if word not in regions:
                continue
            american, british, kind = regions[word]
            if kind == "spelling" and len(american) == len(british):
                other = british if word == american else american
                if other not in words:
                    faults.append(f"{level.where(table)}: EN {word} is spelled {other} on the other side of the "
                                  f"Atlantic; accept both")
            else:
                faults.append(f"{level.where(table)}: EN {word} is {american} in American and {british} in British "
                              f"English; choose a word both say")
    return faults


def all_faults(table, assets, exceptions_path, dictionaries, other=wordtable.OTHER_ANSWERS, regions=REGIONS):
    try:
        levels = wordtable.read_table(table)
        wordtable.read_other_answers(levels, other)
        wordtable.group_episodes(levels, table)
    except wordtable.TableError as error:
        return [str(error)]
    exceptions, faults = read_exceptions(exceptions_path)

    def load(emoji):
        path = assets / (wordtable.picture_path(emoji) + ".png")
        return image_of(path) if path.is_file() else None

    faults += picture_faults(levels, load, table)
    faults += tray_faults(levels, table)
    faults += duplicate_faults(levels, table)
    faults += region_faults(levels, read_regions(regions), table)
    faults += dictionary_faults(levels, dictionaries, exceptions, table, exceptions_path)
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--table", type=pathlib.Path, default=wordtable.TABLE)
    parser.add_argument("--assets", type=pathlib.Path, default=wordtable.ROOT / "assets")
    parser.add_argument("--exceptions", type=pathlib.Path, default=EXCEPTIONS)
    args = parser.parse_args()
    faults = all_faults(args.table, args.assets, args.exceptions, Dictionaries())
    for fault in faults:
        print(fault)
    print(f"check_levels: {len(faults)} faults in {args.table}")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
