"""The save's hard cases in WebKitGTK: two tabs of one profile and records the game never
wrote."""
import unittest

import browser
import saves_flows
from browser import Server, WebKit, Xvfb

REASON = browser.missing_webkit()


@unittest.skipIf(REASON, REASON or "")
class WebKitSaves(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server().start()
        cls.xvfb = Xvfb().start()
        cls.url = cls.server.url(saves_flows.URL_QUERY)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.xvfb.stop()

    def setUp(self):
        self.game = WebKit(self.xvfb.display).open(self.url)
        self.assertTrue(self.game.ready(), "no first frame")

    def tearDown(self):
        self.game.close()

    def test_two_tabs_buying_and_winning_in_turn_keep_every_coin_hint_and_win(self):
        g, _ = saves_flows.two_tabs_in_turn(self.game, self.url)
        self.assertEqual(saves_flows.totals(g), {"coins": 45, "spent": 100, "hints": 1, "squaresWon": 2, "ladder": 2})

    def test_records_the_game_never_wrote_are_set_aside_and_it_plays(self):
        saves_flows.hard_records(self.game, 1_400_000)


if __name__ == "__main__":
    unittest.main()
