"""Talks to `mindgrid --headless`: one command a line in, one JSON line out."""

import json
import os
import subprocess


class DriverError(RuntimeError):
    pass


class Driver:
    def __init__(self, program, data_dir, seed=7, now="2024-03-01T10:00:00", extra=(), preexec=None):
        self.args = [program, "--headless", "--data-dir", str(data_dir), "--seed", str(seed), "--now", now,
                     "--ads", "development", *extra]
        self.proc = subprocess.Popen(self.args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, bufsize=1, preexec_fn=preexec)
        self.log = []  # (command, answer) pairs

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise DriverError(f"driver ended during {command!r}: {self.proc.stderr.read()}")
        answer = json.loads(line)
        self.log.append((command, answer))
        return answer

    def quit(self):
        try:
            self.send("quit")
        except (DriverError, BrokenPipeError):
            pass
        self.proc.stdin.close()
        return self.proc.wait(timeout=60)

    def state(self):
        return self.send("state")


def home(d, limit=16):
    """Back to the home screen alone, whatever is open: the back key first, then the top
    window's own close, back or continue button (the quit popup is answered No)."""
    tries = ["back", "btnClose", "btnBack", "btnContinue", "btnNo"]
    attempt = 0
    for _ in range(limit):
        s = d.state()
        if s["stack"] == ["HomeScreen"]:
            return s
        top = s["stack"][-1] if s["stack"] else "HomeScreen"
        how = "btnNo" if top == "QuitGame" else tries[attempt % len(tries)]
        d.send("back" if how == "back" else f"tap {top} {how}")
        d.send("wait 1")
        attempt = 0 if d.state()["stack"] != s["stack"] else attempt + 1
    raise DriverError(f"cannot get home: {d.state()}")


def dismiss_card(d):
    """The card that explains a game the first time it is played: closed, so the board is dealt."""
    if "HowToCard" in d.state().get("windows", []):
        d.send("tap HowToCard btnClose")
        d.send("wait 1")


def win_schulte_level(d):
    """Taps the cells of the open Schulte board in order; True when the board was there."""
    dismiss_card(d)
    g = d.send("grid")
    if g.get("type") != "ST" or not g.get("cells"):
        return False
    for cell in sorted(g["cells"], key=lambda c: c["value"]):
        d.send(f"tap GameManagerScreen {cell['name']}")
        d.send("wait 1.2")  # the mark, then the success step
    d.send("wait 2")
    return True


def win_word_level(d, reveal=False):
    """Opens the word puzzle from the home screen, buys a revealed letter if asked, and
    spells the rest of the answer on the tray; True once the level-complete screen shows."""
    d.send("tap HomeScreen btnPlay")
    d.send("wait 1.5")
    if reveal:
        d.send("tap GameScreen btnRevealLetter")
        d.send("wait 0.5")
        d.send("tap RevealCharacterPopup btnYes")
        d.send("wait 1")
    w = d.send("word")
    if not w.get("answer"):
        return False
    used = set()
    for letter, slot in zip(w["answer"], w["slots"]):
        if slot:
            continue  # revealed
        button = next((t for t in w["tray"] if t["shown"] and t["name"] not in used
                       and t["letter"].upper() == letter.upper()), None)
        if not button:
            return False
        used.add(button["name"])
        d.send(f"tap GameScreen {button['name']}")
        d.send("wait 0.3")
    d.send("wait 1")
    return "LevelComplete" in d.state()["windows"]


def play_session(d, language_button="btn-English", levels=3, extra_language="btn-Deutsch"):
    """Scripted play that writes to the save in every way a player does: the language
    picked and changed, the daily bonus claimed, grid levels won (coins earned, the
    ladder advanced), a hint bought (coins spent), a word level won after a bought reveal,
    plain store edits in between."""
    d.send(f"tap SelectLanguage {language_button}")
    d.send("wait 1")
    home(d)
    d.send("store-int killtest-step 1")
    d.send("call HomeScreen OnDailyBonusButtonPressed")
    d.send("wait 1")
    d.send("tap DailyBonus btnClaim")
    d.send("wait 3")
    home(d)
    d.send("store-str killtest-note bonus claimed")
    d.send("tap HomeScreen btnSchulte")
    d.send("wait 1")
    d.send("tap SchulteScreen btnGame-ST-En")
    d.send("wait 1")
    for i in range(levels):
        if not win_schulte_level(d):
            break
        d.send(f"store-int killtest-step {2 + i}")
        d.send("tap LevelComplete btnContinue")
        d.send("wait 2")
    # A hint bought with coins.
    d.send("tap GameManagerScreen btnSearsh")
    d.send("wait 1")
    d.send("tap SearchPopup btnYes")
    d.send("wait 2")
    home(d)
    # A word level won after a reveal bought with coins (its tutorial marked as seen).
    d.send("store-int HelpShown 1")
    win_word_level(d, reveal=True)
    home(d)
    # The language changed through the settings.
    d.send("tap HomeScreen btnSettings")
    d.send("wait 1")
    d.send("tap Settings btnSelectLanguage")
    d.send("wait 1")
    d.send(f"tap SelectLanguage {extra_language}")
    d.send("wait 1")
    home(d)
    d.send("store-int killtest-step 99")
    d.send("pause")
    d.send("clock 3600")
    d.send("resume")
    d.send("wait 1")
    return d.state()
