#!/usr/bin/python3
"""What a first visit sends over the wire, counted by the server: web/serve.py's answers on
the built site, each answer's bytes (status line, headers and body, as sent) with the time
its last byte went out. Headless Chromium (the phone profile) opens the game with an empty
profile and stays until its service worker has kept the build and the network is quiet.
Prints one JSON object: the bytes before the game's first frame and which files they were,
the whole visit's bytes and requests, every file answered with a body more than once (the
worker's install should take what the page fetched from the browser's cache, not the
network), the answers by encoding, and whether the worker kept every file of the build.
Chromium's installability and manifest errors come with it. `wire.py --runs N` repeats it
in fresh profiles and gives the medians."""
import argparse
import json
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time
from collections import Counter
from http.server import ThreadingHTTPServer
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "web"))
sys.path.insert(0, str(ROOT / "web"))
import browser  # noqa: E402
import serve  # noqa: E402

SITE = browser.SITE


class Counted:
    """The socket's writer, counting what goes out."""

    def __init__(self, inner):
        self.inner = inner
        self.count = 0

    def write(self, data):
        self.count += len(data)
        return self.inner.write(data)

    def __getattr__(self, name):
        return getattr(self.inner, name)


class Log:
    def __init__(self):
        self.answers = []  # dicts: path, status, encoding, bytes, end (epoch s)
        self.lock = threading.Lock()

    def handler(self):
        log = self

        class Handler(serve.Handler):
            def handle_one_request(self):
                self.wfile = Counted(self.wfile) if not isinstance(self.wfile, Counted) else self.wfile
                before = self.wfile.count
                self._status, self._encoding = None, None
                super().handle_one_request()
                if self._status is None:
                    return
                with log.lock:
                    log.answers.append({"path": self.path.split("?", 1)[0], "status": self._status,
                                        "encoding": self._encoding, "bytes": self.wfile.count - before,
                                        "end": time.time(), "dest": self.headers.get("Sec-Fetch-Dest"),
                                        "conditional": "If-None-Match" in self.headers})

            def send_response(self, code, message=None):
                self._status = code
                super().send_response(code, message)

            def send_header(self, keyword, value):
                if keyword.lower() == "content-encoding":
                    self._encoding = value
                super().send_header(keyword, value)

        return lambda *a, **k: Handler(*a, directory=str(SITE), **k)


KEPT = """
const done = arguments[arguments.length - 1];
(async () => {
  const reg = await navigator.serviceWorker.ready;
  for (let i = 0; i < 600 && !(reg.active && reg.active.state === 'activated'); ++i)
    await new Promise((r) => setTimeout(r, 50));
  const names = (await caches.keys()).filter((n) => n.startsWith('mindgrid-build-'));
  const kept = [];
  for (const n of names) for (const r of await (await caches.open(n)).keys()) kept.push(new URL(r.url).pathname.slice(1));
  done({ kept, origin: performance.timeOrigin,
         frame: (performance.getEntriesByName('mindgrid-first-frame')[0] || {}).startTime });
})().catch((e) => done({ error: String(e) }));
"""


def quiet(log, seconds=2.0, limit=60):
    """Waits until nothing has been answered for `seconds`."""
    deadline = time.time() + limit
    while time.time() < deadline:
        with log.lock:
            last = max((a["end"] for a in log.answers), default=0)
        if time.time() - last >= seconds:
            return
        time.sleep(0.2)


def visit():
    log = Log()
    port = browser.free_port()
    httpd = ThreadingHTTPServer(("127.0.0.1", port), log.handler())
    httpd.daemon_threads = True
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    profile = tempfile.mkdtemp(prefix="mindgrid-wire-")
    g = browser.Chromium(profile)
    try:
        g.open(f"http://127.0.0.1:{port}/")  # a first visit, at the site's address
        if not g.ready(60):
            raise RuntimeError("the game did not start")
        g.driver.set_script_timeout(60)
        page = g.driver.execute_async_script(KEPT)
        if "error" in page:
            raise RuntimeError(page["error"])
        quiet(log)
        # What Chromium says of installing the page, and of its manifest.
        installability = g.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {}).get("installabilityErrors", [])
        manifest = g.driver.execute_cdp_cmd("Page.getAppManifest", {})
    finally:
        g.close()
        httpd.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    first_frame = page["origin"] / 1000 + page["frame"] / 1000
    answers = log.answers
    bodies = Counter(a["path"] for a in answers if a["status"] == 200)
    before = [a for a in answers if a["end"] <= first_frame]
    listing = json.loads((SITE / "build.json").read_text())
    unkept = sorted(set(listing["files"]) - set(page["kept"]))
    if os.environ.get("MINDGRID_WIRE_LOG"):
        for a in answers:
            print(f'{a["end"] - first_frame:+8.3f} {a["status"]} {a["dest"]:>8} {a["bytes"]:>8} {a["path"]}'
                  f'{" (conditional)" if a["conditional"] else ""}', file=sys.stderr)
    return {
        "first_frame_ms": round(page["frame"]),
        "bytes_before_first_frame": sum(a["bytes"] for a in before),
        "files_before_first_frame": sorted(a["path"].lstrip("/") for a in before),
        "first_visit_bytes": sum(a["bytes"] for a in answers),
        "first_visit_requests": len(answers),
        "answered_200": sum(bodies.values()),
        "answered_304": sum(1 for a in answers if a["status"] == 304),
        "other_statuses": sorted({a["status"] for a in answers} - {200, 304}),
        "bodies_sent_twice": sorted(p for p, n in bodies.items() if n > 1),
        "by_encoding": dict(Counter(a["encoding"] or "identity" for a in answers)),
        "files_in_build": len(listing["files"]),
        "build_files_not_kept": unkept,
        "installability_errors": installability,
        "manifest_errors": manifest.get("errors", []),
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=1)
    args = parser.parse_args()
    runs = [visit() for _ in range(args.runs)]
    out = dict(runs[0])
    if args.runs > 1:
        for key in ("first_frame_ms", "bytes_before_first_frame", "first_visit_bytes", "first_visit_requests"):
            values = [r[key] for r in runs]
            out[key] = statistics.median(values)
            out[key + "_range"] = [min(values), max(values)]
        out["bodies_sent_twice"] = sorted({p for r in runs for p in r["bodies_sent_twice"]})
        out["runs"] = args.runs
    print(json.dumps(out, indent=1))


if __name__ == "__main__":
    main()
