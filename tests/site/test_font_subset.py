"""The web build's cut of the game's fonts: every character of the six string tables, the
language names and the answers that the full font draws, the cut draws too; the set is read
from the tables, so a string added there brings its letters with it."""
import json
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "web"))
import font_subset  # noqa: E402

FONTS = ("Game.ttf", "Game-Bold.ttf")


class FontCut(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.chars = font_subset.wanted_characters()
        cls.fonts = {}
        for name in FONTS:
            full = (font_subset.ASSETS / "Fonts" / name).read_bytes()
            cls.fonts[name] = (font_subset.cmap_of(full), font_subset.cmap_of(font_subset.web_font(name, full, cls.chars)))

    def test_covers_every_shown_text(self):
        texts = font_subset.shown_texts()
        tables = {where.split(" ", 1)[0] for where, _ in texts if where.startswith("strings-")}
        self.assertEqual(len(tables), 6, tables)
        self.assertGreater(len(texts), 6 * 240)  # tables, answers and names were all read
        for name, (full, cut) in self.fonts.items():
            missing = {}
            for where, text in texts:
                for ch in text:
                    if ch.isprintable() and ord(ch) in full and ord(ch) not in cut:
                        missing.setdefault(ch, where)
            self.assertEqual(missing, {}, f"{name}: the cut lacks these (first seen in)")

    def test_covers_the_letters_the_code_draws_and_both_cases(self):
        # The Schulte boards' alphabets and the tray's accented letters live in the code;
        # the game upper- and lower-cases texts and answers.
        for ch in "ЁЯжŒÿÀàÅåÑñ0123456789%+x€…":
            with self.subTest(ch=ch):
                self.assertIn(ch, self.chars)
                for name, (full, cut) in self.fonts.items():
                    if ord(ch) in full:
                        self.assertIn(ord(ch), cut, name)

    def test_is_smaller_than_the_full_font(self):
        for name, (full, cut) in self.fonts.items():
            self.assertLess(len(cut), len(full) / 2, name)


class FromTheTables(unittest.TestCase):
    def test_a_new_string_brings_its_letters(self):
        with tempfile.TemporaryDirectory() as tmp:
            assets = Path(tmp)
            shutil.copytree(font_subset.ASSETS / "Localization", assets / "Localization")
            (assets / "Levels").mkdir()
            table = assets / "Localization" / "Xmls" / "strings-sv.xml"
            text = table.read_text(encoding="utf-8")
            table.write_text(text.replace("</Resources>", '<string name="txtNew" text="Łódź Ωmega" />\n</Resources>'),
                             encoding="utf-8")
            (assets / "Levels" / "Episode-1.json").write_text(json.dumps(
                {"allLevels": [{"answer": "", "localizedAnswers": [{"languageCode": "FR", "answer": "ĞĐ"}]}]}))
            before = font_subset.wanted_characters()
            chars = font_subset.wanted_characters(assets)
            for ch in "ŁłźΩω" + "ĞğĐđ":
                with self.subTest(ch=ch):
                    self.assertNotIn(ch, before)
                    self.assertIn(ch, chars)
            full = (font_subset.ASSETS / "Fonts" / "Game.ttf").read_bytes()
            cut = font_subset.cmap_of(font_subset.web_font("Game.ttf", full, chars))
            drawn = [ch for ch in "ŁΩĞĐ" if ord(ch) in font_subset.cmap_of(full)]
            self.assertTrue(drawn)  # the full font draws some of them
            for ch in drawn:
                self.assertIn(ord(ch), cut, ch)


if __name__ == "__main__":
    unittest.main()
