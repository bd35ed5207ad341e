#!/usr/bin/env python3
"""Lays out the browser version: the page, the program, the assets, the content pack the
game reads as files, the manifest and the service worker with the build's list of files and
their content hashes (also written as build.json).

A build never mixes with another: the program, its glue, the page's scripts, the content
pack, the fonts and the sounds are named by their content hash, and index.html names one
build's files only. The files of the two builds before stay on the site, so a page that
started loading before a deploy still finds its own.

A first visit downloads little: the fonts are cut to the characters the game draws
(font_subset.py), the content comes in two packs (what the home screen needs before the
first frame, the episodes and their pictures' sizes after it), and every file that
compresses has its Brotli and gzip copies beside it (precompress.py) for web/serve.py."""
import argparse
import hashlib
import re
import json
import os
import shutil
import struct
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import font_subset  # noqa: E402
import precompress  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
PAGE = ROOT / "web" / "page"
TEXT_EXTENSIONS = {".xml", ".json", ".txt"}
# The page's scripts are the ones index.html names, in its order: one list, the page's own.
SCRIPT_TAG = re.compile(rb'<script src="([A-Za-z0-9_.-]+\.js)"></script>')
KEPT_BUILDS = 3  # this one and the two before


def sha256(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()


def digest(data: bytes) -> str:
    return sha256(data)[:16]


def hashed_name(rel: str, data: bytes) -> str:
    """mindgrid.wasm -> mindgrid.<first 16 hex digits of its SHA-256>.wasm"""
    folder, _, name = rel.rpartition("/")
    stem, dot, ext = name.partition(".")
    return f"{folder + '/' if folder else ''}{stem}.{digest(data)}{dot}{ext}"


def png_size(data: bytes):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def encode_mp3(wav: Path, mp3: Path) -> bool:
    """The long sounds as MP3 (every browser, the iPhone's included, plays it)."""
    lame = shutil.which("lame")
    if not lame:
        return False
    if mp3.exists() and mp3.stat().st_mtime >= wav.stat().st_mtime:
        return True
    mp3.parent.mkdir(parents=True, exist_ok=True)
    return subprocess.run([lame, "--quiet", "-V", "6", str(wav), str(mp3)]).returncode == 0


ICON_BACKGROUND = "#1e2a44"  # the icon's own field colour, also the page's


def render_icons(out: Path, svg: Path):
    """PNG icons from the game's SVG icon, drawn by the browser that runs the tests: opaque
    ones (the field colour fills the rounded corners; home screens round them their own
    way) and maskable ones, the picture shrunk into the round safe zone of a full field."""
    chromium = shutil.which("chromium")
    if not chromium:
        return []
    made = []
    newest_source = max(svg.stat().st_mtime, Path(__file__).stat().st_mtime)
    for purpose, name, share in (("any", "icon", 1.0), ("maskable", "icon-maskable", 0.8)):
        for size in (192, 512):
            target = out / f"{name}-{size}.png"
            entry = {"src": target.name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": purpose}
            if target.exists() and target.stat().st_mtime >= newest_source:
                made.append(entry)
                continue
            side = round(size * share)
            page = out / f".{name}-{size}.html"
            page.write_text(f"<html><body style='margin:0;background:{ICON_BACKGROUND};width:{size}px;height:{size}px;"
                            f"display:flex;align-items:center;justify-content:center'>"
                            f"<img src='icon.svg' width={side} height={side}></body></html>")
            flags = ["--headless=new", "--disable-gpu", f"--window-size={size},{size}", "--hide-scrollbars",
                     f"--default-background-color={ICON_BACKGROUND[1:]}ff", f"--screenshot={target}"]
            if os.geteuid() == 0:
                flags.append("--no-sandbox")
            subprocess.run([chromium, *flags, page.as_uri()], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=60)
            page.unlink()
            if target.exists():
                made.append(entry)
    return made


def screenshots(out: Path):
    """The phone shots in docs/, for the install dialog."""
    made = []
    for shot in sorted((ROOT / "docs").glob("web-phone-*.png")):
        width, height = struct.unpack(">II", shot.read_bytes()[16:24])
        if height <= width:
            continue
        target = out / "screenshots" / shot.name
        target.parent.mkdir(exist_ok=True)
        shutil.copyfile(shot, target)
        made.append({"src": f"screenshots/{shot.name}", "sizes": f"{width}x{height}", "type": "image/png",
                     "form_factor": "narrow"})
    return made


def splash_texts():
    """What the page says before the game runs, per language, from the game's string tables."""
    import xml.etree.ElementTree as ET
    wanted = {"loading": "txtLoading", "failed": "txtStartFailed", "newVersion": "txtNewVersion", "ok": "txtOk",
              "turnPhone": "txtTurnPhone", "connect": "txtConnectForEpisode", "elsewhereOpen": "txtOpenInAnotherTab",
              "elsewherePlaying": "txtPlaysInAnotherTab", "playHere": "txtPlayHere"}
    languages = json.loads((ASSETS / "Localization" / "Languages.json").read_text(encoding="utf-8"))
    table = {}
    for lang in languages["LanguageList"]:
        code = lang["LangaugeCode"]
        strings = ET.parse(ASSETS / "Localization" / "Xmls" / f"strings-{code.lower()}.xml").getroot()
        found = {e.get("name"): e.get("text") for e in strings.iter("string")}
        missing = [tag for tag in wanted.values() if tag not in found]
        if missing:
            sys.exit(f"make_site: strings-{code.lower()}.xml lacks {', '.join(missing)}")
        table[code] = {key: found[tag] for key, tag in wanted.items()}
    return table


def fill_in(page: bytes, marker: bytes, text: bytes) -> bytes:
    if page.count(marker) != 1:
        sys.exit(f"make_site: index.html must hold {marker.decode()} once")
    return page.replace(marker, text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, type=Path, help="folder with mindgrid.js and mindgrid.wasm")
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--page", type=Path, default=PAGE, help="folder with the page's files (web/page)")
    args = parser.parse_args()
    out: Path = args.out.resolve()
    page_dir: Path = args.page
    out.mkdir(parents=True, exist_ok=True)
    files = {}  # site path -> SHA-256, the build's list

    def put(rel: str, data: bytes, named_by_hash=False) -> str:
        if named_by_hash:
            rel = hashed_name(rel, data)
        target = out / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)
        files[rel] = sha256(data)
        return rel

    # The game's content as files: texts whole, pictures by their size, sounds by name.
    # Pictures keep their names (the game asks for them by path); the worker checks them.
    # The home screen's pack comes before the first frame; the episodes, the word pictures'
    # sizes and the licences (read by no screen, shipped with the fonts) come after it.
    pack = {"texts": {}, "pictures": {}, "sounds": []}
    levels = {"texts": {}, "pictures": {}, "sounds": []}
    later_pack = lambda rel: rel.startswith(("Levels/", "Pictures/Words/", "LICENSES/"))
    glyphs = font_subset.wanted_characters()
    sounds = {}
    fonts = {}
    for path in sorted(ASSETS.rglob("*")):
        if not path.is_file():
            continue
        rel = path.relative_to(ASSETS).as_posix()
        ext = path.suffix.lower()
        data = path.read_bytes()
        into = levels if later_pack(rel) else pack
        if ext in TEXT_EXTENSIONS:
            into["texts"][rel] = data.decode("utf-8")
        elif ext == ".png":
            size = png_size(data)
            if size is None:
                print(f"make_site: {rel} is not a PNG file; left out", file=sys.stderr)
                continue
            into["pictures"][rel] = list(size)
            put(f"assets/{rel}", data)
        elif ext == ".wav":
            pack["sounds"].append(rel)
            name = rel[: -len(ext)]
            mp3 = args.program / "sounds" / (name + ".mp3")
            if len(data) > 200_000 and encode_mp3(path, mp3):
                sounds[name] = put(f"assets/{name}.mp3", mp3.read_bytes(), named_by_hash=True)
            else:
                sounds[name] = put(f"assets/{rel}", data, named_by_hash=True)
        elif ext == ".ttf":
            # The desktop draws with the full font; the page with its cut.
            fonts[path.name] = put(f"fonts/{path.name}", font_subset.web_font(path.name, data, glyphs),
                                   named_by_hash=True)
    pack_data = json.dumps(pack, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
    pack_url = put("content.json", pack_data, named_by_hash=True)
    levels_data = json.dumps(levels, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
    levels_url = put("levels.json", levels_data, named_by_hash=True)

    program = {name: put(name, (args.program / name).read_bytes(), named_by_hash=True)
               for name in ("mindgrid.js", "mindgrid.wasm")}
    size = lambda rel: (out / rel).stat().st_size
    site = {
        "program": {"js": {"url": program["mindgrid.js"], "size": size(program["mindgrid.js"])},
                    "wasm": {"url": program["mindgrid.wasm"], "size": size(program["mindgrid.wasm"])}},
        "pack": {"url": pack_url, "size": size(pack_url)},
        "levels": {"url": levels_url, "size": size(levels_url)},
        "fonts": {"regular": fonts["Game.ttf"], "bold": fonts["Game-Bold.ttf"]},
        "sounds": sounds,
    }
    page_scripts = [m.decode() for m in SCRIPT_TAG.findall((page_dir / "index.html").read_bytes())]
    scripts = {name: put(name, (page_dir / name).read_bytes(), named_by_hash=True) for name in page_scripts}

    put("icon.svg", (ROOT / "app" / "mindgrid.svg").read_bytes())
    icons = [{"src": "icon.svg", "sizes": "any", "type": "image/svg+xml", "purpose": "any"}]
    icons += render_icons(out, out / "icon.svg")
    for icon in icons[1:]:
        files[icon["src"]] = sha256((out / icon["src"]).read_bytes())
    manifest = json.loads((page_dir / "manifest.webmanifest").read_text())
    manifest["icons"] = icons
    # Not kept offline: only the install dialog shows them.
    manifest["screenshots"] = screenshots(out)
    put("manifest.webmanifest", json.dumps(manifest, indent=1).encode())

    # What a first visit keeps for offline play: everything but the word pictures of the
    # episodes after the first, which come when an episode opens (and all of them once the
    # game is installed). The build is known by its list, index.html aside.
    first_episode = json.loads((ASSETS / "Levels" / "Episode-1.json").read_text())
    first_words = {p + ".png" for level in first_episode["allLevels"] for p in level["allPictures"]}

    def later_file(rel):
        return rel.startswith("assets/Pictures/Words/") and rel[len("assets/"):] not in first_words

    # The page: the stylesheet inside it (so the splash paints with the page's first bytes),
    # the site's list and the build's scripts by their hashed names.
    data = (page_dir / "index.html").read_bytes()
    table = json.dumps(splash_texts(), separators=(",", ":"), ensure_ascii=False)
    data = fill_in(data, b"/*SPLASH_TEXTS*/{}", table.encode("utf-8"))
    data = fill_in(data, b"/*STYLE*/", (page_dir / "style.css").read_bytes().strip())
    early = [site["program"]["wasm"]["url"], site["pack"]["url"], site["fonts"]["regular"], site["fonts"]["bold"]]
    data = fill_in(data, b"/*EARLY*/[]", json.dumps(early).encode())
    data = fill_in(data, b"/*SITE*/{}", json.dumps(site, separators=(",", ":")).encode())
    for name, rel in scripts.items():
        data = fill_in(data, f'src="{name}"'.encode(), f'src="{rel}"'.encode())
    # The build's name covers every file and the page; the page then carries it.
    build = digest(json.dumps({"files": files, "page": sha256(data)}, sort_keys=True).encode())
    put("index.html", fill_in(data, b"/*BUILD*/''", json.dumps(build).encode()))

    precache = {rel: h for rel, h in sorted(files.items()) if not later_file(rel)}
    later = {rel: h for rel, h in sorted(files.items()) if later_file(rel)}
    listing = {"build": build, "files": precache, "later": later}
    # The later pictures by episode: the worker keeps an episode whole once one is shown.
    episodes = []
    for level_file in sorted((ASSETS / "Levels").glob("Episode-*.json")):
        episode = json.loads(level_file.read_text())
        names = sorted({f"assets/{p}.png" for level in episode["allLevels"] for p in level["allPictures"]} & set(later))
        if names:
            episodes.append(names)
    # What a page or picture the worker cannot give offline says, per language.
    offline = {code: texts["connect"] for code, texts in splash_texts().items()}
    worker = (page_dir / "sw.js").read_text()
    worker = worker.replace("/*LIST*/{}", json.dumps({**listing, "episodes": episodes, "offline": offline},
                                                     separators=(",", ":"), ensure_ascii=False))
    (out / "sw.js").write_text(worker)
    (out / "build.json").write_text(json.dumps(listing, indent=1))
    keep_recent_builds(out, listing)
    precompress.compress_site(out)

    def brotli_size(rel):
        copy = out / (rel + ".br")
        return copy.stat().st_size if copy.exists() else size(rel)

    first_visit = sum(size(rel) for rel in precache)
    first_visit_br = sum(brotli_size(rel) for rel in [*precache, "sw.js"])
    (out / "sizes.json").write_text(json.dumps({"first_visit_bytes": first_visit, "first_visit_brotli_bytes": first_visit_br,
                                                "precache_files": len(precache), "later_files": len(later),
                                                "build": build}, indent=1))
    print(f"make_site: build {build}: {len(precache)} files precached ({first_visit / 1e6:.2f} MB, "
          f"{first_visit_br / 1e6:.2f} MB as Brotli), {len(later)} later")


def keep_recent_builds(out: Path, listing):
    """builds/<id>.json records each build; a hashed file that only builds older than the
    last KEPT_BUILDS named is deleted, so the site does not grow without end."""
    folder = out / "builds"
    folder.mkdir(exist_ok=True)
    mine = folder / f"{listing['build']}.json"
    mine.write_text(json.dumps(listing, indent=1))
    os.utime(mine)
    lists = sorted(folder.glob("*.json"), key=lambda f: f.stat().st_mtime, reverse=True)
    kept, dropped = set(), set()
    for n, f in enumerate(lists):
        try:
            old = json.loads(f.read_text())
            names = set(old["files"]) | set(old["later"])
        except (ValueError, KeyError, TypeError) as e:
            print(f"make_site: {f} is not a build list ({e}); left alone", file=sys.stderr)
            continue
        (kept if n < KEPT_BUILDS else dropped).update(names)
        if n >= KEPT_BUILDS:
            f.unlink()
    for rel in dropped - kept:
        if HASHED.search(rel):
            for path in (out / rel, *precompress.copies_of(out / rel)):
                path.unlink(missing_ok=True)


HASHED = re.compile(r"\.[0-9a-f]{16}\.[^/]+$")


if __name__ == "__main__":
    main()
