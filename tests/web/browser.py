"""Browsers for the web tests: headless Chromium emulating a phone (412x915 CSS pixels at
ratio 2.625, with touch) driven by real touch events through the DevTools protocol, and
WebKitGTK under Xvfb driven by pointer events. Both speak to the game only through
window.mindgrid.run to find widgets and read state; the taps go through the browser's
own input pipeline at the widgets' positions."""
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SITE = ROOT / "build" / "web" / "site"
PHONE = {"width": 412, "height": 915, "pixelRatio": 2.625, "touch": True}
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WEBKITDRIVER = "/usr/bin/WebKitWebDriver"


def missing_browsers():
    """Why the browser tests cannot run here, or None."""
    try:
        import selenium  # noqa: F401
    except ImportError:
        return "python3-selenium is not installed"
    for f in (CHROMIUM, CHROMEDRIVER):
        if not Path(f).exists():
            return f"{f} is missing (Debian: chromium, chromium-driver)"
    return None


def missing_webkit():
    try:
        import selenium  # noqa: F401
    except ImportError:
        return "python3-selenium is not installed"
    if not Path(WEBKITDRIVER).exists():
        return f"{WEBKITDRIVER} is missing (Debian: webkit2gtk-driver)"
    if not shutil.which("Xvfb"):
        return "Xvfb is missing (Debian: xvfb)"
    return None


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """web/serve.py on the built site, on a port of its own."""

    def __init__(self, port=None):
        self.port = port or free_port()
        self.proc = None

    def start(self):
        self.proc = subprocess.Popen([sys.executable, str(ROOT / "web" / "serve.py"), str(SITE), "--port",
                                      str(self.port)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while time.time() < deadline:
            try:
                socket.create_connection(("127.0.0.1", self.port), 0.2).close()
                return self
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("the web server did not start")

    def stop(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait(5)
            self.proc = None

    def url(self, query="seed=1&now=2026-03-02T10:00:00"):
        return f"http://127.0.0.1:{self.port}/?{query}"


def descendants(pid):
    """Every process below pid, from /proc."""
    children = {}
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            stat = (entry / "stat").read_text()
            ppid = int(stat[stat.rindex(")") + 2:].split()[1])
        except (OSError, ValueError):
            continue
        children.setdefault(ppid, []).append(int(entry.name))
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        for c in children.get(p, []):
            out.append(c)
            todo.append(c)
    return out


# Counts the page's pointer releases (in the capture phase, before the game's own
# listener), so a step can tell when its touch has reached the game.
RELEASES = ("if (!('mgTestReleases' in window)) {"
            "  window.mgTestReleases = 0;"
            "  addEventListener('pointerup', () => { window.mgTestReleases++; }, true);"
            "}"
            "return window.mgTestReleases;")


def alive(pid):
    try:
        stat = Path(f"/proc/{pid}/stat").read_text()
    except OSError:
        return False
    return stat[stat.rindex(")") + 2] != "Z"


class Game:
    """One browser with the game page open. Subclasses give touch(x, y) and drag(x, y, dy)."""

    kind = "chromium"

    def __init__(self, profile=None):
        self.profile = profile
        self.driver = None
        # The driver line a step waits on after its touch: until the scene is at rest. A
        # test whose save refuses writes keeps the scene from rest and shortens it.
        self.rest = "settle"

    # --- the driver language ------------------------------------------------------
    def run(self, line, timeout=30):
        self.driver.set_script_timeout(timeout)
        answer = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "window.mindgrid.run(arguments[0]).then(done, (e) => done(JSON.stringify({error: String(e)})));", line)
        return json.loads(answer)

    def state(self):
        return self.run("state")

    def is_open(self, window):
        return window in self.state()["windows"]

    def wait_for(self, check, seconds=5, step=0.05):
        deadline = time.time() + seconds
        while True:
            value = check()
            if value or time.time() > deadline:
                return value
            time.sleep(step)

    def ready(self, seconds=30):
        """Waits until the game has drawn its first frame."""
        self.driver.set_script_timeout(seconds)
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "const t0 = Date.now();"
            "(function poll() {"
            "  if (window.mindgrid && window.mindgrid.module && window.mindgrid.frames > 0) return done(true);"
            "  if (Date.now() - t0 > arguments[0]) return done(false);"
            "  setTimeout(poll, 20);"
            "})();", seconds * 1000)

    def centre(self, window, obj=""):
        r = self.run(f"rect {window} {obj}".strip())
        if "error" in r:
            raise AssertionError(f"no widget {window} {obj}: {r}")
        return r["x"] + r["w"] / 2, r["y"] + r["h"] / 2

    def settle(self, line=None):
        """Waits until the game reports its scene at rest: windows opened or closed,
        animations and delayed calls over, writes saved (the driver's settle)."""
        return self.run(line or self.rest)

    def tap(self, window, obj="", settle=True):
        """Touches a widget's centre and waits until the game has played the touch, then:
        settle True, until its scene is at rest; a number S, until it is at rest but for
        work due more than S seconds on (`settle S`); False, for just that frame; None,
        for nothing at all (a touch that leaves the page)."""
        x, y = self.centre(window, obj)
        return self.played(lambda: self.touch(x, y), settle)

    def swipe(self, x, y, dy, settle=True):
        """drag(), waited for as tap() waits."""
        return self.played(lambda: self.drag(x, y, dy), settle)

    def rest_after(self, settle):
        if settle is True:
            return self.rest
        return f"settle {settle}" if settle else "frames 1"

    def played(self, gesture, settle):
        if settle is None:
            return gesture()
        before = self.js(RELEASES)
        gesture()
        self.driver.set_script_timeout(60)
        answer = self.driver.execute_async_script(
            "const [before, line, done] = arguments;"
            "const t0 = Date.now();"
            "(function poll() {"
            "  if (window.mgTestReleases > before || Date.now() - t0 > 5000)"
            "    return window.mindgrid.run(line).then(done, (e) => done(JSON.stringify({error: String(e)})));"
            "  setTimeout(poll, 2);"
            "})();", before, self.rest_after(settle))
        return json.loads(answer)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def close(self):
        if self.driver:
            try:
                self.driver.quit()
            except Exception:  # a killed browser has no session left
                pass
            self.driver = None


class Chromium(Game):
    """Headless Chromium, emulating the phone unless phone=False (a desktop window, whose
    touchpad pinch the browser does zoom by)."""

    kind = "chromium"

    def __init__(self, profile=None, phone=True, lang=None):
        super().__init__(profile)
        self.phone = phone
        self.lang = lang  # the browser's language, e.g. "fr-FR"

    def open(self, url):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        o = webdriver.ChromeOptions()
        o.binary_location = CHROMIUM
        o.add_argument("--headless=new")
        o.add_argument("--disable-gpu")
        o.add_argument("--no-first-run")
        o.add_argument("--disable-background-networking")
        o.add_argument("--hide-scrollbars")
        if os.geteuid() == 0:
            o.add_argument("--no-sandbox")  # root cannot use Chromium's sandbox
        if self.profile:
            o.add_argument(f"--user-data-dir={self.profile}")
        if self.phone:
            o.add_experimental_option("mobileEmulation", {"deviceMetrics": PHONE})
        if self.lang:
            o.add_argument(f"--lang={self.lang}")
            o.add_experimental_option("prefs", {"intl.accept_languages": self.lang})
        o.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.service = Service(executable_path=CHROMEDRIVER)
        self.driver = webdriver.Chrome(service=self.service, options=o)
        if url:
            self.driver.get(url)
        return self

    def touch(self, x, y, hold=0.05):
        """A finger down and up at CSS pixel (x, y), through the browser's touch input."""
        point = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        if hold:
            time.sleep(hold)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def drag(self, x, y, dy, steps=10, pause=0.03):
        """A finger put down at (x, y), moved dy CSS pixels in `steps` moves, and lifted."""
        def point(py):
            return [{"x": x, "y": py, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point(y)})
        for i in range(1, steps + 1):
            time.sleep(pause)
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                        {"type": "touchMove", "touchPoints": point(y + dy * i / steps)})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def touches_apart(self, first, second, apart, hold=0.02):
        """Two fingers, one after the other, the second going down `apart` seconds after the
        first (a short touch each)."""
        t0 = time.monotonic()
        self.touch(*first, hold=hold)
        time.sleep(max(0.0, t0 + apart - time.monotonic()))
        self.touch(*second, hold=hold)

    def console(self):
        return [entry["message"] for entry in self.driver.get_log("browser")]

    def kill(self):
        """SIGKILL for every process of this browser, the driver included."""
        pid = self.service.process.pid
        killed = descendants(pid) + [pid]
        for p in killed:
            try:
                os.kill(p, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.service.process.wait(5)
        # Until every one has ended (or is only a zombie left to be reaped).
        deadline = time.time() + 5
        while any(alive(p) for p in killed) and time.time() < deadline:
            time.sleep(0.02)
        self.driver = None


class Xvfb:
    def __init__(self):
        self.proc = None
        self.display = None

    def start(self):
        for n in range(90, 120):
            if not Path(f"/tmp/.X11-unix/X{n}").exists() and not Path(f"/tmp/.X{n}-lock").exists():
                self.display = f":{n}"
                break
        self.proc = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "500x1000x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while not Path(f"/tmp/.X11-unix/X{self.display[1:]}").exists():
            if time.time() > deadline:
                raise RuntimeError("Xvfb did not start")
            time.sleep(0.05)
        return self

    def stop(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait(5)


class WebKit(Game):
    """WebKitGTK in a window of phone width; it has no touch emulation, so pointer
    events (a mouse) stand in for the finger."""

    kind = "webkit"

    def __init__(self, display, profile=None):
        super().__init__(profile)
        self.display = display

    def open(self, url):
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.options import Options
        os.environ["DISPLAY"] = self.display
        o = Options()
        minibrowser = next(iter(sorted(Path("/usr/lib/x86_64-linux-gnu").glob("webkit2gtk-4.*/MiniBrowser"))), None)
        if minibrowser:
            o.binary_location = str(minibrowser)
            o.add_argument("--automation")
        self.driver = webdriver.WebKitGTK(executable_path=WEBKITDRIVER, options=o)
        self.driver.set_window_rect(0, 0, 412, 915)
        if url:
            self.driver.get(url)
        return self

    def console(self):
        return []

    def touch(self, x, y, hold=0.05):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.webdriver.common.actions.pointer_input import PointerInput
        from selenium.webdriver.common.actions import interaction
        pointer = PointerInput(interaction.POINTER_MOUSE, "finger")
        actions = ActionBuilder(self.driver, mouse=pointer)
        actions.pointer_action.move_to_location(int(round(x)), int(round(y)))
        actions.pointer_action.pointer_down()
        actions.pointer_action.pause(hold)
        actions.pointer_action.pointer_up()
        actions.perform()

    def drag(self, x, y, dy, steps=10, pause=0.03):
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.webdriver.common.actions.pointer_input import PointerInput
        from selenium.webdriver.common.actions import interaction
        pointer = PointerInput(interaction.POINTER_MOUSE, "finger")
        actions = ActionBuilder(self.driver, mouse=pointer)
        actions.pointer_action.move_to_location(int(round(x)), int(round(y)))
        actions.pointer_action.pointer_down()
        for i in range(1, steps + 1):
            actions.pointer_action.pause(pause)
            actions.pointer_action.move_to_location(int(round(x)), int(round(y + dy * i / steps)))
        actions.pointer_action.pointer_up()
        actions.perform()
