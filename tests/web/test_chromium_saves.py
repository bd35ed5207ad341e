"""The save's hard cases in headless Chromium: two tabs of one profile, records the game
never wrote, and a browser without Web Locks."""
import shutil
import tempfile
import unittest

import browser
import flows
import saves_flows
from browser import Chromium, Server

REASON = browser.missing_browsers()


@unittest.skipIf(REASON, REASON or "")
class ChromiumSaves(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server().start()
        cls.url = cls.server.url(saves_flows.URL_QUERY)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="mindgrid-chromium-")
        self.game = Chromium(self.profile).open(None)

    def tearDown(self):
        self.game.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def start(self):
        self.game.driver.get(self.url)
        if not self.game.ready():
            self.fail(f"no first frame: {self.game.console()}")  # the log is read once
        return self.game

    def test_two_tabs_buying_and_winning_in_turn_keep_every_coin_hint_and_win(self):
        g, _ = saves_flows.two_tabs_in_turn(self.start(), self.url)
        self.assertEqual(saves_flows.totals(g), {"coins": 45, "spent": 100, "hints": 1, "squaresWon": 2, "ladder": 2})

    def test_a_tab_that_does_not_let_go_has_the_game_taken_and_writes_no_more(self):
        g = self.start()
        flows.first_launch_german(g)
        flows.saved(g)
        g.js("window.mindgrid.page.tabs.channel.onmessage = null")  # as a tab the browser froze
        b = saves_flows.second_tab(g, self.url)
        self.assertTrue(b.wait_for(lambda: saves_flows.elsewhere(b), 20))
        saves_flows.play_here(b)
        self.assertTrue(any("did not let go" in line for line in b.console()), b.console())
        self.assertTrue(g.wait_for(lambda: g.js("return window.mindgrid.page.saves.stopped"), 3), "the first tab may write")
        self.assertEqual(saves_flows.elsewhere(g)[0], flows.string("txtPlaysInAnotherTab", "DE"))
        flows.buy_hint(b)
        flows.saved(b)
        b.driver.refresh()
        self.assertTrue(b.ready())
        self.assertEqual(saves_flows.totals(b)["coins"], 25)

    def test_records_the_game_never_wrote_are_set_aside_and_it_plays(self):
        saves_flows.hard_records(self.start(), 1_400_000)

    def test_without_web_locks_every_tab_plays_as_before(self):
        g = self.game
        g.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                 {"source": "Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });"})
        self.start()
        self.assertTrue(any("no Web Locks" in line for line in g.console()), g.console())
        flows.first_launch_german(g)
        b = saves_flows.second_tab(g, self.url)
        self.assertTrue(b.ready(), "the second tab did not start")
        self.assertIsNone(saves_flows.elsewhere(b))


if __name__ == "__main__":
    unittest.main()
