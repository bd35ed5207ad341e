#!/usr/bin/python3
"""Renders the game's pictures from the Noto Color Emoji font.

- assets/Pictures/Words/<code points>.png: every emoji of tools/words.tsv once, 512x512 on a
  light background (one file however many levels use the emoji).
- assets/Pictures/Icons/icon-<i>.png (i = 0..63): one emoji each on a transparent background.
- assets/Pictures/Flags/<CODE>.png: the flag of each language, transparent background.
- assets/Pictures/Icons/<switch>.png and assets/Pictures/UI/<sign>.png: settings switches, signs.

--check renders everything in memory, writes nothing and fails when a file differs from
what the tables make, is missing, or is a word picture no level uses. --sheets DIR writes a
contact sheet of every episode: each level's four pictures with its six answers.

The emoji font is a bitmap font that only renders at size 109; glyphs are rendered there
and scaled with a high-quality filter.
"""


import argparse
import io
import multiprocessing
import pathlib
import sys
import zlib

from PIL import Image, ImageDraw, ImageFont

import wordtable

ROOT = wordtable.ROOT
ASSETS = ROOT / "assets"
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
TEXT_FONT = ASSETS / "Fonts" / "Game.ttf"
SIZE = 256  # icons
WORD_SIZE = 512  # word pictures: drawn at up to ~480 device pixels on phones
BACKGROUNDS = [(255, 246, 229), (232, 244, 255), (237, 250, 236), (252, 236, 244), (244, 238, 255), (255, 250, 224)]

ICONS = ("🍎 🍌 🍇 🍓 🍒 🍉 🍍 🥝 🥕 🌽 🍄 🌵 🌻 🌷 🍀 🍁 "
         "🐶 🐱 🐭 🐰 🦊 🐻 🐼 🐨 🐯 🦁 🐮 🐷 🐸 🐵 🐔 🐧 "
         "🦉 🦋 🐝 🐞 🐢 🐙 🐳 🐠 ⚽ 🏀 🎈 🎁 🎨 🎸 🚗 🚀 "
         "✈ ⛵ 🚲 ⏰ 💡 🔑 ☂ ⭐ 🌙 ☀ ❄ 🔥 💎 👑 🎩 🧩").split()
# English answers are spelled alike on both sides of the Atlantic (tools/english_regions.tsv),
# so its button shows the British and the American flag, one over the other's corner.
FLAGS = {"EN": ("🇬🇧", "🇺🇸"), "FR": "🇫🇷", "DE": "🇩🇪", "IT": "🇮🇹", "ES": "🇪🇸", "SV": "🇸🇪"}
# The settings switches: one picture for each state.
SWITCHES = {"soundOn": ("🔊", None), "soundOff": ("🔇", None), "musicOn": ("🎵", None), "musicOff": ("🎵", "🚫"),
            "notificationOn": ("🔔", None), "notificationOff": ("🔕", None)}
# Small signs of the lists and buttons.
SIGNS = {"check-mark": "✅", "lock": "🔒", "play": "▶️", "right-arrow": "➡️", "coin": "🪙", "video": "🎬", "pointer": "👇", "knight": "🐴", "no-entry": "🚫"}

_font = None


class RenderError(Exception):
    pass


def glyph(emoji):
    """The emoji as an RGBA image cropped to its visible pixels."""
    global _font
    if _font is None:
        _font = ImageFont.truetype(EMOJI_FONT, 109, layout_engine=ImageFont.Layout.RAQM)
    canvas = Image.new("RGBA", (400, 200), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((20, 20), emoji, font=_font, embedded_color=True)
    box = canvas.getbbox()
    if box is None:
        raise RenderError(f"the emoji font has no picture for {emoji!r}")
    picture = canvas.crop(box)
    if picture.width > 150:  # several glyphs: the font could not join the sequence
        raise RenderError(f"{emoji!r} does not render as one picture")
    return picture


def fitted(emoji, box):
    picture = glyph(emoji)
    scale = box / max(picture.size)
    return picture.resize((max(1, round(picture.width * scale)), max(1, round(picture.height * scale))),
                          Image.Resampling.LANCZOS)


def paste_centred(canvas, picture, centre):
    canvas.alpha_composite(picture, (round(centre[0] - picture.width / 2), round(centre[1] - picture.height / 2)))


def png(image, transparent=False):
    """Palette PNG bytes: flat emoji art keeps its look in 128 (opaque) or 256 (transparent) colours."""
    out = io.BytesIO()
    if transparent:
        image.quantize(colors=256, method=Image.Quantize.FASTOCTREE).save(out, format="PNG", optimize=True)
    else:
        image.convert("RGB").quantize(colors=128, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE) \
            .save(out, format="PNG", optimize=True)
    return out.getvalue()


def background(key):
    """A light backdrop picked by the emoji itself, so its one file looks the same everywhere."""
    return BACKGROUNDS[zlib.crc32(key.encode("ascii")) % len(BACKGROUNDS)]


def word_picture(emoji):
    canvas = Image.new("RGBA", (WORD_SIZE, WORD_SIZE), background(wordtable.picture_key(emoji)) + (255,))
    paste_centred(canvas, fitted(emoji, WORD_SIZE * 196 // 256), (WORD_SIZE / 2, WORD_SIZE / 2))
    return png(canvas)


def icon(emoji, size, box, cross=None):
    canvas = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    paste_centred(canvas, fitted(emoji, box), (size / 2, size / 2))
    if cross:
        paste_centred(canvas, fitted(cross, size - 8), (size / 2, size / 2))
    return png(canvas, transparent=True)


def flag_pair(first, second, size=128):
    """Two flags on one transparent square: the first up left, the second down right on top."""
    canvas = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    box = round(size * 0.72)
    paste_centred(canvas, fitted(first, box), (box / 2 + 2, box / 2 + 6))
    paste_centred(canvas, fitted(second, box), (size - box / 2 - 2, size - box / 2 - 6))
    return png(canvas, transparent=True)


# Each job is (relative path, function name, arguments); run in worker processes.
def render(job):
    path, kind, args = job
    try:
        return path, {"word": word_picture, "icon": icon, "flags": flag_pair}[kind](*args), None
    except RenderError as error:
        return path, None, f"{path}: {error}"


def word_emoji(levels):
    """{file key: emoji} of every picture of the table, in first use order."""
    out = {}
    for level in levels:
        for emoji in level.pictures:
            out.setdefault(wordtable.picture_key(emoji), emoji)
    return out


def jobs(levels):
    if len(set(ICONS)) != 64:
        sys.exit(f"make_pictures: need 64 distinct icons, have {len(set(ICONS))}")
    out = [(f"Pictures/Words/{key}.png", "word", (emoji,)) for key, emoji in word_emoji(levels).items()]
    out += [(f"Pictures/Icons/icon-{i}.png", "icon", (emoji, SIZE, 224)) for i, emoji in enumerate(ICONS)]
    out += [(f"Pictures/Flags/{code}.png", "flags", emoji) if isinstance(emoji, tuple)
            else (f"Pictures/Flags/{code}.png", "icon", (emoji, 128, 120)) for code, emoji in FLAGS.items()]
    out += [(f"Pictures/Icons/{name}.png", "icon", (emoji, 128, 112, cross)) for name, (emoji, cross) in SWITCHES.items()]
    out += [(f"Pictures/UI/{name}.png", "icon", (emoji, 128, 112)) for name, emoji in SIGNS.items()]
    return out


def render_all(levels, processes):
    with multiprocessing.Pool(processes) as pool:
        results = pool.map(render, jobs(levels), chunksize=16)
    faults = [fault for _, _, fault in results if fault]
    if faults:
        sys.exit("make_pictures: " + "\nmake_pictures: ".join(faults))
    return {path: data for path, data, _ in results}


def contact_sheet(episode, levels, assets, path):
    """One row per level: the four pictures (the one that shows the answer framed in red),
    the level's number and name, and its answer in every language."""
    thumb, gap, text_width = 128, 6, 620
    label = ImageFont.truetype(str(TEXT_FONT), 22)
    small = ImageFont.truetype(str(TEXT_FONT), 20)
    sheet = Image.new("RGB", (4 * (thumb + gap) + text_width, len(levels) * (thumb + gap) + 40), (255, 255, 255))
    draw = ImageDraw.Draw(sheet)
    draw.text((8, 8), f"Episode {episode}", font=label, fill=(0, 0, 0))
    for r, level in enumerate(levels):
        top = 40 + r * (thumb + gap)
        for k, emoji in enumerate(level.pictures):
            picture = Image.open(assets / (wordtable.picture_path(emoji) + ".png")).convert("RGB")
            left = k * (thumb + gap)
            sheet.paste(picture.resize((thumb, thumb), Image.Resampling.LANCZOS), (left, top))
            if level.shows == k + 1:
                draw.rectangle((left, top, left + thumb - 1, top + thumb - 1), outline=(220, 30, 30), width=4)
        x = 4 * (thumb + gap) + 8
        draw.text((x, top + 4), f"{level.number}. {level.name}", font=label, fill=(0, 0, 0))
        codes = wordtable.LANGUAGES
        for line, group in enumerate((codes[:2], codes[2:4], codes[4:])):  # room for 14 letters each
            words = "   ".join(f"{code} " + "/".join([level.answers[code]] + level.accepted[code]) for code in group)
            draw.text((x, top + 36 + 28 * line), words, font=small, fill=(40, 40, 40))
    sheet.save(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--table", type=pathlib.Path, default=wordtable.TABLE)
    parser.add_argument("--assets", type=pathlib.Path, default=ASSETS, help="the assets folder to write or check")
    parser.add_argument("--check", action="store_true", help="write nothing; fail when a picture is stale")
    parser.add_argument("--sheets", type=pathlib.Path, help="write a contact sheet of every episode into this folder")
    parser.add_argument("--only-sheets", action="store_true", help="write the contact sheets only")
    parser.add_argument("--jobs", type=int, default=4, help="worker processes (default 4)")
    args = parser.parse_args()
    try:
        levels = wordtable.read_table(args.table)
        wordtable.read_other_answers(levels)
        episodes = wordtable.group_episodes(levels, args.table)
    except wordtable.TableError as error:
        sys.exit(f"make_pictures: {error}")
    words = args.assets / "Pictures" / "Words"
    if not args.only_sheets:
        wanted = render_all(levels, args.jobs)
        extra = sorted(p.relative_to(args.assets).as_posix() for p in words.glob("*.png")
                       if p.relative_to(args.assets).as_posix() not in wanted) if words.is_dir() else []
        if args.check:
            stale = sorted(rel for rel, data in wanted.items()
                           if not (args.assets / rel).is_file() or (args.assets / rel).read_bytes() != data)
            for rel in stale:
                print(f"make_pictures: {rel} differs from what the tables make", file=sys.stderr)
            for rel in extra:
                print(f"make_pictures: {rel} is used by no level", file=sys.stderr)
            if stale or extra:
                sys.exit("make_pictures: pictures are stale; run tools/make_pictures.py")
            print(f"make_pictures: {len(wanted)} pictures match the tables")
        else:
            for rel, data in wanted.items():
                target = args.assets / rel
                target.parent.mkdir(parents=True, exist_ok=True)
                if not target.is_file() or target.read_bytes() != data:
                    target.write_bytes(data)
            for rel in extra:
                (args.assets / rel).unlink()
            count = sum(1 for rel in wanted if rel.startswith("Pictures/Words/"))
            print(f"make_pictures: {count} word pictures, {len(ICONS)} icons, {len(FLAGS)} flags")
    if args.sheets:
        args.sheets.mkdir(parents=True, exist_ok=True)
        for n, rows in episodes.items():
            contact_sheet(n, rows, args.assets, args.sheets / f"episode-{n:02d}.png")
        print(f"make_pictures: {len(episodes)} contact sheets -> {args.sheets}")


if __name__ == "__main__":
    main()
