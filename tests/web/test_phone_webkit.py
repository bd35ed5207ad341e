"""The web build as a phone in WebKit (the engine of the iPhone's browser): WebKitGTK in a
window under Xvfb, resized in place of a turned phone. Pointer events from a mouse stand
in for the finger."""
import time
import unittest

import browser
import flows
import phone
from browser import Server, WebKit, Xvfb

REASON = browser.missing_webkit()
CONTROL_PAGE = f"file://{browser.ROOT}/tests/web/control.html"


@unittest.skipIf(REASON, REASON or "")
class PhoneWebKit(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server().start()
        cls.xvfb = Xvfb().start()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.xvfb.stop()

    def setUp(self):
        self.game = None

    def tearDown(self):
        if self.game:
            self.game.close()

    def viewport(self, g):
        return g.js("return [window.innerWidth, window.innerHeight]")

    def test_back_from_a_fresh_load_asks_to_quit(self):
        g = WebKit(self.xvfb.display).open(CONTROL_PAGE)  # the page the player came from
        self.game = g
        g.driver.get(self.server.url("seed=1&now=2026-03-02T10:00:00&sw=off"))
        self.assertTrue(g.ready(), "no first frame")
        flows.first_launch_german(g)
        flows.saved(g)
        g.driver.refresh()  # a fresh load: no touch yet on this page
        self.assertTrue(g.ready())
        self.assertTrue(g.wait_for(lambda: g.state()["stack"] == ["HomeScreen"], 5), g.state())
        g.tap("HomeScreen", "btnPlay")
        self.assertTrue(g.wait_for(lambda: g.is_open("GameScreen"), 5), g.state())
        g.driver.back()
        self.assertTrue(g.wait_for(lambda: not g.is_open("GameScreen"), 5), g.state())
        self.assertIn("127.0.0.1", g.driver.current_url, "back left the game")
        g.driver.back()
        self.assertTrue(g.wait_for(lambda: g.is_open("QuitGame"), 5), g.state())
        self.assertIn("127.0.0.1", g.driver.current_url, "back left the game without asking")
        time.sleep(1)  # the question opens fully before it takes touches
        g.tap("QuitGame", "btnYes")
        self.assertTrue(g.wait_for(lambda: g.driver.current_url == CONTROL_PAGE, 5), g.driver.current_url)

    def test_resized_without_a_reload_keeps_everything_on_screen(self):
        g = WebKit(self.xvfb.display).open(None)
        self.game = g
        g.driver.set_window_rect(0, 0, 915, 412)
        g.driver.get(self.server.url("seed=1&now=2026-03-02T10:00:00&sw=off"))
        self.assertTrue(g.ready(), "no first frame")
        # A desktop window on its side: the portrait layout, no card (a mouse is no phone).
        self.assertTrue(g.js("return document.getElementById('turn').hidden"))
        g.js("window.notReloaded = true")
        for width, height, _ in phone.SIZES[:3]:
            g.driver.set_window_rect(0, 0, width, height)
            self.assertTrue(g.wait_for(lambda: g.js(
                "const c = document.getElementById('canvas').getBoundingClientRect();"
                "return c.width === window.innerWidth && c.height === window.innerHeight;"), 5))
            time.sleep(0.3)
            w, h = self.viewport(g)
            self.assertEqual(phone.inside(g, [("SelectLanguage", "btn-Deutsch"), ("SelectLanguage", "btnClose")], w, h),
                             [], (w, h))
        flows.first_launch_german(g)
        w, h = self.viewport(g)
        self.assertEqual(phone.inside(g, phone.HOME, w, h), [])
        self.assertTrue(g.js("return window.notReloaded === true"), "the page was reloaded")

    def test_install_keeps_the_build_whole(self):
        g = WebKit(self.xvfb.display).open(self.server.url("seed=1&now=2026-03-02T10:00:00"))
        self.game = g
        self.assertTrue(g.ready(), "no first frame")
        self.assertTrue(phone.controlled(g), "no service worker answers for the page")
        listing, held = phone.kept_files(g)
        self.assertEqual(sorted(set(listing["files"]) - held), [], "files missing after install")


if __name__ == "__main__":
    unittest.main()
