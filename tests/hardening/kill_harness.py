#!/usr/bin/env python3
"""No data lost: plays the headless game, kills it with SIGKILL at random moments and
between two commits of the save, and checks the save after each kill, its player actions
as wholes; then damages the save (truncated, garbage, read-only), runs two copies on one
folder and fills the disk, and checks that the game starts, says so and keeps playing.

  kill_harness.py --program build/default/app/mindgrid [--kills 200] [--seed 1]

1. A reference run plays a scripted session (language picked and changed, daily bonus
   claimed, grid levels won, a hint bought, a word level won after a bought reveal, plain
   store edits, and at the end a progress file loaded over the whole save) and records the
   store after every command. The game is deterministic under --seed and --now, so every later
   run of the same commands passes through the same stores.
2. Each kill run sends all the commands at once and kills the process after a random
   delay. Every answer line it printed belongs to a command that had completed, so the
   save file (read with sqlite3, after an integrity check) must hold, key by key, a value
   the store had between the last answered command and the one in flight.
3. The game is started again on that save: it must show the same values (apart from the
   keys it writes itself at start) and go on playing.
4. Half the kills land exactly between two commits: a small preloaded library
   (sync_kill.c) kills the game at its N-th fsync, for N spread over the whole session.
   The writes of one player action (a claim and its coins, a level's progress and its
   reward, the word position, a word win with its reward, hint record and statistics)
   must be in the save all together or not at all; every Schulte win the statistics
   count has its ladder step, in every store of the reference run and in every save.
"""

import argparse
import hashlib
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import driver as drv  # noqa: E402

NOW = "2024-03-01T10:00:00"
LATER = "2024-03-01T13:00:00"  # restarts come after the session's virtual time and clock moves
ABSENT = object()


class Recorder(drv.Driver):
    """A driver that asks for the store after every command it sends."""

    def __init__(self, *a, **k):
        super().__init__(*a, **k)
        self.commands = []
        self.stores = [self.state()["store"]]  # after start-up, before any command

    def send(self, command):
        answer = super().send(command)
        if command not in ("state", "quit"):
            self.commands.append(command)
            self.stores.append(super().send("state")["store"])
        return answer


def read_save(data_dir):
    """The save's rows as the store would read them, after SQLite's own integrity check."""
    db = Path(data_dir) / "save.db"
    if not db.exists():
        return {}
    con = sqlite3.connect(str(db))
    try:
        verdict = con.execute("PRAGMA integrity_check").fetchone()[0]
        if verdict != "ok":
            raise AssertionError(f"save file damaged after a kill: {verdict}")
        tables = {r[0] for r in con.execute("SELECT name FROM sqlite_master WHERE type='table'")}
        if "kv" not in tables:
            return {}
        return {k: v for k, v in con.execute("SELECT key, value FROM kv")}
    finally:
        con.close()


def check_window(save, window, where):
    """Each key of the save holds a value it had in one of the window's stores; a key the
    same in all of them holds exactly that (present or absent)."""
    problems = []
    for key in set(save) | {k for s in window for k in s}:
        allowed = [s.get(key, ABSENT) for s in window]
        value = save.get(key, ABSENT)
        if not any(value is a if a is ABSENT else value == a for a in allowed):
            shown = ["<absent>" if a is ABSENT else a for a in allowed]
            problems.append(f"{where}: key {key!r} is {'<absent>' if value is ABSENT else repr(value)}, "
                            f"expected one of {shown}")
    return problems


LADDER_KEYS = {"Squares", "Numbers", "Colors", "Sequence", "FindPair", "HorseRide", "Fifteen"}


def word_key(k):
    return k.startswith("currentEpisode_") or k.startswith("currentLevel_")


# Writes that belong to one player action: of those the command under way changed, the
# save holds all or none. (The coins are in each: a claim pays them, a level's reward is
# stored with its progress.)
ACTION_GROUPS = [
    ("bonus claim and its coins", lambda k: k.startswith("DailyBonusDay") or k == "coinBalance", None),
    ("level progress and its reward", lambda k: k == "coinBalance" or k.startswith("ST-") or k in LADDER_KEYS, None),
    ("word position", word_key, None),
    # A word win (the command in which the word position moves): the position, its reward,
    # the end of the level's hint record and the statistics.
    ("word win", lambda k: word_key(k) or k == "coinBalance" or k.startswith("stats") or k.startswith("wordHints_"),
     lambda changed: any(word_key(k) for k in changed)),
]


def check_grid_wins(store, where):
    """The session wins each Schulte level once, at the top of its ladder, so the wins the
    statistics count and the steps of the ladders are as many in every store and save: a
    win counted without its step (or a step without its win) is half of one grid win, its
    ladder step, reward and statistics being one action written when the win is shown."""
    try:
        totals = json.loads(store.get("statsTotals") or "{}")
        won = int(totals.get("kinds", {}).get("ST", {}).get("won", 0))
    except (ValueError, TypeError, AttributeError):
        return []  # a damaged record starts from zero; the damaged-save runs check that
    steps = sum(int(v) for k, v in store.items() if k.startswith("ST-"))
    if won != steps:
        return [f"{where}: the statistics count {won} Schulte wins, the ladders hold {steps} steps"]
    return []


def check_wholes(save, before, after, where):
    problems = []
    for name, member, applies in ACTION_GROUPS:
        changed = sorted(k for k in set(before) | set(after)
                         if member(k) and before.get(k, ABSENT) != after.get(k, ABSENT))
        if len(changed) < 2 or (applies and not applies(changed)):
            continue
        stored = [k for k in changed if save.get(k, ABSENT) == after.get(k, ABSENT)]
        if stored and len(stored) != len(changed):
            problems.append(f"{where}: half of a {name}: {stored} stored, "
                            f"{[k for k in changed if k not in stored]} not")
    return problems


def build_sync_kill(work):
    """The preloaded library that kills at the N-th fsync; None without a C compiler."""
    out = work / "sync_kill.so"
    src = Path(__file__).resolve().parent / "sync_kill.c"
    for cc in ("cc", "gcc", "clang"):
        if shutil.which(cc):
            r = subprocess.run([cc, "-shared", "-fPIC", "-O1", "-o", str(out), str(src), "-ldl"], capture_output=True)
            if r.returncode == 0:
                return out
    return None


def keep_playing(d):
    """A little play after a restart: every answer must come and none be an error."""
    answers = [d.send("store-int killtest-after 1")]
    drv.home(d)
    answers += [d.send("tap HomeScreen btnSchulte"), d.send("wait 1"), d.send("tap SchulteScreen btnGame-ST-En"),
                d.send("wait 1")]
    won = drv.win_schulte_level(d)
    errors = [a for a in answers if "error" in a]
    return won, errors, d.state()


REPLACE = "tap MoveProgress btnReplace"


def load_progress(rec, work):
    """Ends the session by loading a progress file: the game's own export with more coins
    and another word position, offered and then taken, which replaces the whole save in
    one action and starts the game again on it."""
    out, into = work / "progress-out.json", work / "progress-in.json"
    rec.send(f"progress-export {out}")
    file = json.loads(out.read_text())
    entries = file["body"]["entries"]
    entries["coinBalance"] = entries.get("coinBalance", 100) + 1000
    entries["currentLevel_EN"] = 9
    file["sha256"] = hashlib.sha256(json.dumps(file["body"], sort_keys=True, separators=(",", ":"),
                                               ensure_ascii=False).encode()).hexdigest()
    into.write_text(json.dumps(file))
    answer = rec.send(f"progress-import {into}")
    if answer.get("file") is not True:
        raise AssertionError(f"the progress file was refused: {answer}")
    rec.send(REPLACE)
    rec.send("wait 1")


def check_load(save, before, after, startup_keys, where):
    """A load killed part way leaves the save before it or the one it brought, whole."""
    def mine(store):
        return {k: v for k, v in store.items() if k not in startup_keys}
    if mine(save) in (mine(before), mine(after)):
        return []
    mixed = sorted(k for k in set(save) | set(after) if k not in startup_keys and save.get(k) != after.get(k))
    return [f"{where}: the save is a mix of the old one and the loaded file ({mixed[:8]} differ from the file)"]


def reference(program, work, seed):
    data = work / "reference"
    rec = Recorder(program, data, seed=seed, now=NOW)
    drv.play_session(rec)
    load_progress(rec, work)
    final = rec.stores[-1]
    status = rec.quit()
    if status != 0:
        raise AssertionError(f"reference run exit status {status}")
    # Which keys does a start write by itself? Start again on a copy and compare.
    again = work / "reference-restart"
    shutil.copytree(data, again)
    d = drv.Driver(program, again, seed=seed, now=LATER)
    started = d.state()["store"]
    d.quit()
    startup_keys = {k for k in set(started) | set(final) if started.get(k, ABSENT) != final.get(k, ABSENT)}
    return rec.commands, rec.stores, startup_keys


def timed_replay(program, work, seed, commands, env=None):
    data = work / "timing"
    shutil.rmtree(data, ignore_errors=True)
    t0 = time.monotonic()
    p = subprocess.run([program, "--headless", "--data-dir", str(data), "--seed", str(seed), "--now", NOW,
                        "--ads", "development"], input="\n".join(commands) + "\nquit\n", text=True,
                       capture_output=True, timeout=600, env=env)
    elapsed = time.monotonic() - t0
    lines = [json.loads(x) for x in p.stdout.splitlines()]
    return elapsed, lines


def kill_run(program, work, seed, commands, stores, startup_keys, delay, index, expected_lines, sync_kill=None):
    """Kills after `delay` seconds, or, with sync_kill = (library, n), at the n-th fsync."""
    data = work / f"kill-{index}"
    env = None
    if sync_kill:
        env = dict(os.environ, LD_PRELOAD=str(sync_kill[0]), MINDGRID_KILL_AT_SYNC=str(sync_kill[1]))
    proc = subprocess.Popen([program, "--headless", "--data-dir", str(data), "--seed", str(seed), "--now", NOW,
                             "--ads", "development"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, env=env)
    proc.stdin.write("\n".join(commands) + "\n")
    proc.stdin.flush()
    if sync_kill:
        proc.stdin.close()  # it dies by itself at that fsync, or ends when the commands do
        out = proc.stdout.read()
        proc.wait(timeout=600)
        if proc.returncode != -signal.SIGKILL:
            shutil.rmtree(data, ignore_errors=True)
            return None, []
    else:
        time.sleep(delay)
        proc.send_signal(signal.SIGKILL)
        out = proc.stdout.read()  # what it printed before it died is still in the pipe
        proc.wait()
        proc.stdin.close()
    lines = [x for x in out.splitlines() if x.strip()]
    if out and not out.endswith("\n"):
        lines = lines[:-1]  # a line cut by the kill was not a finished answer
    done = len(lines)
    problems = []
    for i, line in enumerate(lines):
        if json.loads(line) != expected_lines[i]:
            problems.append(f"kill {index}: answer {i} to {commands[i]!r} differs from the reference run: {line}")
            break
    # Stores: [0] before any command (start-up), [i+1] after command i. With nothing
    # answered, start-up itself may still have been under way.
    lo, hi = done, min(done + 1, len(stores) - 1)
    window = ([{}] if done == 0 else []) + stores[lo:hi + 1]
    save = read_save(data)
    how = f"at fsync {sync_kill[1]}" if sync_kill else f"delay {delay:.3f}s"
    if done == len(commands):
        # Every command answered: the end of the input runs the quit hook, which writes
        # what a start writes (the last moment played).
        save = {k: v for k, v in save.items() if k not in startup_keys}
        window = [{k: v for k, v in w.items() if k not in startup_keys} for w in window]
    problems += check_window(save, window, f"kill {index} after {done} answers ({how})")
    if done + 1 < len(stores):
        problems += check_wholes(save, stores[done], stores[done + 1], f"kill {index} in {commands[done]!r} ({how})")
        if commands[done] == REPLACE:
            problems += check_load(save, stores[done], stores[done + 1], startup_keys, f"kill {index} in the load ({how})")
    problems += check_grid_wins(save, f"kill {index} after {done} answers ({how})")

    d = drv.Driver(program, data, seed=seed, now=LATER)
    restarted = d.state()["store"]
    for key, value in save.items():
        if key not in startup_keys and restarted.get(key, ABSENT) != value:
            problems.append(f"kill {index}: after the restart {key!r} reads {restarted.get(key, '<absent>')!r}, "
                            f"the save holds {value!r}")
    won, errors, _ = keep_playing(d)
    status = d.quit()
    if errors or status != 0:
        problems.append(f"kill {index}: the restarted game did not play on (errors {errors}, status {status})")
    shutil.rmtree(data, ignore_errors=True)
    return done, problems


def copy_for_nobody(program, work):
    """The program and its assets copied where nobody can reach them: a checkout may sit
    in a folder only its owner can enter. The copy finds its assets beside itself."""
    folder = work / "as-nobody"
    if not folder.exists():
        folder.mkdir()
        shutil.copy2(program, folder / "mindgrid")
        shutil.copytree(Path(__file__).resolve().parents[2] / "assets", folder / "assets")
        for p in [folder, *folder.rglob("*")]:
            os.chmod(p, 0o755 if p.is_dir() or p.name == "mindgrid" else 0o644)
    return str(folder / "mindgrid")


def damaged_save_runs(program, work, seed, reference_dir):
    """The save truncated, overwritten with garbage, or read-only: the game starts, logs
    it, and keeps playing."""
    problems = []
    cases = ["truncated", "garbage", "read-only"]
    for case in cases:
        data = work / f"damaged-{case}"
        shutil.copytree(reference_dir, data)
        db = data / "save.db"
        for extra in ("save.db-wal", "save.db-shm"):
            (data / extra).unlink(missing_ok=True)
        (data / "mindgrid.log").unlink(missing_ok=True)
        raw = db.read_bytes()
        preexec = None
        if case == "truncated":
            db.write_bytes(raw[: len(raw) // 3])
        elif case == "garbage":
            db.write_bytes(random.Random(seed).randbytes(len(raw)))
        else:
            os.chmod(db, 0o444)
            os.chmod(data, 0o777)
            if os.geteuid() == 0:  # root writes anywhere: play as nobody
                os.chmod(work, 0o755)
                preexec = lambda: (os.setgid(65534), os.setuid(65534))  # noqa: E731
                run_as = copy_for_nobody(program, work)
        before = db.read_bytes()
        d = drv.Driver(run_as if preexec else program, data, seed=seed, now=LATER, preexec=preexec)
        coins_at_start = d.state()["coins"]
        won, errors, state = keep_playing(d)
        status = d.quit()
        log = (data / "mindgrid.log").read_text(errors="replace") if (data / "mindgrid.log").exists() else ""
        said = [x for x in log.splitlines() if "save file" in x]
        if not said:
            problems.append(f"{case} save: no log line about the save file")
        if errors or status != 0 or not won:
            problems.append(f"{case} save: the game did not play on (errors {errors}, status {status}, won {won})")
        if state["coins"] <= coins_at_start:
            problems.append(f"{case} save: the level won paid nothing ({coins_at_start} -> {state['coins']})")
        if case == "read-only" and db.read_bytes() != before:
            problems.append("read-only save: the file changed")
        print(f"damaged save ({case}): started, logged {said[0].strip() if said else '-'!r}, "
              f"played on, coins {coins_at_start} -> {state['coins']}")
    return problems


def two_copies(program, work, seed):
    """A second copy started on a folder a first one is playing on says so, writes nothing
    and fails; the first plays on and its coins are what the save keeps."""
    problems = []
    data = work / "two-copies"
    shutil.copytree(work / "reference", data)
    first = drv.Driver(program, data, seed=seed, now=LATER)
    first.send("store-int killtest-first 1")
    before = read_save(data)
    second = subprocess.run([program, "--headless", "--data-dir", str(data), "--seed", str(seed), "--now", LATER],
                            input="store-int coinBalance 1\ncall HomeScreen OnDailyBonusButtonPressed\nquit\n",
                            text=True, capture_output=True, timeout=120)
    if second.returncode == 0 or "another copy" not in second.stderr:
        problems.append(f"two copies: the second ran (status {second.returncode}, said {second.stderr.strip()!r})")
    if second.stdout.strip():
        problems.append(f"two copies: the second answered commands: {second.stdout[:200]!r}")
    if read_save(data) != before:
        problems.append("two copies: the second changed the save")
    won, errors, state = keep_playing(first)
    status = first.quit()
    save = read_save(data)
    if errors or status != 0 or not won or save.get("coinBalance") != state["coins"]:
        problems.append(f"two copies: the first did not play on whole (errors {errors}, status {status}, won {won}, "
                        f"coins {state['coins']}, saved {save.get('coinBalance')})")
    print(f"two copies: the second said {second.stderr.strip()!r} and ended with {second.returncode}; "
          f"the first played on to {state['coins']} coins, all saved")
    return problems


def fill(folder):
    filler = folder / "filler"
    try:
        with open(filler, "wb") as f:
            while True:
                f.write(b"\0" * 4096)
                f.flush()
    except OSError:
        pass  # full
    return filler


def disk_full(program, work, seed):
    """The data folder on a small disk that fills up during play: the game plays on with
    its writes pending and stores them once space is free; started on the full disk it
    leaves the save as it is (nothing moved aside) and ends saying so."""
    if os.geteuid() != 0:
        print("disk full: skipped (mounting a small tmpfs needs root)")
        return []
    mount = work / "small-disk"
    mount.mkdir()
    r = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", str(mount)], capture_output=True, text=True)
    if r.returncode != 0:
        print(f"disk full: skipped (cannot mount a tmpfs: {r.stderr.strip()})")
        return []
    problems = []
    try:
        for name in ("save.db", "save.db-wal", "save.db-shm"):
            if (work / "reference" / name).exists():
                shutil.copy2(work / "reference" / name, mount / name)
        saved = read_save(mount)
        d = drv.Driver(program, mount, seed=seed, now=LATER)
        start = d.state()
        filler = fill(mount)
        won, errors, state = keep_playing(d)
        pending = state.get("pendingWrites", 0)
        if start["coins"] != saved.get("coinBalance") or not won or errors or pending == 0:
            problems.append(f"disk full: started with {start['coins']} coins (saved {saved.get('coinBalance')}), "
                            f"played (won {won}, errors {errors}) with {pending} pending writes")
        filler.unlink()
        d.send("wait 2")
        after = d.state()
        status = d.quit()
        save = read_save(mount)
        if after.get("pendingWrites") or status != 0 or save.get("coinBalance") != after["coins"]:
            problems.append(f"disk full: after space came back {after.get('pendingWrites')} writes pending, "
                            f"status {status}, coins {after['coins']} saved as {save.get('coinBalance')}")
        # Launched on the full disk: the save cannot be read, so nothing starts over it.
        filler = fill(mount)
        launch = subprocess.run([program, "--headless", "--data-dir", str(mount), "--seed", str(seed), "--now", LATER],
                                input="state\nquit\n", text=True, capture_output=True, timeout=120)
        filler.unlink()
        aside = sorted(p.name for p in mount.iterdir() if ".damaged" in p.name)
        if launch.returncode == 0 and json.loads(launch.stdout.splitlines()[0])["coins"] != save.get("coinBalance"):
            problems.append(f"disk full: a launch on the full disk started a fresh game: {launch.stdout[:200]!r}")
        if aside or read_save(mount) != save:
            problems.append(f"disk full: a launch on the full disk changed the save (moved aside: {aside})")
        print(f"disk full: played from {start['coins']} to {state['coins']} coins with {pending} writes pending; "
              f"once space was free {after.get('pendingWrites')} pending and {save.get('coinBalance')} coins saved; "
              f"a launch on the full disk ended with {launch.returncode} ({launch.stderr.strip()[:120]!r}), "
              f"nothing moved aside")
    finally:
        subprocess.run(["umount", str(mount)], capture_output=True)
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--program", required=True)
    ap.add_argument("--kills", type=int, default=200)
    ap.add_argument("--seed", type=int, default=1, help="the game's seed and the kill moments' seed")
    ap.add_argument("--keep", action="store_true", help="keep the work folder")
    args = ap.parse_args()
    program = str(Path(args.program).resolve())
    work = Path(tempfile.mkdtemp(prefix="mindgrid-kill-"))
    rng = random.Random(args.seed)
    problems = []
    try:
        commands, stores, startup_keys = reference(program, work, args.seed)
        elapsed, lines = timed_replay(program, work, args.seed, commands)
        expected = lines[: len(commands)]
        print(f"reference: {len(commands)} commands, {sum(1 for a, b in zip(stores, stores[1:]) if a != b)} "
              f"of them changed the store; an unkilled replay takes {elapsed:.2f}s; "
              f"keys written at start: {sorted(startup_keys)}")
        for i, store in enumerate(stores):
            problems += check_grid_wins(store, f"reference, after {commands[i - 1]!r}" if i else "reference, at start")
        answered = []
        library = build_sync_kill(work)
        syncs = 0
        if library:
            count = work / "syncs"
            env = dict(os.environ, LD_PRELOAD=str(library), MINDGRID_SYNC_COUNT_FILE=str(count))
            timed_replay(program, work, args.seed, commands, env=env)
            syncs = count.stat().st_size if count.exists() else 0
            print(f"a replay makes {syncs} fsyncs; half the kills land at one of them")
        else:
            print("kills between commits: skipped (no C compiler for the preloaded library)")
        targeted = args.kills // 2 if syncs else 0
        for i in range(args.kills):
            if i < targeted:
                at = 1 + (i * syncs) // targeted
                done, found = kill_run(program, work, args.seed, commands, stores, startup_keys, 0, i, expected,
                                       sync_kill=(library, at))
                if done is None:
                    continue
            else:
                delay = rng.uniform(0, elapsed * 1.1)
                done, found = kill_run(program, work, args.seed, commands, stores, startup_keys, delay, i, expected)
            answered.append(done)
            problems += found
        if args.kills:
            mid = sum(1 for n in answered if 0 < n < len(commands))
            print(f"kills: {len(answered)} ({targeted} at an fsync), {mid} in mid-session (answers before the kill: "
                  f"min {min(answered)}, max {max(answered)} of {len(commands)}); problems: {len(problems)}")
        problems += damaged_save_runs(program, work, args.seed, work / "reference")
        problems += two_copies(program, work, args.seed)
        problems += disk_full(program, work, args.seed)
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    for p in problems[:50]:
        print("PROBLEM:", p)
    print("kill test:", "FAILED" if problems else "passed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
