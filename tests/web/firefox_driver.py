"""Firefox for the web tests: Debian's firefox-esr, headless in a window of phone size,
driven by puppeteer-core (tests/web/firefox, over WebDriver BiDi) through a small Node
process. Its driver answers the few Selenium calls the flows make, so the same flows play
in all three engines; pointer events from a mouse stand in for the finger, as in WebKit."""
import json
import os
import shutil
import subprocess
from pathlib import Path

from browser import Game, PHONE

FIREFOX = "/usr/bin/firefox-esr"
HERE = Path(__file__).resolve().parent / "firefox"


def missing_firefox():
    """Why the Firefox tests cannot run here, or None."""
    if not Path(FIREFOX).exists():
        return f"{FIREFOX} is missing (Debian: firefox-esr)"
    if not shutil.which("node"):
        return "node is missing (Debian: nodejs)"
    if not (HERE / "node_modules" / "puppeteer-core").is_dir():
        return "puppeteer-core is not installed (npm ci in tests/web/firefox)"
    return None


class Bridge:
    """The Node process and its one browser."""

    def __init__(self, profile):
        env = {**os.environ, "PUPPETEER_SKIP_DOWNLOAD": "1", "MINDGRID_FIREFOX": FIREFOX}
        self.proc = subprocess.Popen(["node", str(HERE / "bridge.mjs")], cwd=HERE, env=env, text=True,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.last = 0
        self.first = self.call("launch", profile=str(profile), width=PHONE["width"], height=PHONE["height"])

    def call(self, op, **args):
        self.last += 1
        self.proc.stdin.write(json.dumps({"id": self.last, "op": op, **args}) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError(f"the Firefox bridge ended during {op}")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError(f"Firefox: {op}: {answer['error']}")
        return answer["value"]

    def close(self):
        if self.proc.poll() is None:
            try:
                self.call("close")
            except RuntimeError:
                pass
            try:
                self.proc.wait(20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(5)


class Driver:
    """One page of the browser, answering as a Selenium driver does."""

    def __init__(self, bridge, page):
        self.bridge = bridge
        self.page = page
        self.timeout = 30

    def call(self, op, **args):
        return self.bridge.call(op, page=self.page, **args)

    def set_script_timeout(self, seconds):
        self.timeout = seconds

    def execute_script(self, body, *args):
        self.call("front")
        return self.call("script", body=body, args=list(args), timeout=self.timeout * 1000, **{"async": False})

    def execute_async_script(self, body, *args):
        self.call("front")
        return self.call("script", body=body, args=list(args), timeout=self.timeout * 1000, **{"async": True})

    def get(self, url):
        self.call("goto", url=url)

    def refresh(self):
        self.call("reload")

    @property
    def current_url(self):
        return self.call("url")

    def quit(self):
        self.bridge.close()


class Firefox(Game):
    kind = "firefox"

    def __init__(self, profile):
        super().__init__(profile)
        self.bridge = None

    def open(self, url):
        self.bridge = Bridge(self.profile)
        self.driver = Driver(self.bridge, self.bridge.first)
        if url:
            self.driver.get(url)
        return self

    def new_tab(self, url):
        """A second page of this browser (the same profile) on url."""
        other = Firefox(self.profile)
        other.bridge = self.bridge
        other.driver = Driver(self.bridge, self.bridge.call("newPage"))
        other.driver.get(url)
        other.closes_browser = False
        return other

    closes_browser = True

    def touch(self, x, y, hold=0.05):
        self.driver.call("front")
        self.driver.call("mouse", points=[[x, y]], hold=hold, pause=0)

    def drag(self, x, y, dy, steps=10, pause=0.03):
        self.driver.call("front")
        self.driver.call("mouse", points=[[x, y + dy * i / steps] for i in range(steps + 1)], hold=0, pause=pause)

    def console(self):
        return self.driver.call("console")

    def close(self):
        if self.driver and self.closes_browser:
            self.bridge.close()
        self.driver = None
