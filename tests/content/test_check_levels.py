#!/usr/bin/python3
"""The rules of check_levels.py on small tables that break one rule each, and the real
dictionaries on words they must know and must not."""

import pathlib
import sys
import tempfile
import unittest

import numpy

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_levels  # noqa: E402
import wordtable  # noqa: E402  (put on the path by check_levels)

HEADER = "\t".join(wordtable.HEADER)
FILLER = ["🍎", "🍌", "🍇", "🍓", "🍒", "🍉", "🍍", "🥝", "🥕", "🌽", "🍄", "🌵", "🌻", "🌷", "🍀", "🍁",
          "🐶", "🐱", "🐭", "🐰", "🦊", "🐻", "🐼", "🐨", "🐯", "🦁", "🐮", "🐷", "🐸", "🐵", "🐔", "🐧",
          "🦉", "🦋", "🐝", "🐞", "🐢", "🐙", "🐳", "🐠", "⚽", "🏀", "🎈", "🎁", "🎨", "🎸", "🚗", "🚀",
          "⛵", "🚲", "⏰", "💡", "🔑", "⭐", "🌙", "🔥", "💎", "👑", "🎩", "🧩", "🧭", "🧲", "🧪", "🧵",
          "🧶", "🧸", "🧹", "🧺", "🧻", "🧼", "🧽", "🧯", "🛒", "🪁", "🪀", "🪃", "🪄", "🪅", "🪆", "🪇"]


def spaced(*rows, gap=6):
    """Overrides that put `rows` `gap` levels apart, the default pictures in between."""
    out = []
    for k, row in enumerate(rows):
        out += [tuple(FILLER[4 * i:4 * i + 4]) for i in range(len(out), k * gap)] + [row]
    return out


def table(*overrides, shows="0"):
    """One episode of 20 levels with distinct pictures; `overrides` replace the pictures (and
    `shows`) of the first levels: each is (p1, p2, p3, p4) or (p1, p2, p3, p4, shows)."""
    lines = [HEADER]
    for i in range(wordtable.LEVELS):
        pictures = FILLER[4 * i:4 * i + 4]
        level_shows = shows
        if i < len(overrides):
            pictures = list(overrides[i][:4])
            level_shows = overrides[i][4] if len(overrides[i]) > 4 else shows
        lines.append("\t".join([f"w{i}", "1", "CAT", "CHAT", "KATZE", "GATTO", "GATO", "KATT"] + pictures + [level_shows, "1"]))
    return "\n".join(lines) + "\n"


class FakeDictionaries:
    def __init__(self, known):
        self.known = known

    def missing(self, code, words):
        return {w for w in words if (code, w) not in self.known}


ALL_CATS = {(c, w) for c, w in [("EN", "cat"), ("FR", "chat"), ("DE", "Katze"), ("IT", "gatto"), ("ES", "gato"),
                                 ("SV", "katt")]}


class Rules(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.dir.name)
        self.images = {}

    def tearDown(self):
        self.dir.cleanup()

    def image(self, emoji):
        """Distinct coarse noise per emoji (8x8 blocks of 4x4 pixels, so that it also differs
        shrunk, cropped and mirrored) unless the test set its image."""
        key = wordtable.picture_key(emoji)
        if key not in self.images:
            noise = numpy.random.default_rng(len(self.images)).integers(0, 255, (8, 8, 3))
            self.images[key] = numpy.kron(noise, numpy.ones((4, 4, 1))).astype(numpy.int16)
        return self.images[key]

    def faults(self, text, exceptions=None, known=ALL_CATS):
        path = self.root / "words.tsv"
        path.write_text(text, encoding="utf-8")
        levels = wordtable.read_table(path)
        wordtable.group_episodes(levels, path)
        out = check_levels.picture_faults(levels, self.image, path)
        excepted, bad = check_levels.read_exceptions(self.write_exceptions(exceptions))
        return out + bad + check_levels.dictionary_faults(levels, FakeDictionaries(known), excepted, path,
                                                           self.root / "exceptions.tsv")

    def write_exceptions(self, lines):
        path = self.root / "exceptions.tsv"
        path.write_text("lang\tword\treason\n" + "".join(line + "\n" for line in lines or []), encoding="utf-8")
        return path

    def test_a_sound_table_has_no_fault(self):
        self.assertEqual(self.faults(table(("🍎", "🍌", "🍇", "🍓", "1"))), [])

    def test_pictures_within_a_level(self):
        cases = [
            (("☀", "☀️", "🍇", "🍓"), "same emoji"),              # one emoji with and without its selector
            (("👮‍♀️", "👮‍♂️", "🍇", "🍓"), "variants of one emoji"),  # gender
            (("👍🏻", "👍🏿", "🍇", "🍓"), "variants of one emoji"),     # skin tone
            (("👨‍🍳", "👩‍🍳", "🍇", "🍓"), "variants of one emoji"),   # man and woman cook
        ]
        for pictures, fault in cases:
            with self.subTest(pictures=pictures):
                faults = self.faults(table(pictures))
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(fault, faults[0])
                self.assertIn(":2:", faults[0])

    def test_different_emoji_with_the_same_pixels(self):
        self.images[wordtable.picture_key("🍌")] = numpy.zeros((8, 8, 3), dtype=numpy.int16)
        self.images[wordtable.picture_key("🍇")] = numpy.full((8, 8, 3), 5, dtype=numpy.int16)  # under the limit
        faults = self.faults(table(("🍎", "🍌", "🍇", "🍓")))
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("pictures 2 and 3", faults[0])
        self.assertIn("look the same", faults[0])
        self.images[wordtable.picture_key("🍇")] = numpy.full((8, 8, 3), 6, dtype=numpy.int16)  # over it
        over = self.faults(table(("🍎", "🍌", "🍇", "🍓")))
        self.assertEqual(len(over), 1, over)
        self.assertNotIn("look the same", over[0])
        self.assertIn("look alike", over[0])  # two black squares still do

    def test_different_pictures_that_look_alike_at_a_glance(self):
        """32x32 pictures on white: what a glance at 8x8 takes in is the outline and the light
        and dark, so a frame with different fine marks inside, or one shape in two colours of
        the same lightness, look alike although their pixels differ everywhere."""
        def picture(colour, square=(4, 28), marks=None):
            pixels = numpy.full((32, 32, 3), 255, dtype=numpy.int16)
            pixels[square[0]:square[1], square[0]:square[1]] = colour
            if marks is not None:
                inner = pixels[8:24, 8:24]
                inner[(numpy.indices((16, 16)).sum(axis=0) % 2) == marks] = 250
            return pixels

        blue, green, orange = (40, 90, 220), (100, 180, 60), (230, 120, 40)  # green and orange: grey 142, 144
        cases = [
            ("two signs in one frame", picture(blue, marks=0), picture(blue, marks=1), True),
            ("one shape in two colours", picture(green), picture(orange), True),
            ("two outlines", picture(blue), picture(blue, square=(12, 20)), False),
            ("light and dark", picture(green), picture((20, 30, 10)), False),
        ]
        for what, a, b, alike in cases:
            with self.subTest(what):
                self.assertGreater(float(numpy.abs(a - b).mean()), check_levels.SAME_IMAGE)
                self.assertEqual(check_levels.glance_difference(a, b) < check_levels.LOOK_ALIKE, alike)

    def test_faces_of_feelings_are_told_apart_by_their_expression(self):
        frame, marks = numpy.full((32, 32, 3), 255, dtype=numpy.int16), []
        frame[4:28, 4:28] = (250, 200, 40)
        for mouth in (slice(8, 12), slice(20, 26)):  # a frown high up, a wide smile low down
            face = frame.copy()
            face[mouth, 6:26] = 60
            marks.append(face)
        for worried, other, faults in [("😟", "🫤", 0), ("😟", "🌕", 1)]:
            with self.subTest(other=other):
                self.images.clear()
                self.images[wordtable.picture_key(worried)] = marks[0]
                self.images[wordtable.picture_key(other)] = marks[1]
                found = self.faults(table((worried, other, "🍇", "🍓")))
                self.assertEqual(len(found), faults, found)
        # Marks too fine to tell apart at tile size make one face of two.
        fine = [frame.copy(), frame.copy()]
        for parity, face in enumerate(fine):
            face[8:24, 8:24][(numpy.indices((16, 16)).sum(axis=0) % 2) == parity] = 60
        self.images[wordtable.picture_key("😟")], self.images[wordtable.picture_key("🫤")] = fine
        faults = self.faults(table(("😟", "🫤", "🍇", "🍓")))
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("faces too alike at tile size", faults[0])
        self.assertTrue(wordtable.is_face("😮‍💨"))
        self.assertFalse(any(wordtable.is_face(e) for e in ["🕐", "🌝", "🐶", "🤦", "🤖", "🫦"]))

    def test_a_picture_that_shows_the_answer_is_used_nowhere_else(self):
        reused = self.faults(table(*spaced(("🍎", "🍌", "🍇", "🍓", "2"), ("🍌", "🥁", "🎻", "🎺"))))
        self.assertEqual(len(reused), 1, reused)
        self.assertIn("picture 2 🍌 shows the answer", reused[0])
        self.assertIn("episode 1 level 7", reused[0])
        # A context picture may recur; and a woman cook elsewhere is the cook of the answer too.
        self.assertEqual(self.faults(table(*spaced(("🍎", "🍌", "🍇", "🍓", "0"), ("🍌", "🥁", "🎻", "🎺")))), [])
        variant = self.faults(table(*spaced(("👨‍🍳", "🍌", "🍇", "🍓", "1"), ("👩‍🍳", "🥁", "🎻", "🎺"))))
        self.assertEqual(len(variant), 1, variant)

    def test_pictures_alike_wherever_they_sit_and_whichever_way_they_face(self):
        """A shape drawn in one corner, the same shape moved or mirrored, and another shape."""
        def picture(mask, colour=(40, 90, 220), at=(4, 4)):
            pixels = numpy.full((48, 48, 3), 255, dtype=numpy.int16)
            h, w = mask.shape
            pixels[at[0]:at[0] + h, at[1]:at[1] + w][mask] = colour
            return pixels
        wedge = numpy.tri(24, 24, dtype=bool)  # a right triangle
        bar = numpy.zeros((24, 24), dtype=bool)
        bar[8:16] = True
        cases = [
            ("moved", picture(wedge, at=(20, 16)), True),
            ("mirrored", picture(wedge[:, ::-1]), True),
            ("upside down", picture(wedge[::-1]), True),
            ("another shape", picture(bar, colour=(230, 120, 40)), False),
        ]
        for what, other, alike in cases:
            with self.subTest(what):
                self.images.clear()
                self.images[wordtable.picture_key("🍌")] = picture(wedge)
                self.images[wordtable.picture_key("🍇")] = other
                faults = [f for f in self.faults(table(("🍎", "🍌", "🍇", "🍓"))) if "moved or mirrored" in f]
                self.assertEqual(len(faults), 1 if alike else 0, faults)

    def test_levels_close_together_share_no_picture(self):
        for gap, faults in [(1, 1), (check_levels.SPACING, 1), (check_levels.SPACING + 1, 0)]:
            with self.subTest(gap=gap):
                rows = [FILLER[4 * i:4 * i + 4] for i in range(gap + 1)]
                rows[gap] = ["🍎", "🥁", "🎻", "🎺"]
                found = [f for f in self.faults(table(*rows)) if "share no picture" in f]
                self.assertEqual(len(found), faults, found)

    def test_an_emoji_in_at_most_three_levels(self):
        three = [("🍎", "🥁", "🎻", "🎺"), ("🍎", "🎷", "🪕", "🎹"), ("🍎️", "🎤", "🎧", "📯")]
        self.assertEqual(self.faults(table(*spaced(*three))), [])
        four = self.faults(table(*spaced(*three, ("🍎", "🪘", "🪗", "🎼"))))
        self.assertEqual(len(four), 1, four)
        self.assertIn("used in 4 levels", four[0])

    def test_a_word_answers_one_level_per_language(self):
        path = self.root / "words.tsv"
        lines = table().splitlines()
        lines[2] = lines[2].replace("\tKATT\t", "\tHUND\t")  # w1 differs in Swedish only
        path.write_text("\n".join(lines) + "\n", encoding="utf-8")
        levels = wordtable.read_table(path)
        faults = check_levels.duplicate_faults(levels[:2], path)
        self.assertEqual([f.split(": ", 1)[1].split(" answers")[0] for f in faults],
                         ["EN CAT", "FR CHAT", "DE KATZE", "IT GATTO", "ES GATO"])
        other = self.root / "other.tsv"
        other.write_text("name\tlang\tword\tverdict\treason\nw1\tSV\tKATT\taccepted\tsame\n", encoding="utf-8")
        levels = wordtable.read_table(path)[1:3]
        wordtable.read_other_answers(levels, other)
        self.assertIn("SV KATT answers w1", " ".join(check_levels.duplicate_faults(levels, path)))

    def test_answers_outside_the_dictionary_need_a_reasoned_exception(self):
        known = ALL_CATS - {("IT", "gatto")}
        missing = self.faults(table(), known=known)
        self.assertEqual(len(missing), 20, missing)  # every level answers GATTO
        self.assertIn("IT GATTO is in no IT dictionary", missing[0])
        self.assertEqual(self.faults(table(), ["IT\tGATTO\tlisted in the big dictionaries"], known=known), [])
        unreasoned = self.faults(table(), ["IT\tGATTO\t "], known=known)
        self.assertTrue(any("needs a language code, a word and a reason" in f for f in unreasoned), unreasoned)

    def test_an_exception_the_dictionaries_do_not_need_is_a_fault(self):
        for line, fault in [("IT\tGATTO\tjust in case", "is in the dictionary"), ("IT\tCANE\tnot used", "is no answer")]:
            with self.subTest(line=line):
                faults = self.faults(table(), [line])
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(fault, faults[0])

    def test_answers_are_looked_up_in_every_form_a_dictionary_holds(self):
        self.assertEqual(check_levels.spellings("FR", "ÉTÉ"), ["été", "Été", "ÉTÉ"])
        self.assertEqual(check_levels.spellings("DE", "KATZE"), ["katze", "Katze", "KATZE"])
        self.assertEqual(check_levels.spellings("DE", "STRASSE"), ["strasse", "straße", "Strasse", "Straße", "STRASSE"])
        self.assertIn("schloß", check_levels.spellings("DE", "SCHLOSS"))
        self.assertEqual(len(check_levels.spellings("DE", "MESSSTRASSE")), 2 * 4 + 1)
        self.assertEqual(check_levels.spellings("SV", "GROSS"), ["gross", "Gross", "GROSS"])


class TableFormat(unittest.TestCase):
    def read(self, text):
        with tempfile.TemporaryDirectory() as d:
            path = pathlib.Path(d) / "words.tsv"
            path.write_text(text, encoding="utf-8")
            return wordtable.group_episodes(wordtable.read_table(path), path)

    def test_rejects_what_the_game_cannot_show(self):
        good = table()
        self.assertEqual(len(self.read(good)[1]), 20)
        self.assertEqual(self.read(good.replace("🍎", "ℹ️", 1).replace("🍌", "7️⃣", 1))[1][0].pictures[:2], ["ℹ️", "7️⃣"])
        cases = [
            (good.replace("🍎", "🍎+🍌", 1), "must be one emoji"),
            (good.replace("🍎", "📅", 1), "draws words of one language"),
            (good.replace("🍎", "A", 1), "must be one emoji"),
            (good.replace("🍎", "7", 1), "must be one emoji"),
            (good.replace("\tCAT\t", "\tCat\t", 1), "must be upper case"),
            (good.replace("\tKATZE\t", "\tFUSSBALL SPIEL\t", 1), "letters only"),
            (good.replace("\tKATZE\t", "\tSTRAßE\t", 1), "ß"),
            (good.replace("\nw1\t", "\nw0\t", 1), "is used on line"),
            (good.replace("\nw1\t", "\nW1\t", 1), "lower-case ASCII"),
            (good.replace("\t0\t1\n", "\t5\t1\n", 1), "shows"),
            (good.replace("\t0\t1\n", "\t0\t4\n", 1), "rating"),
            (good.replace("\nw3\t1\t", "\nw3\t2\t", 1), "episode 1 has 19 levels"),
            (good.replace("\nw3\t1\t", "\nw3\t31\t", 1), "outside 1..30"),
            (good.replace("picture4\t", "picture4\textra\t", 1), "header"),
        ]
        for text, fault in cases:
            with self.subTest(fault=fault):
                with self.assertRaises(wordtable.TableError) as raised:
                    self.read(text)
                self.assertIn(fault, str(raised.exception))

    def test_picture_files_are_named_by_code_points(self):
        self.assertEqual(wordtable.picture_key("☀️"), wordtable.picture_key("☀"))
        self.assertEqual(wordtable.picture_path("🍅"), "Pictures/Words/1f345")
        self.assertEqual(wordtable.picture_key("👩‍🍳"), "1f469-200d-1f373")


class RealDictionaries(unittest.TestCase):
    def test_know_common_words_and_reject_made_up_ones(self):
        d = check_levels.Dictionaries()
        cases = {"EN": (["cat", "cookie"], ["catx"]), "FR": (["chat", "été"], ["chatx"]),
                 "DE": (["Hund", "Schneemann", "Straße"], ["hund", "Hundx", "Strasse"]), "IT": (["giraffa", "zebra"], ["giraffx"]),
                 "ES": (["jirafa", "piña"], ["jirafx"]), "SV": (["björn", "snögubbe"], ["björnx"])}
        for code, (known, unknown) in cases.items():
            with self.subTest(code=code):
                self.assertEqual(d.missing(code, known + unknown), set(unknown))


if __name__ == "__main__":
    unittest.main()
