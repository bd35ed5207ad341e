"""The site's compressed copies, made once when the site is built: beside every file that
compresses, NAME.br (Brotli, quality 11, for the browsers that take it: all of today's over
HTTPS and on localhost) and NAME.gz (gzip, level 9, for the rest). web/serve.py answers with
them; any web server that can serve precompressed files can too."""
import gzip
from pathlib import Path

# What compresses: text, the program, the fonts and the short sounds. PNG and MP3 are
# compressed already.
COMPRESSED = {".wasm", ".js", ".json", ".html", ".css", ".svg", ".webmanifest", ".ttf", ".wav"}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def brotli_bytes(data: bytes) -> bytes:
    import brotli
    return brotli.compress(data, quality=11)


def gzip_bytes(data: bytes) -> bytes:
    return gzip.compress(data, 9, mtime=0)


def copies_of(path: Path):
    return [path.with_name(path.name + suffix) for _, suffix in ENCODINGS]


def compress_site(out: Path):
    """Writes the copies a file lacks or that are older than it; returns how many were made."""
    made = 0
    for path in sorted(out.rglob("*")):
        if path.suffix not in COMPRESSED or not path.is_file():
            continue
        stat = path.stat()
        data = None
        for (_, suffix), make in zip(ENCODINGS, (brotli_bytes, gzip_bytes)):
            copy = path.with_name(path.name + suffix)
            if copy.exists() and copy.stat().st_mtime >= stat.st_mtime:
                continue
            data = path.read_bytes() if data is None else data
            copy.write_bytes(make(data))
            made += 1
    return made
