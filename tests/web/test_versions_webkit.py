"""Deploys over a first visit in WebKit (WebKitGTK under Xvfb): the page runs one build
only and its service worker keeps one build, whole and checked."""
import unittest

import browser
import test_versions_site as site
from browser import WebKit, Xvfb

REASON = browser.missing_webkit() or (None if (browser.SITE / "build.json").exists() else "the web build is missing")
BUILDS = None
XVFB = None


def setUpModule():
    global BUILDS, XVFB
    if not REASON:
        BUILDS = site.Builds()
        XVFB = Xvfb().start()


def tearDownModule():
    if BUILDS:
        BUILDS.remove()
    if XVFB:
        XVFB.stop()


@unittest.skipIf(REASON, REASON or "")
class Deploys(site.LoadDeploys, unittest.TestCase):
    builds = property(lambda self: BUILDS)

    def setUp(self):
        self.server = site.DeployServer(BUILDS)
        self.game = None

    def tearDown(self):
        if self.game:
            self.game.close()
        self.server.stop()

    def open(self, query="seed=1&now=2026-03-02T10:00:00"):
        # Each session of WebKit's driver starts with no site data: a first visit.
        self.game = WebKit(XVFB.display).open(self.server.url(query))
        self.assertTrue(self.game.ready(), "no first frame")
        return self.game


if __name__ == "__main__":
    unittest.main()
