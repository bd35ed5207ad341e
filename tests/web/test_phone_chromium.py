"""The web build on phones in Chromium: phone emulation with real touch, turned between
portrait and landscape without a reload, at the sizes the game is laid out for, with
fingers' targets measured, the back key, the offline copy and the manifest."""
import base64
import json
import struct
import time
import unittest
import urllib.request
import zlib

import browser
import flows
import phone
from browser import Chromium, Server

REASON = browser.missing_browsers()


def emulate(g, width, height, ratio):
    """The phone turned or changed without a reload: the page hears a resize."""
    landscape = width > height
    g.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True,
        "screenOrientation": {"type": "landscapePrimary" if landscape else "portraitPrimary",
                              "angle": 90 if landscape else 0}})


def phone_at(width, height, ratio):
    """Chromium emulating a phone of that size from its first page on (an override from
    the DevTools protocol lasts only until the next navigation)."""
    held = browser.PHONE
    browser.PHONE = {"width": width, "height": height, "pixelRatio": ratio, "touch": True}
    try:
        return Chromium().open(None)
    finally:
        browser.PHONE = held


def laid_out(g, width, height):
    """Waits until the page's canvas has the screen's size and the game has drawn it."""
    return g.wait_for(lambda: g.js("const c = document.getElementById('canvas').getBoundingClientRect();"
                                   "return c.width === arguments[0] && c.height === arguments[1];", width, height), 5)


def screen_pixel(g, x, y):
    """The colour (r, g, b) a screenshot of the page shows at CSS pixel (x, y)."""
    shot = g.driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "clip": {"x": x, "y": y, "width": 1, "height": 1, "scale": 1}})
    png = base64.b64decode(shot["data"])
    at, idat, channels = 8, b"", 3
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        body = png[at + 8:at + 8 + length]
        if kind == b"IHDR":
            channels = {2: 3, 6: 4}[body[9]]
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    # Every row filter leaves the first pixel of the first row as it is.
    row = zlib.decompress(idat)
    return tuple(row[1:1 + channels][:3])


@unittest.skipIf(REASON, REASON or "")
class PhoneChromium(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server().start()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.game = None

    def tearDown(self):
        if self.game:
            self.game.close()

    def open(self, query="seed=1&now=2026-03-02T10:00:00&sw=off", server=None):
        self.game = Chromium().open((server or self.server).url(query))
        self.assertTrue(self.game.ready(), "no first frame")
        return self.game

    def test_turned_both_ways_without_a_reload_and_sideways_card(self):
        g = phone_at(*phone.LANDSCAPE)
        self.game = g
        g.driver.get(self.server.url("seed=1&now=2026-03-02T10:00:00&sw=off"))
        self.assertTrue(g.ready())
        self.assertTrue(g.js("return matchMedia('(pointer: coarse)').matches"), "the emulated phone has no touch")
        # A phone held sideways: the card, in the player's language, over a paused game.
        self.assertTrue(g.wait_for(lambda: g.js("return !document.getElementById('turn').hidden"), 3))
        self.assertIn("sideways", g.js("return window.mindgrid.paused"))
        self.assertEqual(g.js("return document.querySelector('#turn .text').textContent"),
                         flows.string("txtTurnPhone", "EN"))
        g.js("window.notReloaded = true")
        emulate(g, 412, 915, 2.625)
        self.assertTrue(laid_out(g, 412, 915))
        self.assertTrue(g.wait_for(lambda: g.js("return document.getElementById('turn').hidden"), 3))
        self.assertEqual(g.js("return window.mindgrid.paused"), [])
        flows.first_launch_german(g)
        self.assertEqual(phone.inside(g, phone.HOME, 412, 915), [])
        # Sideways again and upright on a board: every part inside the screen each time.
        g.tap("HomeScreen", "btnRemember")
        self.assertTrue(g.wait_for(lambda: g.is_open("RememberScreen"), 3))
        g.tap("RememberScreen", "btnGame-Squares")
        self.assertTrue(g.wait_for(lambda: g.is_open("GameManagerScreen"), 3))
        flows.dismiss_card(g)
        for width, height, ratio in [phone.LANDSCAPE, (360, 640, 3), phone.LANDSCAPE, (390, 844, 3)]:
            emulate(g, width, height, ratio)
            self.assertTrue(laid_out(g, width, height), (width, height))
            sideways = width > height
            self.assertTrue(g.wait_for(lambda: g.js("return document.getElementById('turn').hidden") != sideways, 3))
            if not sideways:
                time.sleep(0.3)  # the canvas's size is there; the next frame has the layout
                self.assertEqual(phone.inside(g, phone.BOARD, width, height), [], (width, height))
        self.assertTrue(g.js("return window.notReloaded === true"), "the page was reloaded")

    def test_every_size_uses_the_whole_screen_and_is_shot(self):
        g = self.open()
        flows.first_launch_german(g)
        for width, height, ratio in phone.SIZES:
            with self.subTest(size=(width, height)):
                emulate(g, width, height, ratio)
                self.assertTrue(laid_out(g, width, height))
                time.sleep(0.3)
                self.assertEqual(phone.inside(g, phone.HOME, width, height), [])
                # The home screen's backdrop covers the screen edge to edge.
                back = g.run("rect HomeScreen Background")
                self.assertAlmostEqual(back["w"], width, delta=1)
                self.assertAlmostEqual(back["h"], height, delta=1)
                shot = g.run("shot x")["shot"]
                if phone.SHOTS:
                    phone.save_shot(shot, f"web-phone-{width}x{height}.png")
        # A tablet on its side and a window of any shape: the portrait layout, no card.
        emulate(g, 1180, 820, 2)
        self.assertTrue(laid_out(g, 1180, 820))
        self.assertTrue(g.js("return document.getElementById('turn').hidden"), "a tablet on its side got the card")
        self.assertEqual(phone.inside(g, phone.HOME, 1180, 820), [])
        # A phone on its side: the card, shot with the page around the game.
        emulate(g, *phone.LANDSCAPE)
        self.assertTrue(g.wait_for(lambda: not g.js("return document.getElementById('turn').hidden"), 3))
        self.assertEqual(g.js("return document.querySelector('#turn .text').textContent"),
                         flows.string("txtTurnPhone", "DE"))
        if phone.SHOTS:
            g.driver.save_screenshot(str(browser.ROOT / "docs" / "web-phone-915x412.png"))

    def test_fingers_reach_every_button_on_the_narrowest_phone(self):
        g = phone_at(360, 640, 3)
        self.game = g
        g.driver.get(self.server.url("seed=1&now=2026-03-02T10:00:00&sw=off"))
        self.assertTrue(g.ready())
        self.assertTrue(laid_out(g, 360, 640))
        small = []
        for window, names in phone.TARGETS.items():
            for name in names:
                w, h = phone.reach(g, window, name)
                if w < 44 - 0.05 or h < 44 - 0.05:
                    small.append(f"{window} {name}: {w}x{h}")
        self.assertEqual(small, [], "targets under 44 CSS px")

    def test_wrong_answer_buzzes_and_the_switch_stops_it(self):
        g = self.open()
        flows.first_launch_german(g)
        g.js("navigator.vibrate = (ms) => { (window.buzzed = window.buzzed || []).push(ms); return true; }")
        g.run("call AudioController PlayWrongAnswerSound")
        self.assertTrue(g.wait_for(lambda: g.js("return window.buzzed || []") == [40], 2), g.js("return window.buzzed"))
        g.tap("HomeScreen", "btnSettings")
        self.assertTrue(g.wait_for(lambda: g.is_open("Settings"), 3))
        time.sleep(0.5)
        g.tap("Settings", "btnVibration")
        self.assertTrue(g.wait_for(lambda: g.state()["store"].get("isVibrationEnabled") == 1, 3), g.state()["store"])
        g.run("call AudioController PlayWrongAnswerSound")
        g.run("frames 2")
        self.assertEqual(g.js("return window.buzzed"), [40])

    def test_a_held_finger_shows_its_button_pressed_before_it_lifts(self):
        g = self.open()
        flows.first_launch_german(g)
        g.settle()
        r = g.run("rect HomeScreen btnPlay")
        x, y = r["x"] + r["w"] * 0.08, r["y"] + r["h"] / 2  # the face, off its caption
        rest = screen_pixel(g, x, y)
        finger = [{"x": r["x"] + r["w"] / 2, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        g.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": finger})
        try:
            self.assertTrue(g.wait_for(lambda: screen_pixel(g, x, y) != rest, 2), "the held button looks the same")
            pressed = screen_pixel(g, x, y)
            self.assertTrue(all(p <= q for p, q in zip(pressed, rest)) and sum(pressed) < sum(rest), (pressed, rest))
            self.assertEqual(g.state()["stack"], ["HomeScreen"], "the button acted before the finger lifted")
        finally:
            g.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self.assertTrue(g.wait_for(lambda: g.is_open("GameScreen"), 5), g.state())

    def test_install_keeps_the_build_whole_and_offline_never_shows_a_blank(self):
        server = Server().start()
        try:
            g = self.open("seed=1&now=2026-03-02T10:00:00", server)
            self.assertTrue(phone.controlled(g), "no service worker answers for the page")
            listing, held = phone.kept_files(g)
            self.assertEqual(sorted(set(listing["files"]) - held), [], "files missing after install")
            flows.first_launch_german(g)
            # The second episode opened online: its pictures are kept, all of them.
            g.run("store-int currentEpisode_DE 2")
            g.run("store-int currentLevel_DE 1")
            flows.saved(g)
            g.driver.refresh()
            self.assertTrue(g.ready())
            g.tap("HomeScreen", "btnPlay")
            self.assertTrue(g.wait_for(lambda: g.is_open("GameScreen"), 5), g.state())
            episode2 = phone.episode_pictures(2)
            self.assertTrue(g.wait_for(lambda: episode2 <= phone.kept_files(g)[1], 20),
                            sorted(episode2 - phone.kept_files(g)[1])[:5])
            server.stop()
            # Offline: the page, a file the copy lacks, the second episode, the third.
            g.driver.refresh()
            self.assertTrue(g.ready(), "the game does not start offline")
            self.assertEqual(flows.failed_pictures(g), [])
            g.tap("HomeScreen", "btnPlay")
            self.assertTrue(g.wait_for(lambda: g.is_open("GameScreen"), 5), g.state())
            g.run("wait 1")
            self.assertEqual(flows.failed_pictures(g), [], "a kept episode's picture failed offline")
            self.assertEqual(g.js("return window.mindgrid.page.canvas.connectNotes"), 0)
            missing = g.js("return fetch('no-such-file.html').then((r) => r.text().then((t) => [r.status, t]))")
            self.assertEqual(missing[0], 503)
            self.assertIn(flows.string("txtConnectForEpisode", "DE"), missing[1])
            g.run("store-int currentEpisode_DE 3")
            g.run("restart")
            self.assertTrue(g.ready())
            g.tap("HomeScreen", "btnPlay")
            self.assertTrue(g.wait_for(lambda: g.is_open("GameScreen"), 5), g.state())
            self.assertTrue(g.wait_for(lambda: g.js("return window.mindgrid.page.canvas.connectNotes") > 0, 5),
                            "no note where the third episode's pictures would be")
            self.assertNotEqual(flows.failed_pictures(g), [])
        finally:
            server.stop()

    def test_manifest_has_opaque_maskable_icons_and_installs(self):
        g = self.open("seed=1&now=2026-03-02T10:00:00")
        base = self.server.url("").split("?")[0]
        manifest = json.loads(urllib.request.urlopen(base + "manifest.webmanifest").read())
        for key in ("id", "name", "short_name", "start_url", "display", "categories", "screenshots"):
            self.assertTrue(manifest.get(key), key)
        purposes = {icon["purpose"] for icon in manifest["icons"]}
        self.assertTrue({"any", "maskable"} <= purposes, manifest["icons"])
        for icon in manifest["icons"]:
            if icon["type"] == "image/png":
                self.assertTrue(phone.opaque(base + icon["src"]), f"{icon['src']} has see-through pixels")
        self.assertTrue(phone.opaque(base + "icon-192.png"), "the home-screen icon of iPhones")
        self.assertTrue(phone.controlled(g))
        errors = g.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        self.assertEqual(errors.get("installabilityErrors"), [], errors)
        parsed = g.driver.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(parsed.get("errors"), [], parsed.get("errors"))


if __name__ == "__main__":
    unittest.main()
