#!/usr/bin/env python3
"""Serves the browser version: http://127.0.0.1:8080 by default, or on every address of
the machine with --lan so a phone on the same network can open it. Compresses what
compresses (the program, texts) as a web server would. Every answer has an ETag; a file
named by its content hash may be kept for a year unasked, the rest (the page, the service
worker, the pictures) is checked again each time."""
import argparse
import gzip
import hashlib
import http.server
import os
import re
import socket
from functools import lru_cache
from pathlib import Path

COMPRESSED = {".wasm", ".js", ".json", ".html", ".css", ".svg", ".webmanifest", ".ttf", ".wav"}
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
        gzipped = path.suffix in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", "")
        etag = f'"{tag(*key)}{"-gz" if gzipped else ""}"'
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_caching(path, etag)
            self.end_headers()
            return None
        body = packed(*key) if gzipped else path.read_bytes()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(str(path)))
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_caching(path, etag)
        self.end_headers()
        return _Body(body)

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
