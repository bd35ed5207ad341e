"""Play flows shared by the Chromium and WebKit tests. Each step finds its widget with
the driver, touches it at its position on the page and waits until the game reports its
scene at rest (the driver's settle); checks read the driver's state."""


import json
import xml.etree.ElementTree as ET
from pathlib import Path

STRINGS = Path(__file__).resolve().parents[2] / "assets" / "Localization" / "Xmls"
PULSE_SECONDS = 0.6  # one beat of the doubled-claim button's pulse

# Compares each frame drawn by areas with the same frame drawn whole (see the file), with
# the channel differences the canvas's smoothing is allowed: anywhere, on a shape's edge,
# and beyond the colours of the pixel's neighbours there.
REDRAW_TOLERANCE = {"flat": 2, "edge": 80, "slack": 8}
REDRAW_CHECK = (f"window.mindgridRedrawTolerance = {json.dumps(REDRAW_TOLERANCE)};\n"
                + (Path(__file__).parent / "redraw_check.js").read_text())


class FlowError(AssertionError):
    pass


def expect(condition, message):
    if not condition:
        raise FlowError(message)


def first_launch_german(g):
    """Language picker, Deutsch, Fertig, then the daily bonus claimed: coins +25."""
    expect(g.wait_for(lambda: g.is_open("SelectLanguage"), 5), f"no language picker at first launch: {g.state()}")
    start = g.state()["coins"]
    g.tap("SelectLanguage", "btn-Deutsch")
    expect(g.wait_for(lambda: g.state()["lang"] == "DE", 3), f"Deutsch not picked: {g.state()}")
    expect(g.run("text SelectLanguage btnClose")["text"].upper() == "FERTIG",
           f"the done button does not read Fertig: {g.run('text SelectLanguage btnClose')}")
    g.tap("SelectLanguage", "btnClose")
    expect(g.wait_for(lambda: g.is_open("DailyBonus"), 5), f"no daily bonus after the language: {g.state()}")
    g.tap("DailyBonus", "btnClaim")
    expect(g.wait_for(lambda: g.state()["coins"] == start + 25, 5), f"bonus not paid: {g.state()}")
    g.tap("DailyBonus", "btnClose")
    expect(g.wait_for(lambda: not g.is_open("DailyBonus"), 3), f"daily bonus stays open: {g.state()}")
    return g.state()


def dismiss_card(g):
    """The card that explains a game the first time it is played: touched away once it
    has opened, so the board is dealt. The step that opened the board waited for the card
    or the board."""
    if g.is_open("HowToCard"):
        g.settle()
        g.tap("HowToCard", "btnClose")
        expect(g.wait_for(lambda: not g.is_open("HowToCard"), 3), f"the card stays: {g.state()}")


def win_squares_level(g, on_complete=None):
    """A Squares level won by touching the marked cells once they can be touched;
    on_complete() runs while the level-complete window is open, before Continue."""
    g.tap("HomeScreen", "btnRemember")
    expect(g.wait_for(lambda: g.is_open("RememberScreen"), 3), f"no Remember screen: {g.state()}")
    g.tap("RememberScreen", "btnGame-Squares")
    expect(g.wait_for(lambda: g.is_open("GameManagerScreen"), 3), f"no board: {g.state()}")
    dismiss_card(g)
    coins = g.state()["coins"]
    key = g.run("grid")["key"]
    for _ in range(12):
        if g.is_open("LevelComplete"):
            break
        grid = {}

        def ready():
            nonlocal grid
            grid = g.run("grid")
            cells = grid.get("cells") or []
            return cells and all(c["tappable"] for c in cells)

        if not g.wait_for(ready, 8):
            if g.is_open("LevelComplete"):
                break
            raise FlowError(f"the board never became touchable: {grid}")
        expect(grid["type"] == "Squares", f"not a Squares board: {grid['type']}")
        for cell in grid["cells"]:
            if cell["value"] > 0:
                g.tap("GameManagerScreen", cell["name"], settle=False)
        expect(g.run("grid").get("error", 0) == 0, f"a touch was judged wrong: {g.run('grid')}")
        g.settle()  # the stage's end: the next one dealt, or the level won
    expect(g.wait_for(lambda: g.is_open("LevelComplete"), 5), f"the level was not won: {g.state()}")
    expect(g.wait_for(lambda: g.state()["coins"] == coins + 10, 5), f"no reward: {g.state()}")
    expect(g.state()["store"]["Squares"] == key + 1, f"the next level is not unlocked: {g.state()['store']}")
    if on_complete:
        on_complete()
    g.tap("LevelComplete", "btnContinue")
    expect(g.wait_for(lambda: not g.is_open("LevelComplete"), 3), "level complete stays open")
    g.tap("GameManagerScreen", "btnBack")
    expect(g.wait_for(lambda: g.state()["stack"] == ["HomeScreen"], 4), f"not back home: {g.state()}")


def solve_first_word(g, lang="DE"):
    """The first word level solved by touching the tray's letters in order."""
    g.tap("HomeScreen", "btnPlay")
    word = {}

    def ready():
        nonlocal word
        word = g.run("word")
        return isinstance(word.get("answer"), str) and word.get("tray")

    expect(g.wait_for(ready, 5), f"no word level: {word}")
    answer = word["answer"]
    coins = g.state()["coins"]
    # The first level's lesson: a letter into the answer and back out of it. Each touch
    # waits for the letter's move, not for the lesson's hint to go 3 s later.
    first = word["tray"][0]
    g.tap("GameScreen", first["name"], settle=1)
    expect(g.run("word")["slots"][0] == first["letter"], f"the letter did not go in: {g.run('word')}")
    g.tap("GameScreen", "btn-char-0", settle=1)
    expect(g.run("word")["slots"][0] == "", f"the letter did not come out: {g.run('word')}")
    used = []
    for letter in answer:
        tray = g.run("word")["tray"]
        button = next((b["name"] for b in tray if b["shown"] and b["letter"] == letter and b["name"] not in used), None)
        expect(button, f"no tray button shows {letter}: {tray}")
        used.append(button)
        g.tap("GameScreen", button, settle=1)
    expect(g.wait_for(lambda: g.is_open("LevelComplete"), 5), f"the word was not accepted: {g.run('word')}")
    expect(g.state()["store"].get(f"currentLevel_{lang}") == 2, f"progress not kept: {g.state()['store']}")
    expect(g.wait_for(lambda: g.state()["coins"] > coins, 5), "no reward for the word")
    return answer


def saved(g):
    """Waits until every save transaction so far has completed."""
    g.driver.set_script_timeout(10)
    return g.driver.execute_async_script("const done = arguments[arguments.length - 1]; window.mindgrid.saved().then(done);")


def play_and_reload(test, g):
    """A first launch in German, a board won and the first word solved, then a reload: the
    language, the coins, the positions and the bonus day come back, and no picture failed."""
    first_launch_german(g)
    win_squares_level(g)
    solve_first_word(g)
    saved(g)
    before = g.state()
    g.driver.refresh()
    test.assertTrue(g.ready())
    after = g.state()
    test.assertEqual(after["lang"], "DE")
    test.assertEqual(after["coins"], before["coins"])
    for key in ("currentLevel_DE", "Squares", "DailyBonusDayComplited"):
        test.assertEqual(after["store"].get(key), before["store"].get(key), key)
    test.assertNotIn("SelectLanguage", after["windows"])
    test.assertEqual(failed_pictures(g), [], "pictures the page could not load")


def open_schulte(g):
    """The first Schulte board open; its cells in the order they are to be touched."""
    g.tap("HomeScreen", "btnSchulte")
    expect(g.wait_for(lambda: g.is_open("SchulteScreen"), 3), f"no Schulte screen: {g.state()}")
    grid = {}

    def ready():
        nonlocal grid
        grid = g.run("grid")
        cells = grid.get("cells") or []
        return grid.get("type") == "ST" and cells and all(c["tappable"] for c in cells)

    # The board takes touches as soon as it is dealt, while its cells still fade in.
    g.tap("SchulteScreen", "btnGame-ST-En", settle=False)
    g.wait_for(lambda: g.is_open("HowToCard") or ready(), 6, 0.05)
    dismiss_card(g)
    expect(g.wait_for(ready, 6, 0.05), f"no Schulte board: {grid}")
    return sorted(grid["cells"], key=lambda c: c["value"])


def buy_hint(g):
    """A hint bought on a fresh Schulte board; the coins the state shows after it."""
    open_schulte(g)
    coins = g.state()["coins"]
    g.tap("GameManagerScreen", "btnSearsh")
    expect(g.wait_for(lambda: g.is_open("SearchPopup"), 3), f"no hint offer: {g.state()}")
    g.tap("SearchPopup", "btnYes", settle=False)
    after = g.wait_for(lambda: (lambda c: c if c < coins else None)(g.state()["coins"]), 3, 0.05)
    expect(after, f"the hint was not bought: {g.state()}")
    return after


def failed_pictures(g):
    """The pictures the page asked for and could not load."""
    return g.js("return [...window.mindgrid.page.canvas.pictures].filter(([, p]) => p.failed).map(([k]) => k)")


def redraw_session(g, stage):
    """A first session that moves much of what can move on screen: windows opening and
    closing, the daily bonus's pulse, a board's cells showing, fading and touched, the
    level-complete circle, the letter tray, a list scrolled by a finger. stage(name) is
    called as each part begins."""
    stage("the language picker opening")
    expect(g.wait_for(lambda: g.is_open("SelectLanguage"), 5), f"no language picker: {g.state()}")
    g.settle()
    stage("picking a language and closing the picker")
    g.tap("SelectLanguage", "btn-Deutsch")
    g.tap("SelectLanguage", "btnClose")
    stage("the daily bonus and its pulse")
    expect(g.wait_for(lambda: g.is_open("DailyBonus"), 5), f"no daily bonus: {g.state()}")
    g.settle()
    g.run(f"wait {PULSE_SECONDS}")  # the pulse never comes to rest: one beat of it
    g.tap("DailyBonus", "btnClaim")
    g.tap("DailyBonus", "btnClose")
    expect(g.wait_for(lambda: not g.is_open("DailyBonus"), 3), f"daily bonus stays open: {g.state()}")
    stage("a Squares board: cells showing, fading and touched")

    def circle():
        stage("the level-complete circle")
        g.settle()

    win_squares_level(g, on_complete=circle)
    stage("the letter tray and the answer")
    solve_first_word(g)
    g.settle()
    stage("the next word level")
    g.tap("LevelComplete", "btnContinue")
    stage("the episode list opening and scrolled")
    g.tap("GameScreen", "btnEpisode")
    expect(g.is_open("EpisodeScreen"), f"no episode list: {g.state()}")
    x, y = g.centre("EpisodeScreen", "EpisodeArea")
    g.swipe(x, y + 150, -300)
    g.swipe(x, y - 150, 250)
    stage("the episode list closing")
    g.run("back")
    g.settle()


def compared_redraw_session(g):
    """redraw_session on a page opened with ?redraw=compare that runs REDRAW_CHECK; fails
    at the end of the first part with a frame whose areas differ from the whole frame, or
    in which no frame was compared. Answers the check's figures."""
    seen = {"frames": 0, "stage": None}

    def stage(name):
        c = g.js("return window.mindgridRedrawCheck")
        expect(not c["failures"], f"frames drawn by areas differ from the whole frames ({c['failedFrames']} frames, "
                                  f"largest channel difference {c['maxDifference']}): {c['failures']}")
        if seen["stage"]:
            expect(c["frames"] > seen["frames"], f"no frame was compared during {seen['stage']}")
        seen.update(frames=c["frames"], stage=name)
        g.js("window.mindgridRedrawCheck.stage = arguments[0]", name)

    redraw_session(g, stage)
    stage("the end")
    return g.js("return window.mindgridRedrawCheck")

def string(tag, lang):
    """A text of the game's string table for one language."""
    root = ET.parse(STRINGS / f"strings-{lang.lower()}.xml").getroot()
    return next(e.get("text") for e in root.iter("string") if e.get("name") == tag)
