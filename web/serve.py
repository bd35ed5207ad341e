#!/usr/bin/env python3
"""Serves the browser version: http://127.0.0.1:8080 by default, or on every address of
the machine with --lan so a phone on the same network can open it. What compresses (the
program, texts, fonts) goes out as the Brotli or gzip copy web/make_site.py wrote beside it
(precompress.py), whichever the browser takes, Brotli first; a file without its copy is
gzipped here. Every answer has an ETag of its own encoding; a file named by its content
hash may be kept for a year unasked, the rest (the page, the service worker, the pictures)
is checked again each time."""
import argparse
import gzip
import hashlib
import http.server
import os
import re
import socket
import sys
from functools import lru_cache
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from precompress import COMPRESSED  # noqa: E402
TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".mp3": "audio/mpeg",
         ".ttf": "font/ttf", ".js": "text/javascript", ".json": "application/json"}


HASHED = re.compile(r"\.[0-9a-f]{16}\.[^/]+$")  # make_site.py's names for files that never change
IMMUTABLE = "public, max-age=31536000, immutable"


@lru_cache(maxsize=4096)
def packed(path: str, mtime: float, size: int) -> bytes:
    return gzip.compress(Path(path).read_bytes(), 6, mtime=0)


@lru_cache(maxsize=4096)
def tag(path: str, mtime: float, size: int) -> str:
    return hashlib.sha256(Path(path).read_bytes()).hexdigest()[:20]


def accepted(header: str):
    """The content codings an Accept-Encoding header takes (a q of 0 refuses one)."""
    taken = set()
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip().lower()
        if q.startswith("q="):
            try:
                if float(q[2:]) <= 0:
                    continue
            except ValueError:
                continue
        if name.strip():
            taken.add(name.strip().lower())
    return taken


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def log_message(self, fmt, *args):
        if os.environ.get("MINDGRID_SERVE_LOG"):
            super().log_message(fmt, *args)

    def send_head(self):
        path = Path(self.translate_path(self.path))
        if path.is_dir():
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's address
            path = path / "index.html"
        try:
            stat = path.stat()
        except OSError:
            stat = None
        if stat is None or not path.is_file():
            return super().send_head()  # the usual 404
        key = (str(path), stat.st_mtime, stat.st_size)
        encoding, copy = self.encoding_for(path, stat)
        suffix = {"br": "-br", "gzip": "-gz"}.get(encoding, "")
        etag = f'"{tag(*key)}{suffix}"'
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_caching(path, etag)
            self.end_headers()
            return None
        if copy:
            body = copy.read_bytes()
        else:
            body = packed(*key) if encoding else path.read_bytes()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(str(path)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(body)))
        self.send_caching(path, etag)
        self.end_headers()
        return _Body(body)

    def encoding_for(self, path: Path, stat):
        """(coding, precompressed copy or None) for this request: Brotli where the browser
        takes it and the copy is there and not older than the file, else gzip (its copy, or
        made here), else none."""
        if path.suffix not in COMPRESSED:
            return None, None
        taken = accepted(self.headers.get("Accept-Encoding", ""))
        for coding, ext in (("br", ".br"), ("gzip", ".gz")):
            if coding not in taken:
                continue
            copy = path.with_name(path.name + ext)
            try:
                if copy.stat().st_mtime >= stat.st_mtime:
                    return coding, copy
            except OSError:
                pass
        return ("gzip", None) if "gzip" in taken else (None, None)

    def send_caching(self, path: Path, etag: str):
        self.send_header("ETag", etag)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", IMMUTABLE if HASHED.search(path.name) else "no-cache")


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", type=Path)
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--lan", action="store_true", help="listen on every address, not only 127.0.0.1")
    args = parser.parse_args()
    host = "0.0.0.0" if args.lan else "127.0.0.1"
    handler = lambda *a, **k: Handler(*a, directory=str(args.folder), **k)
    server = http.server.ThreadingHTTPServer((host, args.port), handler)
    print(f"Mindgrid on http://127.0.0.1:{args.port}/", flush=True)
    if args.lan:
        try:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
                s.connect(("192.0.2.1", 9))
                print(f"on the local network: http://{s.getsockname()[0]}:{args.port}/ "
                      "(plays, but installing and offline play need HTTPS)", flush=True)
        except OSError:
            pass
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
