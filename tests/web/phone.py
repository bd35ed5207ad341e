"""Phone-shaped checks shared by the Chromium and WebKit phone tests: where widgets lie on
the screen, how large a finger's target is, and what the offline copy holds."""
import base64
import json
import os

from browser import SITE

# The portrait phones and the tablet the game is laid out for, in CSS pixels and ratio.
SIZES = [(360, 640, 3), (390, 844, 3), (412, 915, 2.625), (820, 1180, 2)]
LANDSCAPE = (915, 412, 2.625)

# What must lie inside the screen on each window that is checked, by (window, object).
HOME = [("HomeScreen", n) for n in ("CoinCounter", "btnSettings", "btnPlay", "btnDailyBonus", "btnStatistics")]
BOARD = [("GameManagerScreen", n) for n in ("CoinCounter", "btnBack", "btnSelectLevel", "btnHowTo", "btnRefrash",
                                            "btnSearsh", "btnView", "Count", "Grid")]

# The buttons measured for a finger on the narrowest phone: every window's.
TARGETS = {
    "HomeScreen": ["btnSettings", "btnPlay", "btnRemember", "btnPuzzle", "btnSchulte", "btnDailyBonus",
                   "btnStatistics"],
    "Settings": ["btnClose", "btnSound", "btnMusic", "btnNotification", "btnVibration", "btnSelectLanguage",
                 "btnPrivacyPolicy", "btnSupport"],
    "QuitGame": ["btnClose", "btnNo", "btnYes"],
    "RememberScreen": ["btnClose"],
    "GameManagerScreen": ["btnBack", "btnSelectLevel", "btnHowTo", "btnUndo", "btnRefrash", "btnSearsh", "btnView",
                          "swatch-1"],
    "HowToCard": ["btnClose"],
    "GameScreen": ["btnBack", "btnEpisode", "btnRevealLetter", "btnRemoveExtraLetter", "input-char-0",
                   "AnswerCharTemplate"],
    "EpisodeScreen": ["btnClose"],
    "LevelScreen": ["btnClose"],
    "Statistics": ["btnClose"],
    "DailyBonus": ["btnClose"],
}


def inside(g, items, width, height, slack=0.5):
    """The (window, object, rect) of the items not wholly inside the screen."""
    out = []
    for window, obj in items:
        r = g.run(f"rect {window} {obj}")
        if "x" not in r or r["x"] < -slack or r["y"] < -slack or r["x"] + r["w"] > width + slack \
                or r["y"] + r["h"] > height + slack:
            out.append((window, obj, r))
    return out


def reach(g, window, obj):
    """A finger's target of the button, in CSS pixels: its box and the reach around it."""
    r = g.run(f"rect {window} {obj}")
    if "x" not in r:
        raise AssertionError(f"no {window} {obj}: {r}")
    w, h = r["w"], r["h"]
    around = g.run(f"rect {obj} Reach")  # the first object of that name, then its reach
    if "x" in around:
        w, h = max(w, around["w"]), max(h, around["h"])
    return w, h


def kept_files(g):
    """The build's files and what the offline copy holds of them after install."""
    listing = json.loads((SITE / "build.json").read_text())
    g.driver.set_script_timeout(30)
    held = g.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "(async () => { const c = await caches.open('mindgrid-build-' + arguments[0]);"
        "  const keys = await c.keys(); return keys.map((r) => new URL(r.url).pathname.replace(/^\\//, ''));"
        "})().then(done, (e) => done(['error: ' + e]));", listing["build"])
    return listing, set(held)


def controlled(g, seconds=30):
    """Waits until the service worker has the build and answers for the page."""
    return g.wait_for(lambda: g.js("return !!(navigator.serviceWorker && navigator.serviceWorker.controller)"),
                      seconds, 0.2)


def episode_pictures(n):
    """The site paths of one episode's word pictures."""
    from browser import ROOT
    episode = json.loads((ROOT / "assets" / "Levels" / f"Episode-{n}.json").read_text())
    return {f"assets/{p}.png" for level in episode["allLevels"] for p in level["allPictures"]}


def opaque(url):
    """Whether every pixel of the PNG at url is fully opaque."""
    import io
    import urllib.request
    from PIL import Image
    image = Image.open(io.BytesIO(urllib.request.urlopen(url).read())).convert("RGBA")
    return image.getchannel("A").getextrema() == (255, 255)


# MINDGRID_SHOTS=1 writes the shots of the sizes into docs/.
SHOTS = os.environ.get("MINDGRID_SHOTS") == "1"


def save_shot(data_url, name):
    from browser import ROOT
    (ROOT / "docs" / name).write_bytes(base64.b64decode(data_url.split(",", 1)[1]))
