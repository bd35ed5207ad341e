"""The web build's fonts: the game's two fonts cut to the characters the game can draw.

What the game can draw is read, at every build, from what it draws from: the six string
tables, the language names, every episode's answers (each letter in both cases, since the
game changes the case of texts), the non-ASCII letters written into the game's own code
(the Schulte boards' alphabets, the tray's accented letters), printable ASCII (digits,
counters, prices) and the Latin-1 letters and signs. A character the full font has but the
cut lacks fails the build; one the full font lacks too is drawn by the browser's fallback,
as the desktop draws it, and is reported. The desktop keeps the full fonts."""
import io
import json
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
# The folders whose code puts texts on screen.
GAME_CODE = ("engine", "shell", "localization", "audio", "economy", "services", "stats", "grid", "wordpuzzle",
             "home", "scene", "render", "driver", "web/src")
# Printable ASCII, the Latin-1 letters and signs, and the typographic dashes, quotes,
# daggers, bullet, ellipsis, per mille, angle quotes, euro and minus a text may come to use.
BASE = ({chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
        | set("\u2013\u2014\u2018\u2019\u201A\u201C\u201D\u201E\u2020\u2021\u2022\u2026\u2030\u2039\u203A\u20AC\u2212"))
STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def with_cases(text: str):
    out = set(text)
    for ch in text:
        out.update(ch.upper())
        out.update(ch.lower())
    return out


def shown_texts(assets: Path = ASSETS):
    """(where, text) for every text the game shows from its content."""
    texts = []
    for table in sorted((assets / "Localization" / "Xmls").glob("strings-*.xml")):
        for e in ET.parse(table).getroot().iter("string"):
            texts.append((f"{table.name} {e.get('name')}", e.get("text") or ""))
    languages = json.loads((assets / "Localization" / "Languages.json").read_text(encoding="utf-8"))
    texts += [("Languages.json", lang.get("LanguageName", "")) for lang in languages["LanguageList"]]
    for episode in sorted((assets / "Levels").glob("Episode-*.json")):
        data = json.loads(episode.read_text(encoding="utf-8"))
        for level in data.get("allLevels", []):
            texts.append((episode.name, level.get("answer", "")))
            texts += [(episode.name, a.get("answer", "")) for a in level.get("localizedAnswers", [])]
    return texts


def code_letters(root: Path = ROOT):
    """The non-ASCII characters of the string literals in the game's code."""
    found = set()
    for folder in GAME_CODE:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
                for literal in STRING_LITERAL.findall(line):  # a quoted word in a comment too: harmless
                    found.update(ch for ch in literal if ord(ch) > 0x7F)
    return found


def wanted_characters(assets: Path = ASSETS, root: Path = ROOT):
    """Every character the web fonts must draw, whitespace and controls aside."""
    chars = set(BASE) | with_cases("".join(code_letters(root)))
    for _, text in shown_texts(assets):
        chars |= with_cases(text)
    return {ch for ch in chars if ch.isprintable() and not ch.isspace() or ch == " "}


def cmap_of(data: bytes):
    from fontTools.ttLib import TTFont
    return set(TTFont(io.BytesIO(data)).getBestCmap())


def subset(data: bytes, chars) -> bytes:
    """The font cut to chars (the ones it has), its kerning and other layout kept."""
    from fontTools import subset as ft
    from fontTools.ttLib import TTFont
    font = TTFont(io.BytesIO(data))
    options = ft.Options()
    options.layout_features = ["*"]  # kerning, ligatures, marks: as the full font draws
    options.name_IDs = ["*"]  # the copyright and licence records stay with the font
    options.notdef_outline = True
    # The hinting instructions go: the canvas draws these letters large, at device pixels,
    # where the browsers' own light hinting does the work; a third of the file saved.
    options.hinting = False
    options.glyph_names = False
    subsetter = ft.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def missing_from(cut: bytes, full: bytes, chars):
    """The characters the full font draws that the cut does not."""
    return sorted(c for c in chars if ord(c) in cmap_of(full) and ord(c) not in cmap_of(cut))


def web_font(name: str, data: bytes, chars) -> bytes:
    """The font for the web build; exits when the cut lost a character the game draws."""
    cut = subset(data, chars)
    full = cmap_of(data)
    lost = [c for c in chars if ord(c) in full and ord(c) not in cmap_of(cut)]
    if lost:
        sys.exit(f"make_site: the cut of {name} lacks {''.join(sorted(lost))!r}, which the game draws")
    absent = sorted(c for c in chars if ord(c) not in full)
    if absent:
        print(f"make_site: {name} has no glyph for {' '.join(f'U+{ord(c):04X}' for c in absent)}; "
              "the browser's sans-serif draws them", file=sys.stderr)
    return cut
