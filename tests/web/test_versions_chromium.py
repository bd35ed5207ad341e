"""Deploys while the page loads, while its worker installs and while a game is open, in
headless Chromium: a page runs one build only, the worker keeps one build whole and
checked, and a new build starts between loads or at the player's OK at home."""
import shutil
import tempfile
import time
import unittest
import urllib.request

import browser
import flows
import test_versions_site as site
from browser import Chromium

REASON = browser.missing_browsers() or (None if (browser.SITE / "build.json").exists() else "the web build is missing")
BUILDS = None


def setUpModule():
    global BUILDS
    if not REASON:
        BUILDS = site.Builds()


def tearDownModule():
    if BUILDS:
        BUILDS.remove()


@unittest.skipIf(REASON, REASON or "")
class Deploys(site.LoadDeploys, unittest.TestCase):
    builds = property(lambda self: BUILDS)

    def setUp(self):
        self.server = site.DeployServer(BUILDS)
        self.profile = tempfile.mkdtemp(prefix="mindgrid-versions-")
        self.game = None

    def tearDown(self):
        if self.game:
            self.game.close()
        self.server.stop()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, query="seed=1&now=2026-03-02T10:00:00"):
        shutil.rmtree(self.profile, ignore_errors=True)  # a first visit
        self.game = Chromium(self.profile).open(self.server.url(query))
        self.assertTrue(self.game.ready(), f"no first frame: {self.game.console()}")
        return self.game

    def restart(self, g):
        """The game's tab closed and the game opened again in a new one."""
        old = g.driver.current_window_handle
        g.driver.switch_to.new_window("tab")
        fresh = g.driver.current_window_handle
        g.driver.switch_to.window(old)
        g.driver.close()
        g.driver.switch_to.window(fresh)
        time.sleep(1)  # the browser lets the waiting worker take over once no page runs the old
        g.driver.get(self.server.url())

    def test_a_new_build_waits_for_the_next_start_or_the_players_ok_at_home(self):
        g = self.open()
        flows.first_launch_german(g)
        flows.saved(g)
        self.assertTrue(site.wait_for_worker(g), "no worker")
        self.assertTrue(g.wait_for(lambda: g.js("return !!navigator.serviceWorker.controller"), 10),
                        "the started first-visit page is not taken by its worker")
        coins = g.state()["coins"]
        # C while A plays: A goes on, C waits, both kept.
        self.server.deploys.deploy("C")
        g.js("navigator.serviceWorker.getRegistration().then((r) => r.update())")
        self.assertTrue(site.waiting_worker(g), "C does not wait")
        self.assertRuns(g, "A")
        self.assertKeeps(g, "A", "C")
        g.driver.refresh()  # a reload is the same load as far as the worker goes: still A
        self.assertRuns(g, "A")
        self.assertKeeps(g, "A", "C")
        # At home: the notice in the player's language, with OK.
        ok = [flows.string("txtNewVersion", "DE"), flows.string("txtOk", "DE")]
        self.assertTrue(g.wait_for(lambda: site.version_notice(g) == ok, 10), site.version_notice(g))
        # The next start runs C, and A's cache goes with its last page.
        self.restart(g)
        self.assertRuns(g, "C")
        self.assertTrue(g.wait_for(lambda: site.cache_faults(g, BUILDS, ["C"]) == [], 10),
                        site.cache_faults(g, BUILDS, ["C"]))
        self.assertEqual((g.state()["lang"], g.state()["coins"]), ("DE", coins))
        # B goes on the server while C plays: the player's OK at home starts it at once.
        self.server.deploys.deploy("B")
        g.js("navigator.serviceWorker.getRegistration().then((r) => r.update())")
        self.assertTrue(site.waiting_worker(g), "B does not wait")
        self.assertTrue(g.wait_for(lambda: site.version_notice(g) == ok, 10), site.version_notice(g))
        site.press_ok(g)
        self.assertTrue(g.wait_for(lambda: g.js("return window.MG && MG.build") == BUILDS.id("B"), 15),
                        "OK did not start B")
        self.assertRuns(g, "B")
        self.assertTrue(g.wait_for(lambda: site.cache_faults(g, BUILDS, ["B"]) == [], 10),
                        site.cache_faults(g, BUILDS, ["B"]))
        self.assertEqual((g.state()["lang"], g.state()["coins"]), ("DE", coins))


class ServerAnswers(unittest.TestCase):
    """web/serve.py: an ETag on every answer, a year unasked for a hashed name, the rest
    checked again."""

    @classmethod
    def setUpClass(cls):
        if not (browser.SITE / "build.json").exists():
            raise unittest.SkipTest("the web build is missing")
        cls.server = browser.Server().start()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def get(self, path, **headers):
        request = urllib.request.Request(f"http://127.0.0.1:{self.server.port}/{path}", headers=headers)
        try:
            with urllib.request.urlopen(request) as r:
                return r.status, r.headers
        except urllib.error.HTTPError as e:
            return e.code, e.headers

    def test_caching_headers(self):
        import json
        listing = json.loads((browser.SITE / "build.json").read_text())
        wasm = next(f for f in listing["files"] if f.endswith(".wasm"))
        immutable = "public, max-age=31536000, immutable"
        for path, encoding, control in (("", "identity", "no-cache"), ("index.html", "gzip", "no-cache"),
                                        ("sw.js", "gzip", "no-cache"), (wasm, "gzip", immutable),
                                        (wasm, "br", immutable), ("sw.js", "br", "no-cache"),
                                        (wasm, "identity", immutable), ("assets/Pictures/Flags/DE.png", "gzip", "no-cache")):
            with self.subTest(path=path, encoding=encoding):
                status, headers = self.get(path, **{"Accept-Encoding": encoding})
                self.assertEqual((status, headers["Cache-Control"]), (200, control))
                tag = headers["ETag"]
                self.assertRegex(tag, r'^"[0-9a-f]+(-gz|-br)?"$')
                status, again = self.get(path, **{"Accept-Encoding": encoding, "If-None-Match": tag})
                self.assertEqual((status, again["ETag"], again["Cache-Control"]), (304, tag, control))
        # The plain and the compressed answers are told apart.
        plain, packed, br = (self.get(wasm, **{"Accept-Encoding": e})[1]["ETag"] for e in ("identity", "gzip", "br"))
        self.assertEqual(len({plain, packed, br}), 3)
        self.assertEqual(self.get(wasm, **{"Accept-Encoding": "gzip", "If-None-Match": plain})[0], 200)
        self.assertEqual(self.get("no-such-file.js")[0], 404)

    def test_the_built_site_is_sent_as_brotli_and_decodes_to_its_files(self):
        import brotli
        import json
        listing = json.loads((browser.SITE / "build.json").read_text())
        compressible = [f for f in listing["files"] if f.endswith((".wasm", ".js", ".json", ".ttf"))]
        self.assertTrue(any(f.endswith(".wasm") for f in compressible) and any(f.endswith(".ttf") for f in compressible))
        for path in [*compressible, "index.html", "sw.js"]:
            with self.subTest(path=path):
                request = urllib.request.Request(f"http://127.0.0.1:{self.server.port}/{path}",
                                                 headers={"Accept-Encoding": "gzip, deflate, br"})
                with urllib.request.urlopen(request) as r:
                    body = r.read()
                    self.assertEqual((r.headers["Content-Encoding"], r.headers["Vary"]), ("br", "Accept-Encoding"))
                    self.assertEqual(int(r.headers["Content-Length"]), len(body))
                self.assertEqual(brotli.decompress(body), (browser.SITE / path).read_bytes())


if __name__ == "__main__":
    unittest.main()
