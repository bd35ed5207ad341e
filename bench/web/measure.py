#!/usr/bin/python3
"""Figures of the web build in headless Chromium on this machine, without throttling:
download sizes (as the server sends them: the Brotli copies beside the files), time to the game's first frame on a
first visit and from the service worker's cache, memory after start, frames drawn over
10 idle seconds, frame cost while a board animates, touch-to-frame latency, and the cost
of the daily bonus's pulse drawn by areas and drawn whole every frame. Prints one JSON
object.

`measure.py pulse [ROUNDS]` measures the pulse only, against two floor pages (bench/web/
floor/) in one interleaved run: the pulse on its own layer (as the page plays it), the
pulse drawn by the game's canvas (?layers=off), a page whose requestAnimationFrame loop
redraws a button-sized rectangle, and the same pulse as a CSS animation; the medians of
the rounds and each beside the floors. `measure.py tap [TAPS]` measures taps, from a
touch's release (its event's time stamp) to the next animation frame after the one that
drew the answer (the answer on screen), on a board and on the rAF floor page (bare, and
with a pressed look drawn in the frame after the touch goes down, as the game's cells
show), interleaved, with how late the page's pointerup handlers began and in which
animation frame after the release the answer was drawn. `measure.py frames` the frame costs
only (a board, the pulse), to compare two builds of the program: MINDGRID_SITE names
another site folder than build/web/site."""
import gzip
import json
import os
import shutil
import statistics
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "web"))
import browser  # noqa: E402
import flows  # noqa: E402

SITE = Path(os.environ.get("MINDGRID_SITE", ROOT / "build" / "web" / "site")).resolve()
browser.SITE = SITE  # the server serves it
COMPRESSED = {".wasm", ".js", ".json", ".html", ".css", ".svg", ".webmanifest", ".ttf", ".wav"}


def served_size(path: Path) -> int:
    """The bytes web/serve.py sends a browser that takes Brotli."""
    if path.suffix not in COMPRESSED:
        return path.stat().st_size
    copy = path.with_name(path.name + ".br")
    return copy.stat().st_size if copy.exists() else len(gzip.compress(path.read_bytes(), 6))


def sizes():
    listing = json.loads((SITE / "build.json").read_text())
    files, later = listing["files"], listing["later"]
    first = sum(served_size(SITE / f) for f in files) + served_size(SITE / "sw.js")
    program = [SITE / f for f in files if f.startswith("mindgrid.")]  # the program and its glue, hashed names
    return {
        "program_compressed_bytes": sum(served_size(f) for f in program),
        "program_bytes": sum(f.stat().st_size for f in program),
        "first_visit_bytes": first,
        "first_visit_files": len(files) + 1,
        "later_episodes_bytes": sum(served_size(SITE / f) for f in later),
    }


def first_frame_ms(g):
    return g.js("const m = performance.getEntriesByName('mindgrid-first-frame')[0]; return m ? m.startTime : null;")


def browser_cpu_ms(g):
    """Processor time so far of every process of the browser, in ms."""
    ticks = os.sysconf("SC_CLK_TCK")
    total = 0
    for pid in browser.descendants(g.service.process.pid):
        try:
            stat = Path(f"/proc/{pid}/stat").read_text()
        except OSError:
            continue
        fields = stat[stat.rindex(")") + 2:].split()
        total += int(fields[11]) + int(fields[12])  # utime, stime
    return total * 1000 / ticks


def task_seconds(g):
    metrics = g.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def pulse(server, redraw, extra=""):
    """Ten seconds of the daily bonus's doubled-claim button pulsing, a returning player's
    new day, drawn by areas or whole: the browser's processor time, the page's main thread,
    the frames and what each cost the game, and the share of the canvas redrawn."""
    profile = tempfile.mkdtemp(prefix="mindgrid-bench-")
    g = browser.Chromium(profile)
    try:
        g.open(server.url(f"seed=1&now=2026-03-02T10:00:00&sw=off&redraw={redraw}{extra}"))
        g.ready()
        g.run("store-int SelectLanguage 1")
        flows.saved(g)
        g.run("restart")
        time.sleep(1)
        g.ready()
        if not g.wait_for(lambda: g.is_open("DailyBonus"), 10):
            raise RuntimeError(f"no daily bonus: {g.state()}")
        time.sleep(3)  # the popup has opened; only the button moves
        g.driver.execute_cdp_cmd("Performance.enable", {})
        g.js("window.mindgrid.frameMs.length = 0;")
        drawn0 = g.js("return Object.assign({}, window.mindgrid.drawn)")
        cpu0, task0 = browser_cpu_ms(g), task_seconds(g)
        time.sleep(10)
        cpu1, task1 = browser_cpu_ms(g), task_seconds(g)
        drawn1 = g.js("return Object.assign({}, window.mindgrid.drawn)")
        costs = sorted(g.js("return window.mindgrid.frameMs")) or [0]
        canvas = g.js("const c = document.getElementById('canvas'); return [c.width, c.height]")
        frames = drawn1["frames"] - drawn0["frames"]
        return {
            "on_its_layer": g.js("return window.mindgrid.page.layer.element.style.display === 'block'"),
            "canvas": f"{canvas[0]}x{canvas[1]}",
            "browser_cpu_ms_10s": round(cpu1 - cpu0),
            "page_main_thread_ms_10s": round((task1 - task0) * 1000),
            "frames_drawn_10s": frames,
            "frame_cost_ms_median": round(statistics.median(costs), 2),
            "frame_cost_ms_p95": round(costs[max(0, int(len(costs) * 0.95) - 1)], 2),
            "redrawn_share": round((drawn1["pixels"] - drawn0["pixels"]) / max(1, frames) / (canvas[0] * canvas[1]), 4),
        }
    finally:
        g.close()
        shutil.rmtree(profile, ignore_errors=True)


FLOORS = Path(__file__).resolve().parent / "floor"


def floor_pulse(page):
    """Ten seconds of a floor page's pulse: the browser's processor time and main thread."""
    profile = tempfile.mkdtemp(prefix="mindgrid-bench-")
    g = browser.Chromium(profile)
    try:
        g.open((FLOORS / page).as_uri())
        time.sleep(3)
        g.driver.execute_cdp_cmd("Performance.enable", {})
        cpu0, task0 = browser_cpu_ms(g), task_seconds(g)
        time.sleep(10)
        cpu1, task1 = browser_cpu_ms(g), task_seconds(g)
        return {"browser_cpu_ms_10s": round(cpu1 - cpu0), "page_main_thread_ms_10s": round((task1 - task0) * 1000)}
    finally:
        g.close()
        shutil.rmtree(profile, ignore_errors=True)


def pulse_against_floors(rounds):
    server = browser.Server().start()
    runs = {"layer": [], "canvas": [], "floor_raf": [], "floor_css": []}
    try:
        for _ in range(rounds):
            runs["layer"].append(pulse(server, "areas"))
            runs["canvas"].append(pulse(server, "areas", "&layers=off"))
            runs["floor_raf"].append(floor_pulse("raf.html"))
            runs["floor_css"].append(floor_pulse("css.html"))
    finally:
        server.stop()
    med = {k: round(statistics.median(r["browser_cpu_ms_10s"] for r in v)) for k, v in runs.items()}
    out = {"rounds": rounds, "browser_cpu_ms_10s_median": med}
    for k in ("layer", "canvas"):
        out[f"{k}_to_raf_floor"] = round(med[k] / med["floor_raf"], 2)
        out[f"{k}_to_css_floor"] = round(med[k] / med["floor_css"], 2)
    out["runs"] = runs
    return out


# Each pointer release: how late the page's first pointerup listener ran after the event's
# time stamp, when the next animation frame came after the one that drew the answer (the
# game's or the floor's count of drawn frames went up), and which animation frame after
# the release drew it (1: the first; 0: the game's frame had been asked for before the
# release and drew it in the first frame, before the probe's callback, so the answer is on
# screen at the frame after that). Listens in the capture phase, before the page's own
# listener, so its frame callback runs before the page's in a frame.
#
# Why a handler begins late here: Chromium's Input.dispatchTouchEvent holds each touch
# until the page's next frame has been committed (a visual-state callback). On a page
# whose compositor took the last display frame (it drew a moment ago, as a pressed look
# does) that is the next vsync; on one idle for a while, at once. A finger on a phone does
# not wait for that, so the figures are read beside a floor with the same pressed look.
TAP_PROBE = """
window.tapProbe = [];
addEventListener('pointerup', (e) => {
  const drawn = () => window.mindgrid ? window.mindgrid.drawn.frames : window.floor.drawn;
  const t0 = e.timeStamp, begun = performance.now() - t0, d0 = drawn();
  let frames = 0;
  const done = (t) => window.tapProbe.push({ begun, painted: t - t0, frame: frames });
  const look = (t) => {
    if (drawn() > d0) return frames > 0 ? done(t) : requestAnimationFrame(done);
    frames++;
    if (t - t0 < 1000) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}, true);
"""


def taps_on_board(server, count):
    profile = tempfile.mkdtemp(prefix="mindgrid-bench-")
    g = browser.Chromium(profile).open(None)
    try:
        g.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": TAP_PROBE})
        g.driver.get(server.url("seed=1&now=2026-03-02T10:00:00&sw=off"))
        g.ready()
        flows.first_launch_german(g)
        targets = flows.open_schulte(g)
        # The cells' places first: a driver command plays a game frame, and one just before
        # a touch would hold the touch back for the next vsync (see TAP_PROBE).
        places = [g.centre("GameManagerScreen", cell["name"]) for cell in targets[:count]]
        g.js("window.tapProbe.length = 0")
        # A bare touch, as on the floor page: the tests' tap polls the page every 2 ms
        # until its release arrives, which keeps the main thread busy at that moment.
        for x, y in places:
            time.sleep(0.3)
            g.touch(x, y)
            time.sleep(0.2)
            g.settle("settle 1.3")
            time.sleep(0.2)
        return g.js("return window.tapProbe")
    finally:
        g.close()
        shutil.rmtree(profile, ignore_errors=True)


def taps_on_floor(count, query="tap"):
    profile = tempfile.mkdtemp(prefix="mindgrid-bench-")
    g = browser.Chromium(profile).open(None)
    try:
        g.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": TAP_PROBE})
        g.driver.get((FLOORS / "raf.html").as_uri() + "?" + query)
        time.sleep(1)
        for _ in range(count):
            g.touch(300, 650)
            time.sleep(0.5)
        return g.js("return window.tapProbe")
    finally:
        g.close()
        shutil.rmtree(profile, ignore_errors=True)


def taps_against_floor(taps):
    server = browser.Server().start()
    game, floor, pressed = [], [], []
    try:
        for _ in range(2):
            game += taps_on_board(server, taps)
            floor += taps_on_floor(taps)
            pressed += taps_on_floor(taps, "tap&press")
    finally:
        server.stop()

    def summary(probe):
        painted = sorted(p["painted"] for p in probe)
        begun = sorted(p["begun"] for p in probe)
        return {"taps": len(probe), "painted_ms_median": round(statistics.median(painted), 1),
                "painted_ms_max": round(painted[-1], 1), "handler_late_ms_median": round(statistics.median(begun), 1),
                "handler_late_ms_range": [round(begun[0], 1), round(begun[-1], 1)],
                "drawn_in_frame_after_release": sorted({p["frame"] for p in probe})}
    out = {"board": summary(game), "floor_raf": summary(floor), "floor_raf_pressed": summary(pressed)}
    out["board_to_floor"] = round(out["board"]["painted_ms_median"] / out["floor_raf"]["painted_ms_median"], 2)
    out["board_to_pressed_floor"] = round(
        out["board"]["painted_ms_median"] / out["floor_raf_pressed"]["painted_ms_median"], 2)
    return out


def frames():
    """The game's frame costs on a board and in the pulse, one fresh profile each."""
    server = browser.Server().start()
    profile = tempfile.mkdtemp(prefix="mindgrid-bench-")
    g = browser.Chromium(profile)
    out = {}
    try:
        g.open(server.url())
        g.ready()
        flows.first_launch_german(g)  # the language picker and the daily bonus
        time.sleep(1)
        out.update(board_frame_costs(g, 3))
        g.close()
        pulse_whole = pulse(server, "whole")
        out["pulse_whole_frame_cost_ms_median"] = pulse_whole["frame_cost_ms_median"]
        out["pulse_whole_frame_cost_ms_p95"] = pulse_whole["frame_cost_ms_p95"]
        out["pulse_whole_main_thread_ms_10s"] = pulse_whole["page_main_thread_ms_10s"]
    finally:
        g.close()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)
    return out


def board_frame_costs(g, digits):
    """The game's frame costs while the Schulte board fades in and five of its cells are
    tapped; the input costs of those taps stay in window.mindgrid.inputMs."""
    targets = flows.open_schulte(g)
    g.js("window.mindgrid.frameMs.length = 0; window.mindgrid.inputMs.length = 0;")
    for cell in targets[:5]:
        g.tap("GameManagerScreen", cell["name"], settle=1.3)
    costs = sorted(g.js("return window.mindgrid.frameMs"))
    return {"board_frame_cost_ms_median": round(statistics.median(costs), digits),
            "board_frame_cost_ms_p95": round(costs[int(len(costs) * 0.95) - 1], digits),
            "board_frames_measured": len(costs)}


def main():
    if sys.argv[1:2] == ["pulse"]:
        print(json.dumps(pulse_against_floors(int(sys.argv[2]) if len(sys.argv) > 2 else 3), indent=1))
        return
    if sys.argv[1:2] == ["tap"]:
        print(json.dumps(taps_against_floor(int(sys.argv[2]) if len(sys.argv) > 2 else 8), indent=1))
        return
    if sys.argv[1:] == ["frames"]:
        print(json.dumps(frames(), indent=1))
        return
    out = sizes()
    server = browser.Server().start()
    profile = tempfile.mkdtemp(prefix="mindgrid-bench-")
    g = browser.Chromium(profile)
    try:
        g.open(server.url())
        g.ready()
        time.sleep(0.5)
        out["first_frame_first_visit_ms"] = round(first_frame_ms(g), 1)
        g.driver.set_script_timeout(60)
        g.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.ready.then(() => { (function poll() {"
            " navigator.serviceWorker.controller ? done(true) : setTimeout(poll, 50); })(); });")
        cached = []
        for _ in range(5):
            g.driver.refresh()
            g.ready()
            time.sleep(0.3)
            cached.append(first_frame_ms(g))
        out["first_frame_from_cache_ms_median_of_5"] = round(statistics.median(cached), 1)
        g.driver.execute_cdp_cmd("Performance.enable", {})
        # After the reloads the picker was left open once and is not shown again.
        time.sleep(2)
        metrics = {m["name"]: m["value"] for m in g.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
        out["js_heap_mb"] = round(metrics["JSHeapUsedSize"] / 1e6, 1)
        out["wasm_memory_mb"] = round(g.js("return window.mindgrid.module.HEAP8.length") / 1e6, 1)
        drawn = g.js("return window.mindgrid.page.canvas.drawnFrames")
        wakes = g.js("return window.mindgrid.frames")
        time.sleep(10)
        out["idle_10s_drawn_frames"] = g.js("return window.mindgrid.page.canvas.drawnFrames") - drawn
        out["idle_10s_wakes"] = g.js("return window.mindgrid.frames") - wakes
        # A board that animates: the Schulte board fading in and its cells marked.
        out.update(board_frame_costs(g, 2))
        latency = g.js("return window.mindgrid.inputMs")
        out["touch_to_frame_ms_median"] = round(statistics.median(latency), 1)
        out["touch_to_frame_ms_max"] = round(max(latency), 1)
        g.close()
        for r in ("areas", "whole"):
            out[f"bonus_pulse_{r}"] = pulse(server, r)
    finally:
        g.close()
        server.stop()
    print(json.dumps(out, indent=1))


if __name__ == "__main__":
    main()
