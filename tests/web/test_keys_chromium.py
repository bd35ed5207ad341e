"""The browser with a hardware keyboard and progress files, in headless Chromium: keys
reach the game as its own (back, the focus, letters typed, a held key pressing once), and
a progress file written by the desktop program loads in the browser and back again."""
import json
import shutil
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

import browser
import flows
from browser import Chromium, Server

REASON = browser.missing_browsers()
PROGRAM = Path(__file__).resolve().parents[2] / "build" / "default" / "app" / "mindgrid"
SERVER = Server()

KEYS = {"Escape": 27, "Enter": 13, "Backspace": 8, "ArrowDown": 40, "ArrowRight": 39}


def tearDownModule():
    if SERVER.proc:
        SERVER.stop()


def key(g, name, repeat=False, down_only=False):
    """A key down and up through the browser's input, as a keyboard sends it."""
    code = KEYS.get(name, ord(name.upper()) if len(name) == 1 else 0)
    down = {"type": "keyDown", "key": name, "windowsVirtualKeyCode": code, "autoRepeat": repeat}
    if len(name) == 1:
        down["text"] = name
    g.driver.execute_cdp_cmd("Input.dispatchKeyEvent", down)
    if not down_only:
        g.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", "key": name, "windowsVirtualKeyCode": code})
    time.sleep(0.3)


def desktop(data, commands):
    """The desktop program, headless, on that data folder; its answers."""
    p = subprocess.run([str(PROGRAM), "--headless", "--data-dir", str(data), "--seed", "1",
                        "--now", "2026-03-02T10:00:00"], input="\n".join(commands) + "\nquit\n", text=True,
                       capture_output=True, timeout=120)
    return [json.loads(x) for x in p.stdout.splitlines() if x.strip()][:-1]  # without quit's


@unittest.skipIf(REASON or not PROGRAM.exists(), REASON or "the desktop program is not built")
class KeysAndProgressFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not SERVER.proc:
            SERVER.start()

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="mindgrid-keys-")
        self.work = Path(tempfile.mkdtemp(prefix="mindgrid-progress-"))
        self.game = Chromium(self.profile).open(SERVER.url("seed=1&now=2026-03-02T10:00:00&sw=off"))
        self.assertTrue(self.game.ready(), f"no first frame: {self.game.console()}")
        flows.first_launch_german(self.game)

    def tearDown(self):
        self.game.close()
        shutil.rmtree(self.profile, ignore_errors=True)
        shutil.rmtree(self.work, ignore_errors=True)

    def test_keys_play_the_word_and_escape_is_back(self):
        g = self.game
        key(g, "Escape")
        self.assertTrue(g.wait_for(lambda: g.is_open("QuitGame"), 3), f"Escape is no back key: {g.state()}")
        key(g, "Escape")
        self.assertTrue(g.wait_for(lambda: not g.is_open("QuitGame"), 3), f"the quit question stays: {g.state()}")
        g.tap("HomeScreen", "btnPlay")
        self.assertTrue(g.wait_for(lambda: isinstance(g.run("word").get("answer"), str) and g.run("word")["tray"], 5))
        answer = g.run("word")["answer"]
        # A letter held down (the browser repeating it) goes in once; Backspace takes it back.
        key(g, answer[0].lower(), down_only=True)
        key(g, answer[0].lower(), repeat=True)
        self.assertEqual("".join(g.run("word")["slots"]), answer[0], g.run("word"))
        key(g, "Backspace")
        self.assertEqual("".join(g.run("word")["slots"]), "", g.run("word"))
        self.assertIn("GameScreen", g.state()["windows"], "Backspace left the word puzzle")
        for letter in answer:
            key(g, letter)
        self.assertTrue(g.wait_for(lambda: g.is_open("LevelComplete"), 5), f"the word was not accepted: {g.run('word')}")
        # The focus: the first key shows it, Enter presses what it is on, once the screen
        # has come in (its coins fly first; a key before that is a tap before that).
        g.run("settle 5")
        key(g, "ArrowDown")
        key(g, "Enter")
        self.assertTrue(g.wait_for(lambda: not g.is_open("LevelComplete"), 5), f"Enter pressed nothing: {g.state()}")

    def test_a_desktop_file_loads_in_the_browser_and_back(self):
        g = self.game
        # The desktop's progress: more coins than the browser's.
        made = desktop(self.work / "desktop", ["store-int SelectLanguage 1", "store-int coinBalance 4321",
                                               "store-int currentLevel_DE 6", "store-str currentLangCode DE",
                                               f"progress-export {self.work / 'from-desktop.json'}"])
        self.assertIn("exported", made[-1], made)
        text = (self.work / "from-desktop.json").read_text()
        g.js("window.mindgrid.module.FS.writeFile('/from-desktop.json', arguments[0]);", text)
        answer = g.run("progress-import /from-desktop.json")
        self.assertTrue(answer.get("file"), answer)
        shown = g.run("text MoveProgress txtMessage").get("text", "")
        self.assertIn("4321", shown, "the file's coins are not shown beside the save's")
        g.tap("MoveProgress", "btnReplace", settle=1)
        self.assertTrue(g.wait_for(lambda: g.state()["coins"] == 4321, 5), f"not loaded: {g.state()}")
        self.assertEqual(g.state()["store"].get("currentLevel_DE"), 6)
        # And back: the browser's file loads on the desktop.
        g.run("store-int coinBalance 77")
        g.run("progress-export /from-browser.json")
        back = g.js("return new TextDecoder().decode(window.mindgrid.module.FS.readFile('/from-browser.json'));")
        (self.work / "from-browser.json").write_text(back)
        answers = desktop(self.work / "desktop", [f"progress-import {self.work / 'from-browser.json'}",
                                                  "tap MoveProgress btnReplace", "wait 1", "state"])
        self.assertTrue(answers[0].get("file"), answers)
        self.assertEqual(answers[-1]["coins"], 77, answers[-1])


if __name__ == "__main__":
    unittest.main()
