#!/usr/bin/env python3
"""Lays out the browser version: the page, the program, the assets, the content pack the
game reads as files, the manifest and the service worker with its list of files and their
content hashes."""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
PAGE = ROOT / "web" / "page"
TEXT_EXTENSIONS = {".xml", ".json", ".txt"}


def digest(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()[:16]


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


def render_icons(out: Path, svg: Path):
    """PNG icons from the game's SVG icon, drawn by the browser that runs the tests."""
    chromium = shutil.which("chromium")
    if not chromium:
        return []
    made = []
    for size in (192, 512):
        target = out / f"icon-{size}.png"
        if target.exists() and target.stat().st_mtime >= svg.stat().st_mtime:
            made.append({"src": target.name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
            continue
        page = out / f".icon-{size}.html"
        page.write_text(f"<html><body style='margin:0'><img src='icon.svg' width={size} height={size}></body></html>")
        flags = ["--headless=new", "--disable-gpu", f"--window-size={size},{size}", "--hide-scrollbars",
                 "--default-background-color=00000000", f"--screenshot={target}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        subprocess.run([chromium, *flags, page.as_uri()], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60)
        page.unlink()
        if target.exists():
            made.append({"src": target.name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
    return made


def splash_texts():
    """What the page says before the game runs, per language, from the game's string tables."""
    import xml.etree.ElementTree as ET
    wanted = {"loading": "txtLoading", "failed": "txtStartFailed", "elsewhereOpen": "txtOpenInAnotherTab",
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
    args = parser.parse_args()
    out: Path = args.out
    out.mkdir(parents=True, exist_ok=True)
    files = {}  # site path -> hash, for the service worker

    def put(rel: str, data: bytes):
        target = out / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)
        files[rel] = digest(data)

    # The game's content as files: texts whole, pictures by their size, sounds by name.
    pack = {"texts": {}, "pictures": {}, "sounds": []}
    sounds = {}
    pictures = []
    for path in sorted(ASSETS.rglob("*")):
        if not path.is_file():
            continue
        rel = path.relative_to(ASSETS).as_posix()
        ext = path.suffix.lower()
        data = path.read_bytes()
        if ext in TEXT_EXTENSIONS:
            pack["texts"][rel] = data.decode("utf-8")
        elif ext == ".png":
            size = png_size(data)
            if size is None:
                print(f"make_site: {rel} is not a PNG file; left out", file=sys.stderr)
                continue
            pack["pictures"][rel] = list(size)
            put(f"assets/{rel}", data)
            pictures.append(rel)
        elif ext == ".wav":
            pack["sounds"].append(rel)
            name = rel[: -len(ext)]
            mp3 = args.program / "sounds" / (name + ".mp3")
            if len(data) > 200_000 and encode_mp3(path, mp3):
                put(f"assets/{name}.mp3", mp3.read_bytes())
                sounds[name] = f"assets/{name}.mp3"
            else:
                put(f"assets/{rel}", data)
                sounds[name] = f"assets/{rel}"
        elif ext == ".ttf":
            put(f"fonts/{path.name}", data)
    pack_data = json.dumps(pack, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
    put("content.json", pack_data)

    for name in ("mindgrid.js", "mindgrid.wasm"):
        put(name, (args.program / name).read_bytes())
    size = lambda rel: (out / rel).stat().st_size
    site = {
        "program": {"js": {"url": "mindgrid.js", "size": size("mindgrid.js")},
                    "wasm": {"url": "mindgrid.wasm", "size": size("mindgrid.wasm")}},
        "pack": {"url": "content.json", "size": size("content.json")},
        "fonts": {"regular": "fonts/Game.ttf", "bold": "fonts/Game-Bold.ttf"},
        "sounds": sounds,
    }
    put("site.json", json.dumps(site, indent=1).encode())
    for page in sorted(PAGE.iterdir()):
        # The stylesheet goes inside the page, so the splash paints with the page's first bytes.
        if page.name in ("sw.js", "manifest.webmanifest", "style.css"):
            continue
        data = page.read_bytes()
        if page.name == "index.html":
            table = json.dumps(splash_texts(), separators=(",", ":"), ensure_ascii=False)
            data = fill_in(data, b"/*SPLASH_TEXTS*/{}", table.encode("utf-8"))
            data = fill_in(data, b"/*STYLE*/", (PAGE / "style.css").read_bytes().strip())
            early = [site["program"]["wasm"]["url"], site["pack"]["url"]]
            data = fill_in(data, b"/*EARLY*/[]", json.dumps(early).encode())
        put(page.name, data)
    put("icon.svg", (ROOT / "app" / "mindgrid.svg").read_bytes())
    icons = [{"src": "icon.svg", "sizes": "any", "type": "image/svg+xml", "purpose": "any"}]
    icons += render_icons(out, out / "icon.svg")
    for icon in icons[1:]:
        files[icon["src"]] = digest((out / icon["src"]).read_bytes())

    manifest = json.loads((PAGE / "manifest.webmanifest").read_text())
    manifest["icons"] = icons
    put("manifest.webmanifest", json.dumps(manifest, indent=1).encode())

    # What a first visit keeps for offline play: everything but the word pictures of the
    # episodes after the first, which come when an episode opens (and all of them once the
    # game is installed).
    first_episode = json.loads((ASSETS / "Levels" / "Episode-1.json").read_text())
    first_words = {p + ".png" for level in first_episode["allLevels"] for p in level["allPictures"]}
    later = {}
    precache = {}
    for rel, h in sorted(files.items()):
        asset = rel[len("assets/"):] if rel.startswith("assets/") else None
        if asset and asset.startswith("Pictures/Words/") and asset not in first_words:
            later[rel] = h
        else:
            precache[rel] = h
    version = digest(json.dumps([precache, later], sort_keys=True).encode())
    worker = (PAGE / "sw.js").read_text()
    worker = worker.replace("/*FILES*/{}", json.dumps(precache, separators=(",", ":")))
    worker = worker.replace("/*LATER*/{}", json.dumps(later, separators=(",", ":")))
    worker = worker.replace("/*VERSION*/''", json.dumps(version))
    (out / "sw.js").write_text(worker)
    first_visit = sum(size(rel) for rel in precache)
    (out / "sizes.json").write_text(json.dumps({"first_visit_bytes": first_visit, "precache_files": len(precache),
                                                "later_files": len(later), "version": version}, indent=1))
    print(f"make_site: {len(precache)} files precached ({first_visit / 1e6:.2f} MB before compression), "
          f"{len(later)} later; version {version}")


if __name__ == "__main__":
    main()
