"""Three builds and a server that deploys one over another, for the version tests.

A is the web build. B is compatible with it: other page code and one more section in the
program. C cannot link with A: one of its program's imports has a name only C's glue
provides, so C's program under A's glue fails with a LinkError, as would A's under C's.
Each build is made over a copy of the one before, as a deploy into the same folder is:
the hashed files of the builds before stay. The server answers from the live build and can
deploy another when a chosen request arrives, answering that request slowly, after the
deploy."""
import json
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from http.server import ThreadingHTTPServer
from pathlib import Path

import browser
import flows

ROOT = browser.ROOT
PROGRAM = ROOT / "build" / "web" / "cmake"
sys.path.insert(0, str(ROOT / "web"))
import serve  # noqa: E402

HASHED = re.compile(r"\.[0-9a-f]{16}\.[^/]+$")
# What a page loads of its build: the page's scripts, the program and its glue, the content.
# Every script of the page and the program, whatever the page names, and the two content packs.
PAGE_AND_PROGRAM = re.compile(r"^([A-Za-z0-9_-]+\.[0-9a-f]{16}\.(js|wasm)|(content|levels)\.[0-9a-f]{16}\.json)$")
RENAMED_IMPORT = ("mgFontAscent", "mgFontAscenC")


def _leb128(n):
    out = bytearray()
    while True:
        byte, n = n & 0x7F, n >> 7
        out.append(byte | (0x80 if n else 0))
        if not n:
            return bytes(out)


def _read_leb128(data, at):
    n = shift = 0
    while True:
        byte = data[at]
        at += 1
        n |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            return n, at


def _import_fields(wasm: bytes):
    """{field name: (offset, length)} of the program's imports, from its import section."""
    at, fields = 8, {}
    while at < len(wasm):
        section, at = wasm[at], at + 1
        size, at = _read_leb128(wasm, at)
        if section != 2:
            at += size
            continue
        count, at = _read_leb128(wasm, at)
        for _ in range(count):
            length, at = _read_leb128(wasm, at)
            at += length  # the module's name
            length, at = _read_leb128(wasm, at)
            fields[wasm[at:at + length].decode()] = (at, length)
            at += length
            kind, at = wasm[at], at + 1
            if kind == 0:  # a function: its type
                _, at = _read_leb128(wasm, at)
            elif kind in (1, 2):  # a table (its element type first) or a memory: limits
                at += kind == 1
                flags, at = wasm[at], at + 1
                _, at = _read_leb128(wasm, at)
                if flags & 1:
                    _, at = _read_leb128(wasm, at)
            else:  # a global: type and mutability
                at += 2
        return fields
    return fields


def _rename_import(js: str, wasm: bytes, old: str, new: str):
    """The program and glue with one import renamed on both sides. A program built for size
    has its imports' names shortened; the glue maps each short name to its function."""
    if wasm.count(old.encode()):
        assert js.count(old) >= 2, "the import to rename is not in the glue"
        return js.replace(old, new), wasm.replace(old.encode(), new.encode())
    found = re.search(r'"?([A-Za-z0-9_$]+)"?:_' + re.escape(old) + r"\b", js)
    assert found, "the import to rename is not in the program"
    short, fields = found.group(1), _import_fields(wasm)
    assert short in fields, f"the program imports no {short!r}"
    at, length = fields[short]
    renamed = next(n for n in ("Q" * length, "Z" * length, "_" * length) if n not in fields and n != short)
    js = js[:found.start(1)] + renamed + js[found.end(1):]
    return js, wasm[:at] + renamed.encode() + wasm[at + length:]


def _program(folder: Path, tag: str, rename=None):
    folder.mkdir()
    js = (PROGRAM / "mindgrid.js").read_text()
    wasm = (PROGRAM / "mindgrid.wasm").read_bytes()
    if rename:
        js, wasm = _rename_import(js, wasm, *rename)
    name = b"mindgrid-build"
    body = bytes([len(name)]) + name + tag.encode()
    (folder / "mindgrid.js").write_text(js + f"\n// build {tag}\n")
    (folder / "mindgrid.wasm").write_bytes(wasm + b"\x00" + _leb128(len(body)) + body)  # a custom section
    if (PROGRAM / "sounds").is_dir():
        (folder / "sounds").symlink_to(PROGRAM / "sounds")


class Builds:
    """Folders A, B and C in a temporary folder, and their build lists."""

    def __init__(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="mindgrid-versions-"))
        self.folders = {"A": self.tmp / "A"}
        shutil.copytree(browser.SITE, self.folders["A"], symlinks=True)
        before = "A"
        for tag, rename in (("B", None), ("C", RENAMED_IMPORT)):
            program, page, out = self.tmp / f"program-{tag}", self.tmp / f"page-{tag}", self.tmp / tag
            _program(program, tag, rename)
            shutil.copytree(ROOT / "web" / "page", page)
            with open(page / "main.js", "a") as f:
                f.write(f"\n// build {tag}\n")
            shutil.copytree(self.folders[before], out, symlinks=True)
            subprocess.run([sys.executable, str(ROOT / "web" / "make_site.py"), "--program", str(program),
                            "--out", str(out), "--page", str(page)], check=True, stdout=subprocess.DEVNULL)
            self.folders[tag] = out
            before = tag
        self.lists = {tag: json.loads((f / "build.json").read_text()) for tag, f in self.folders.items()}
        ids = [self.lists[t]["build"] for t in "ABC"]
        assert len(set(ids)) == 3, f"the three builds share a name: {ids}"

    def id(self, tag):
        return self.lists[tag]["build"]

    def tag_of(self, build_id):
        return next((t for t, lst in self.lists.items() if lst["build"] == build_id), None)

    def remove(self):
        shutil.rmtree(self.tmp, ignore_errors=True)


class Deploys:
    """Which build the server answers from, and the deploy a request sets off."""

    def __init__(self, builds: Builds):
        self.builds = builds
        self.live = "A"
        self.trigger = None  # (path pattern, build, seconds the answer waits)
        self.answered = []  # (path, build)
        self.lock = threading.Lock()

    def deploy(self, tag):
        with self.lock:
            self.live, self.trigger = tag, None

    def deploy_on(self, pattern, tag, delay):
        with self.lock:
            self.trigger = (re.compile(pattern), tag, delay)

    def folder_for(self, path):
        bare = path.split("?", 1)[0]
        wait = 0
        with self.lock:
            if self.trigger and self.trigger[0].search(bare):
                _, self.live, wait = self.trigger
                self.trigger = None
        time.sleep(wait)
        with self.lock:
            self.answered.append((bare, self.live))
            return self.builds.folders[self.live]


class DeployServer:
    """web/serve.py's answers, from the live build."""

    def __init__(self, builds: Builds):
        self.deploys = Deploys(builds)
        deploys = self.deploys

        class Handler(serve.Handler):
            def send_head(self):
                self.directory = str(deploys.folder_for(self.path))
                return super().send_head()

        self.port = browser.free_port()
        first = str(builds.folders["A"])
        self.httpd = ThreadingHTTPServer(("127.0.0.1", self.port), lambda *a, **k: Handler(*a, directory=first, **k))
        self.httpd.daemon_threads = True
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def url(self, query="seed=1&now=2026-03-02T10:00:00"):
        return f"http://127.0.0.1:{self.port}/?{query}"

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


# --- what the page runs and what the worker keeps -------------------------------------------
def loaded_files(g):
    """The site paths the page has loaded (from the network or the worker), once its start
    is over: the episodes' pack comes after the first frame."""
    g.driver.set_script_timeout(30)
    return g.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "const list = () => done(performance.getEntriesByType('resource')"
        "  .map((e) => new URL(e.name)).filter((u) => u.host === location.host).map((u) => u.pathname.slice(1)));"
        "Promise.resolve(window.mindgrid && window.mindgrid.ready).then(list, list);")


def mixing(g, builds: Builds, tag):
    """What is wrong with the page as a run of build `tag`: its name, a file of its page
    code, program or content from another build or missing."""
    faults = []
    running = g.js("return window.MG && MG.build")
    if running != builds.id(tag):
        faults.append(f"the page is build {builds.tag_of(running) or running}, not {tag}")
    listed = builds.lists[tag]["files"]
    loaded = {f for f in loaded_files(g) if HASHED.search(f)}
    faults += [f"{f} is not build {tag}'s" for f in sorted(loaded - set(listed))]
    wanted = {f for f in listed if PAGE_AND_PROGRAM.match(f)}
    faults += [f"{f} was not loaded" for f in sorted(wanted - loaded)]
    return faults


CACHED = """
const done = arguments[arguments.length - 1];
(async () => {
  const out = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    const files = {};
    for (const request of await cache.keys()) {
      const body = await (await cache.match(request)).arrayBuffer();
      const d = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
      files[new URL(request.url).pathname.slice(1)] = Array.from(d, (b) => b.toString(16).padStart(2, '0')).join('');
    }
    out[name] = files;
  }
  return out;
})().then(done, (e) => done({ error: String(e) }));
"""


def cached_builds(g):
    """{build tag or cache name: {path: SHA-256 of the cached bytes}} for each build cache."""
    g.driver.set_script_timeout(60)
    caches = g.driver.execute_async_script(CACHED)
    assert "error" not in caches, caches
    return {name[len("mindgrid-build-"):]: files for name, files in caches.items() if name.startswith("mindgrid-build-")}


def cache_faults(g, builds: Builds, tags):
    """What is wrong with the worker's caches if they should hold builds `tags`, whole and
    each file with its listed bytes."""
    found = cached_builds(g)
    faults = []
    wanted = {builds.id(t) for t in tags}
    if set(found) != wanted:
        names = sorted(builds.tag_of(b) or b for b in found)
        faults.append(f"caches hold builds {names}, not {sorted(tags)}")
    for build_id, files in found.items():
        tag = builds.tag_of(build_id)
        if not tag:
            continue
        every = {**builds.lists[tag]["files"], **builds.lists[tag]["later"]}
        faults += [f"{tag}: {f} has other bytes than listed" for f, h in sorted(files.items()) if every.get(f) != h]
        faults += [f"{tag}: {f} is missing" for f in sorted(set(builds.lists[tag]["files"]) - set(files))]
    return faults


def wait_for_worker(g, seconds=60):
    """Waits until the page's registration has an active worker and none installing."""
    g.driver.set_script_timeout(seconds + 5)
    return g.driver.execute_async_script(
        "const done = arguments[arguments.length - 1]; const t0 = Date.now();"
        "(async function poll() {"
        "  const reg = await navigator.serviceWorker.getRegistration();"
        "  if (reg && reg.active && reg.active.state === 'activated' && !reg.installing) return done(true);"
        "  if (Date.now() - t0 > arguments[0]) return done(false);"
        "  setTimeout(poll, 100);"
        "})();", seconds * 1000)


def waiting_worker(g, seconds=60):
    """Waits until a new worker waits behind the active one."""
    g.driver.set_script_timeout(seconds + 5)
    return g.driver.execute_async_script(
        "const done = arguments[arguments.length - 1]; const t0 = Date.now();"
        "(async function poll() {"
        "  const reg = await navigator.serviceWorker.getRegistration();"
        "  if (reg && reg.waiting && reg.active) return done(true);"
        "  if (Date.now() - t0 > arguments[0]) return done(false);"
        "  setTimeout(poll, 100);"
        "})();", seconds * 1000)


def version_notice(g):
    """The new-version notice as shown: [text, button text or None], or None."""
    return g.js("const b = document.getElementById('version');"
                "if (!b || b.hidden) return null;"
                "const ok = b.querySelector('button');"
                "return [b.querySelector('.text').textContent, ok.hidden ? null : ok.textContent];")


def press_ok(g):
    r = g.js("return document.querySelector('#version button').getBoundingClientRect().toJSON()")
    g.touch(r["x"] + r["width"] / 2, r["y"] + r["height"] / 2)


class LoadDeploys:
    """Deploys over a first visit, for a browser's test case: self.open() opens the game on
    a fresh profile at self.server, self.builds are the builds, self.game the browser."""

    def assertRuns(self, g, tag):
        self.assertTrue(g.ready(), f"no first frame: {g.console()}")
        self.assertEqual(mixing(g, self.builds, tag), [])
        errors = [line for line in g.console() if "LinkError" in line or "cannot start" in line]
        self.assertEqual(errors, [])

    def assertKeeps(self, g, *tags):
        self.assertEqual(cache_faults(g, self.builds, tags), [])

    def test_a_deploy_while_the_page_loads(self):
        """The program's answer comes after a deploy of B (compatible) or C (not): the page
        still runs A whole, its worker keeps the build the server now has, and the OK the
        player is offered back home starts that one."""
        for tag in ("B", "C"):
            with self.subTest(deploy=tag):
                self.server.deploys.deploy("A")
                self.server.deploys.deploy_on(r"^/mindgrid\.[0-9a-f]{16}\.wasm$", tag, 1.5)
                g = self.open()
                self.assertRuns(g, "A")
                self.assertIn(tag, {b for _, b in self.server.deploys.answered}, "the deploy did not happen")
                self.assertTrue(wait_for_worker(g), "no worker")
                self.assertKeeps(g, tag)
                self.assertTrue(g.wait_for(lambda: version_notice(g), 10), "no new-version notice")
                # The first launch's language picker is open: a notice, no OK.
                self.assertEqual(version_notice(g), [flows.string("txtNewVersion", "EN"), None])
                flows.first_launch_german(g)
                ok = [flows.string("txtNewVersion", "DE"), flows.string("txtOk", "DE")]
                self.assertTrue(g.wait_for(lambda: version_notice(g) == ok, 10), version_notice(g))
                press_ok(g)
                self.assertTrue(g.wait_for(lambda: g.js("return window.MG && MG.build") == self.builds.id(tag), 15),
                                f"OK did not start {tag}")
                self.assertRuns(g, tag)
                self.assertEqual(g.state()["lang"], "DE")
                self.assertKeeps(g, tag)
                g.close()
                self.game = None

    def test_a_deploy_while_the_first_visit_installs(self):
        """The worker of A gets C's page while it installs: A is not kept at all, C is, and
        the page plays on as A."""
        self.server.deploys.deploy_on(r"^/index\.html$", "C", 0.3)  # only the worker asks so
        g = self.open()
        self.assertTrue(wait_for_worker(g), "no worker")
        self.assertIn(("/index.html", "C"), self.server.deploys.answered)
        self.assertKeeps(g, "C")
        self.assertRuns(g, "A")
        flows.first_launch_german(g)
        g.driver.refresh()
        self.assertRuns(g, "C")
        self.assertEqual(g.state()["lang"], "DE")
