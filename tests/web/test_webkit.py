"""The web build in WebKit (the engine of the iPhone's browser), WebKitGTK in a window under
Xvfb. WebKitGTK has no touch emulation: pointer events from a mouse stand in for the finger."""
import time
import unittest

import browser
import flows
from browser import Server, WebKit, Xvfb

REASON = browser.missing_webkit()


@unittest.skipIf(REASON, REASON or "")
class WebKitWindow(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server().start()
        cls.xvfb = Xvfb().start()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.xvfb.stop()

    def test_first_launch_board_word_and_reload(self):
        g = WebKit(self.xvfb.display).open(self.server.url("seed=1&now=2026-03-02T10:00:00&sw=off"))
        try:
            self.assertTrue(g.ready(), "no first frame")
            flows.play_and_reload(self, g)
        finally:
            g.close()

    def test_frames_drawn_by_areas_equal_whole_frames(self):
        g = WebKit(self.xvfb.display).open(self.server.url("seed=1&now=2026-03-02T10:00:00&sw=off&redraw=compare"))
        try:
            self.assertTrue(g.ready(), "no first frame")
            g.js(flows.REDRAW_CHECK)  # WebKit's driver cannot add it before the page runs
            check = flows.compared_redraw_session(g)
            print(f"\nredraw check: {check['frames']} frames, {check['areaFrames']} by areas, "
                  f"largest channel difference {check['maxDifference']}")
            self.assertGreater(check["areaFrames"], check["frames"] / 2, check)
            self.assertLess(check["areaPixels"] / check["canvasPixels"], 0.5, check)
        finally:
            g.close()


if __name__ == "__main__":
    unittest.main()
