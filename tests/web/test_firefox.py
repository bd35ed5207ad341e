"""The web build in Firefox (Debian's firefox-esr, headless, driven by puppeteer-core over
WebDriver BiDi): the first launch, a board, a word, a reload, and two tabs of one profile."""
import shutil
import tempfile
import unittest

import flows
import saves_flows
from browser import Server
from firefox_driver import Firefox, missing_firefox

REASON = missing_firefox()


@unittest.skipIf(REASON, REASON or "")
class FirefoxWindow(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server().start()
        cls.url = cls.server.url(saves_flows.URL_QUERY)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="mindgrid-firefox-")
        self.game = Firefox(self.profile).open(self.url)
        if not self.game.ready(60):
            self.fail(f"no first frame: {self.game.console()}")

    def tearDown(self):
        self.game.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def test_first_launch_board_word_and_reload(self):
        g = self.game
        flows.play_and_reload(self, g)

    def test_two_tabs_buying_and_winning_in_turn_keep_every_coin_hint_and_win(self):
        g, _ = saves_flows.two_tabs_in_turn(self.game, self.url)
        self.assertEqual(saves_flows.totals(g), {"coins": 45, "spent": 100, "hints": 1, "squaresWon": 2, "ladder": 2})


if __name__ == "__main__":
    unittest.main()
