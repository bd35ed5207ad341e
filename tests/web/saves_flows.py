"""The save's hard cases in a browser, shared by the Chromium, WebKit and Firefox tests: two
tabs of one profile taking the game from each other, and records the game never wrote."""
import json
import time

import flows
from flows import expect

URL_QUERY = "seed=1&now=2026-03-02T10:00:00&sw=off"


class OnTab:
    """A Selenium driver whose every call goes to one tab of its browser (the tab is
    brought to the front first, as a player switching tabs does)."""

    def __init__(self, driver, handle):
        self._driver = driver
        self._handle = handle

    def __getattr__(self, name):
        attr = getattr(self._driver, name)
        if not callable(attr):
            self._front()
            return getattr(self._driver, name)

        def call(*args, **kwargs):
            self._front()
            return attr(*args, **kwargs)
        return call

    def _front(self):
        if self._driver.current_window_handle != self._handle:
            self._driver.switch_to.window(self._handle)


def second_tab(g, url):
    """A second tab of g's browser opened on url; g and the answer each keep to their own tab."""
    if hasattr(g, "new_tab"):
        return g.new_tab(url)
    driver = g.driver._driver if isinstance(g.driver, OnTab) else g.driver
    first = driver.current_window_handle
    g.driver = OnTab(driver, first)
    # WebKit's driver opens a tab behind the first that stays hidden when switched to (its
    # frames never come); a window of its own is shown.
    driver.switch_to.new_window("window" if g.kind == "webkit" else "tab")
    other = type(g).__new__(type(g))
    other.__dict__.update(g.__dict__)
    other.driver = OnTab(driver, driver.current_window_handle)
    other.driver.get(url)
    return other


def elsewhere(g):
    """The notice that the game is in another tab, as [text, button], or None."""
    return g.js("const b = document.getElementById('elsewhere');"
                "return b ? [b.querySelector('p').textContent, b.querySelector('button').textContent] : null")


def play_here(g, reloads=False):
    """The notice's Play here touched; waits until the game has drawn here (in a new page
    when the tab reloads to play)."""
    x, y = g.js("window.mindgridPageBefore = true;"
                "const r = document.querySelector('#elsewhere button').getBoundingClientRect();"
                "return [r.x + r.width / 2, r.y + r.height / 2]")
    g.touch(x, y)

    def reloaded():
        try:
            return not g.js("return !!window.mindgridPageBefore")
        except Exception:  # the page is between documents
            return False

    if reloads:
        expect(g.wait_for(reloaded, 10), "the tab did not reload to play")
    expect(g.ready(), "no game after Play here")


def totals(g):
    """Coins, coins spent, hints bought, Squares won and the Squares ladder, as the game
    holds them."""
    s = g.state()
    t = json.loads(s["store"].get("statsTotals", "{}"))
    kinds = t.get("kinds", {})
    hints = sum(k.get("hints", 0) for k in kinds.values()) + t.get("wordHints", 0)
    return {"coins": s["coins"], "spent": t.get("coinsSpent", 0), "hints": hints,
            "squaresWon": kinds.get("Squares", {}).get("won", 0), "ladder": s["store"].get("Squares", 0)}


def two_tabs_in_turn(g, url):
    """g: the game's first tab, drawn. The bonus claimed there; a second tab offers to take
    the game; the first buys a hint; the second takes over and wins a Squares level; the
    first takes it back and wins one too. Answers the first tab, reloaded, and the second."""
    flows.first_launch_german(g)
    flows.saved(g)
    b = second_tab(g, url)
    expect(b.wait_for(lambda: elsewhere(b), 20), "the second tab shows no notice")
    expect(elsewhere(b) == [flows.string("txtOpenInAnotherTab", "DE"), flows.string("txtPlayHere", "DE")],
           f"the second tab's notice: {elsewhere(b)}")
    expect(not b.js("return !!(window.mindgrid && window.mindgrid.module)"), "the second tab runs a game beside the first")
    flows.buy_hint(g)
    expect(g.state()["coins"] == 25, f"the hint cost other than 100: {g.state()['coins']}")
    flows.saved(g)
    # The second tab takes over: it reads what the first stored, and the first stops.
    play_here(b)
    expect(b.wait_for(lambda: b.state()["coins"] == 25, 3), f"the second tab did not read the purchase: {b.state()}")
    expect(g.wait_for(lambda: elsewhere(g), 5), "the first tab does not say the game plays elsewhere")
    expect(elsewhere(g) == [flows.string("txtPlaysInAnotherTab", "DE"), flows.string("txtPlayHere", "DE")],
           f"the first tab's notice: {elsewhere(g)}")
    expect("error" in g.run("state"), "the stopped tab still answers the driver")
    expect(g.js("return window.mindgrid.page.saves.stopped") is True, "the stopped tab may still write")
    flows.win_squares_level(b)
    flows.saved(b)
    # And the first takes it back: a reload that reads the save anew.
    play_here(g, reloads=True)
    expect(g.wait_for(lambda: g.state()["coins"] == 35, 3), f"the first tab did not read the win: {g.state()}")
    expect(b.wait_for(lambda: elsewhere(b), 5), "the second tab does not say the game plays elsewhere")
    flows.win_squares_level(g)
    flows.saved(g)
    g.driver.refresh()
    expect(g.ready(), "no game after the reload")
    return g, b


# Records the game never wrote, put in the save before a start.
HARD_RECORDS = """
    const done = arguments[arguments.length - 1];
    const r = indexedDB.open('mindgrid', 1);
    r.onsuccess = () => { const tx = r.result.transaction('save', 'readwrite');
      const s = tx.objectStore('save');
      s.put({ s: 'x'.repeat(2000000) }, 'statsHuge');
      s.put({ i: 999999 }, 'coinBalance\\u0000x');
      s.put({ i: 7 }, 'currentLevel_DE');  // a record of the game's, which stays
      tx.oncomplete = () => { r.result.close(); done(true); }; };"""

ASIDE = """
    const done = arguments[arguments.length - 1];
    const r = indexedDB.open('mindgrid', 1);
    r.onsuccess = () => { const tx = r.result.transaction(['save', 'aside']);
      const a = tx.objectStore('aside').getAll(), k = tx.objectStore('save').getAllKeys();
      tx.oncomplete = () => { r.result.close();
        done({ aside: a.result.map((x) => [x.key, x.value.s ? x.value.s.length : x.value.i]), keys: k.result }); }; };"""

# Opens the game with a query too long for any server's request line: the page is written
# into a same-origin document whose address is set first (the program sees it as its own).
# The window stays, so its console keeps the lines for the test (WebKit's driver has no log).
LONG_QUERY_START = """
    const [query, done] = arguments;
    window.mindgridConsole = [];
    for (const level of ['log', 'warn', 'error']) {
      const plain = console[level].bind(console);
      console[level] = (...a) => { window.mindgridConsole.push(a.map(String).join(' ')); plain(...a); };
    }
    fetch('/index.html').then((r) => r.text()).then((html) => {
      history.replaceState(null, '', '/?' + query);
      document.open(); document.write(html); document.close(); done(location.search.length);
    });"""


def hard_records(g, seed_digits):
    """g: the game, drawn, on a fresh profile. Records the game cannot read are put in its
    save, and it starts again with a ?seed= of seed_digits digits: it plays, the records
    are set aside with a console line naming each, the seed is left out with a line, and
    the game's own record stays."""
    flows.first_launch_german(g)
    flows.saved(g)
    coins = g.state()["coins"]
    g.driver.set_script_timeout(20)
    g.driver.execute_async_script(HARD_RECORDS)
    g.driver.get(g.driver.current_url.split("?")[0] + "no-such-page")
    g.driver.set_script_timeout(30)
    query = URL_QUERY.replace("seed=1", "seed=" + "7" * seed_digits)
    length = g.driver.execute_async_script(LONG_QUERY_START, query)
    expect(length > seed_digits, f"the page's address lost its query: {length}")
    expect(g.ready(60), "the game did not start")
    s = g.state()
    expect((s["coins"], s["lang"], s["store"].get("currentLevel_DE")) == (coins, "DE", 7),
           f"the game did not play on its own records: {s['coins']} coins, {s['lang']}, {s['store']}")
    expect("statsHuge" not in s["store"], "the long record reached the game")
    where = g.driver.execute_async_script(ASIDE)
    expect(sorted(where["aside"]) == [["coinBalance\x00x", 999999], ["statsHuge", 2000000]],
           f"set aside: {where['aside']}")
    expect(not {"statsHuge", "coinBalance\x00x"} & set(where["keys"]), f"left in the save: {where['keys']}")
    lines = g.js("return window.mindgridConsole")
    aside = [line for line in lines if "damaged record" in line]
    expect(len(aside) == 1 and all(k in aside[0] for k in ('"statsHuge"', '"coinBalance\\u0000x"')),
           f"no console line names the records set aside: {aside}")
    expect(any("page option seed" in line and str(seed_digits) in line for line in lines),
           f"no console line says the seed was left out: {[line[:200] for line in lines]}")
