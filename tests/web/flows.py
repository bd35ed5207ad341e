"""Play flows shared by the Chromium and WebKit tests. Each step finds its widget with
the driver and touches it at its position on the page; checks read the driver's state."""


import time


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
    """The card that explains a game the first time it is played: touched away, so the
    board is dealt."""
    if g.wait_for(lambda: g.is_open("HowToCard"), 1.5):
        time.sleep(0.5)
        g.tap("HowToCard", "btnClose")
        expect(g.wait_for(lambda: not g.is_open("HowToCard"), 3), f"the card stays: {g.state()}")


def win_squares_level(g):
    """A Squares level won by touching the marked cells once they can be touched."""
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
                g.tap("GameManagerScreen", cell["name"], settle=0.15)
        expect(g.run("grid").get("error", 0) == 0, f"a touch was judged wrong: {g.run('grid')}")
        g.wait_for(lambda: g.is_open("LevelComplete") or g.run("grid")["step"] != grid["step"], 4)
    expect(g.wait_for(lambda: g.is_open("LevelComplete"), 5), f"the level was not won: {g.state()}")
    expect(g.wait_for(lambda: g.state()["coins"] == coins + 10, 5), f"no reward: {g.state()}")
    expect(g.state()["store"]["Squares"] == key + 1, f"the next level is not unlocked: {g.state()['store']}")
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
    # The first level's lesson: a letter into the answer and back out of it.
    first = word["tray"][0]
    g.tap("GameScreen", first["name"], settle=0.35)
    expect(g.run("word")["slots"][0] == first["letter"], f"the letter did not go in: {g.run('word')}")
    g.tap("GameScreen", "btn-char-0", settle=0.35)
    expect(g.run("word")["slots"][0] == "", f"the letter did not come out: {g.run('word')}")
    used = []
    for letter in answer:
        tray = g.run("word")["tray"]
        button = next((b["name"] for b in tray if b["shown"] and b["letter"] == letter and b["name"] not in used), None)
        expect(button, f"no tray button shows {letter}: {tray}")
        used.append(button)
        g.tap("GameScreen", button, settle=0.35)
    expect(g.wait_for(lambda: g.is_open("LevelComplete"), 5), f"the word was not accepted: {g.run('word')}")
    expect(g.state()["store"].get(f"currentLevel_{lang}") == 2, f"progress not kept: {g.state()['store']}")
    expect(g.wait_for(lambda: g.state()["coins"] > coins, 5), "no reward for the word")
    return answer


def saved(g):
    """Waits until every save transaction so far has completed."""
    g.driver.set_script_timeout(10)
    return g.driver.execute_async_script("const done = arguments[arguments.length - 1]; window.mindgrid.saved().then(done);")


def open_schulte(g):
    """The first Schulte board open; its cells in the order they are to be touched."""
    g.tap("HomeScreen", "btnSchulte")
    expect(g.wait_for(lambda: g.is_open("SchulteScreen"), 3), f"no Schulte screen: {g.state()}")
    g.tap("SchulteScreen", "btnGame-ST-En")
    dismiss_card(g)
    grid = {}

    def ready():
        nonlocal grid
        grid = g.run("grid")
        cells = grid.get("cells") or []
        return grid.get("type") == "ST" and cells and all(c["tappable"] for c in cells)

    expect(g.wait_for(ready, 6), f"no Schulte board: {grid}")
    return sorted(grid["cells"], key=lambda c: c["value"])


def buy_hint(g):
    """A hint bought on a fresh Schulte board; the coins the state shows after it."""
    open_schulte(g)
    coins = g.state()["coins"]
    g.tap("GameManagerScreen", "btnSearsh")
    expect(g.wait_for(lambda: g.is_open("SearchPopup"), 3), f"no hint offer: {g.state()}")
    g.tap("SearchPopup", "btnYes", settle=0)
    after = g.wait_for(lambda: (lambda c: c if c < coins else None)(g.state()["coins"]), 3)
    expect(after, f"the hint was not bought: {g.state()}")
    return after


def failed_pictures(g):
    """The pictures the page asked for and could not load."""
    return g.js("return [...window.mindgrid.page.canvas.pictures].filter(([, p]) => p.failed).map(([k]) => k)")
