#!/usr/bin/python3
"""Renders the game's pictures from the Noto Color Emoji font.

- assets/Pictures/Words/<name>-<i>.png (i = 1..4): 256x256 on a light background, from the
  picture recipes of tools/words.tsv: one emoji, or "A+B" = A large with B as a badge.
- assets/Pictures/Icons/icon-<i>.png (i = 0..63): one emoji each on a transparent background.
- assets/Pictures/Flags/<CODE>.png: the flag of each language, transparent background.
- assets/LocalizedImages/<CODE>/imgTitle.png: the title with a localized subtitle.

The emoji font is a bitmap font that only renders at size 109; glyphs are rendered there
and scaled with a high-quality filter.
"""

import argparse
import pathlib
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
TITLE_FONT = ASSETS / "Fonts" / "Game-Bold.ttf"
TEXT_FONT = ASSETS / "Fonts" / "Game.ttf"
SIZE = 256
BACKGROUNDS = [(255, 246, 229), (232, 244, 255), (237, 250, 236), (252, 236, 244), (244, 238, 255), (255, 250, 224)]

ICONS = ("🍎 🍌 🍇 🍓 🍒 🍉 🍍 🥝 🥕 🌽 🍄 🌵 🌻 🌷 🍀 🍁 "
         "🐶 🐱 🐭 🐰 🦊 🐻 🐼 🐨 🐯 🦁 🐮 🐷 🐸 🐵 🐔 🐧 "
         "🦉 🦋 🐝 🐞 🐢 🐙 🐳 🐠 ⚽ 🏀 🎈 🎁 🎨 🎸 🚗 🚀 "
         "✈ ⛵ 🚲 ⏰ 💡 🔑 ☂ ⭐ 🌙 ☀ ❄ 🔥 💎 👑 🎩 🧩").split()
FLAGS = {"EN": "🇬🇧", "FR": "🇫🇷", "DE": "🇩🇪", "IT": "🇮🇹", "ES": "🇪🇸", "SV": "🇸🇪"}
SUBTITLES = {
    "EN": "Brain games and picture words",
    "FR": "Jeux de réflexion et mots en images",
    "DE": "Denkspiele und Bilderrätsel",
    "IT": "Giochi di logica e parole per immagini",
    "ES": "Juegos de ingenio y palabras con imágenes",
    "SV": "Hjärngympa och bildgåtor",
}

_font = None


def glyph(emoji):
    """The emoji as an RGBA image cropped to its visible pixels."""
    global _font
    if _font is None:
        _font = ImageFont.truetype(EMOJI_FONT, 109, layout_engine=ImageFont.Layout.RAQM)
    canvas = Image.new("RGBA", (400, 200), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((20, 20), emoji, font=_font, embedded_color=True)
    box = canvas.getbbox()
    if box is None:
        sys.exit(f"make_pictures: the emoji font has no picture for {emoji!r}")
    picture = canvas.crop(box)
    if picture.width > 150:  # several glyphs: the font could not join the sequence
        sys.exit(f"make_pictures: {emoji!r} does not render as one picture")
    return picture


def fitted(emoji, box):
    picture = glyph(emoji)
    scale = box / max(picture.size)
    return picture.resize((max(1, round(picture.width * scale)), max(1, round(picture.height * scale))),
                          Image.Resampling.LANCZOS)


def paste_centred(canvas, picture, centre):
    canvas.alpha_composite(picture, (round(centre[0] - picture.width / 2), round(centre[1] - picture.height / 2)))


def word_picture(recipe, background):
    canvas = Image.new("RGBA", (SIZE, SIZE), background + (255,))
    parts = recipe.split("+")
    if len(parts) == 1:
        paste_centred(canvas, fitted(parts[0], 196), (SIZE / 2, SIZE / 2))
    elif len(parts) == 2:
        paste_centred(canvas, fitted(parts[0], 172), (112, 112))
        draw = ImageDraw.Draw(canvas)
        draw.ellipse((136, 136, 250, 250), fill=(255, 255, 255, 255), outline=(220, 214, 200, 255), width=3)
        paste_centred(canvas, fitted(parts[1], 78), (193, 193))
    else:
        sys.exit(f"make_pictures: picture recipe {recipe!r} has more than two emoji")
    return canvas


def save(image, path, transparent=False):
    """Palette PNG: flat emoji art keeps its look in 128 (opaque) or 256 (transparent) colours."""
    path.parent.mkdir(parents=True, exist_ok=True)
    if transparent:
        image.quantize(colors=256, method=Image.Quantize.FASTOCTREE).save(path, optimize=True)
    else:
        image.convert("RGB").quantize(colors=128, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE) \
            .save(path, optimize=True)


def read_words():
    rows = []
    header = None
    for raw in (ROOT / "tools" / "words.tsv").read_text(encoding="utf-8").splitlines():
        if not raw.strip() or raw.startswith("#"):
            continue
        cells = raw.split("\t")
        if header is None:
            header = cells
            continue
        rows.append(dict(zip(header, cells)))
    return rows


def make_words(rows):
    out = ASSETS / "Pictures" / "Words"
    wanted = set()
    for index, row in enumerate(rows):
        recipes = [row[f"picture{k}"] for k in range(1, 5)]
        if len(set(recipes)) != 4:
            sys.exit(f"make_pictures: the four pictures of {row['name']} are not distinct")
        for k, recipe in enumerate(recipes, start=1):
            path = out / f"{row['name']}-{k}.png"
            wanted.add(path.name)
            save(word_picture(recipe, BACKGROUNDS[(index + k) % len(BACKGROUNDS)]), path)
    for stale in out.glob("*.png"):
        if stale.name not in wanted:
            stale.unlink()
    return len(wanted)


def make_icons():
    if len(set(ICONS)) != 64:
        sys.exit(f"make_pictures: need 64 distinct icons, have {len(set(ICONS))}")
    for i, emoji in enumerate(ICONS):
        canvas = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
        paste_centred(canvas, fitted(emoji, 224), (SIZE / 2, SIZE / 2))
        save(canvas, ASSETS / "Pictures" / "Icons" / f"icon-{i}.png", transparent=True)


def make_flags():
    for code, emoji in FLAGS.items():
        canvas = Image.new("RGBA", (128, 128), (0, 0, 0, 0))
        paste_centred(canvas, fitted(emoji, 120), (64, 64))
        save(canvas, ASSETS / "Pictures" / "Flags" / f"{code}.png", transparent=True)


# The settings switches: one picture for each state.
SWITCHES = {"soundOn": ("🔊", None), "soundOff": ("🔇", None), "musicOn": ("🎵", None), "musicOff": ("🎵", "🚫"),
            "notificationOn": ("🔔", None), "notificationOff": ("🔕", None)}


def make_switch_icons():
    for name, (emoji, cross) in SWITCHES.items():
        canvas = Image.new("RGBA", (128, 128), (0, 0, 0, 0))
        paste_centred(canvas, fitted(emoji, 112), (64, 64))
        if cross:
            paste_centred(canvas, fitted(cross, 120), (64, 64))
        save(canvas, ASSETS / "Pictures" / "Icons" / f"{name}.png", transparent=True)


# Small signs of the lists and buttons.
SIGNS = {"check-mark": "✅", "lock": "🔒", "play": "▶️", "right-arrow": "➡️", "coin": "🪙"}


def make_signs():
    for name, emoji in SIGNS.items():
        canvas = Image.new("RGBA", (128, 128), (0, 0, 0, 0))
        paste_centred(canvas, fitted(emoji, 112), (64, 64))
        save(canvas, ASSETS / "Pictures" / "UI" / f"{name}.png", transparent=True)


def make_titles():
    title_font = ImageFont.truetype(str(TITLE_FONT), 168)
    brain = fitted("🧠", 116)
    for code, subtitle in SUBTITLES.items():
        canvas = Image.new("RGBA", (960, 420), (0, 0, 0, 0))
        draw = ImageDraw.Draw(canvas)
        paste_centred(canvas, brain, (480, 64))
        # A soft shadow under the title keeps it readable on any backdrop.
        draw.text((486, 292), "Mindgrid", font=title_font, anchor="ms", fill=(40, 30, 90, 110))
        draw.text((480, 286), "Mindgrid", font=title_font, anchor="ms", fill=(255, 255, 255, 255),
                  stroke_width=6, stroke_fill=(92, 70, 200, 255))
        size = 56
        while True:
            font = ImageFont.truetype(str(TEXT_FONT), size)
            if draw.textlength(subtitle, font=font) <= 920 or size <= 30:
                break
            size -= 2
        draw.text((480, 372), subtitle, font=font, anchor="mm", fill=(255, 255, 255, 255),
                  stroke_width=3, stroke_fill=(92, 70, 200, 255))
        save(canvas, ASSETS / "LocalizedImages" / code / "imgTitle.png", transparent=True)


def contact_sheet(rows, episode, path):
    levels = [row for row in rows if row["episode"] == str(episode)]
    thumb = 128
    label = ImageFont.truetype(str(TEXT_FONT), 22)
    sheet = Image.new("RGB", (4 * thumb + 260, len(levels) * (thumb + 4)), (255, 255, 255))
    draw = ImageDraw.Draw(sheet)
    for r, row in enumerate(levels):
        for k in range(1, 5):
            picture = Image.open(ASSETS / "Pictures" / "Words" / f"{row['name']}-{k}.png").convert("RGB")
            sheet.paste(picture.resize((thumb, thumb), Image.Resampling.LANCZOS), ((k - 1) * thumb, r * (thumb + 4)))
        draw.text((4 * thumb + 10, r * (thumb + 4) + 40), f"{r + 1}. {row['EN']}", font=label, fill=(0, 0, 0))
        draw.text((4 * thumb + 10, r * (thumb + 4) + 70), row["FR"] + " " + row["DE"], font=label, fill=(90, 90, 90))
    sheet.save(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sheet", type=pathlib.Path, help="also write a contact sheet of one episode here")
    parser.add_argument("--episode", type=int, default=1, help="episode of the contact sheet (default 1)")
    parser.add_argument("--only-sheet", action="store_true", help="write the contact sheet only")
    args = parser.parse_args()
    rows = read_words()
    if not args.only_sheet:
        count = make_words(rows)
        make_icons()
        make_flags()
        make_switch_icons()
        make_signs()
        make_titles()
        print(f"make_pictures: {count} word pictures, {len(ICONS)} icons, {len(FLAGS)} flags, {len(SUBTITLES)} titles")
    if args.sheet:
        contact_sheet(rows, args.episode, args.sheet)
        print(f"make_pictures: contact sheet of episode {args.episode} -> {args.sheet}")


if __name__ == "__main__":
    main()
