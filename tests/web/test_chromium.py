"""The web build in headless Chromium emulating a phone, driven by real touch events."""
import os
import shutil
import tempfile
import time
import unittest
from datetime import datetime
from pathlib import Path

import browser
import flows
from browser import Chromium, Server

REASON = browser.missing_browsers()


def tearDownModule():
    if SERVER.proc:
        SERVER.stop()


SERVER = Server()
CONTROL_PAGE = (Path(__file__).parent / "control.html").as_uri()


@unittest.skipIf(REASON, REASON or "")
class ChromiumPhone(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not SERVER.proc:
            SERVER.start()

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="mindgrid-chromium-")
        self.game = None

    def tearDown(self):
        if self.game:
            self.game.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, query=None, sw="off"):
        """A fresh browser on this test's profile; the service worker stays off unless the
        test is about it, so each test starts from the server's files."""
        q = query or "seed=1&now=2026-03-02T10:00:00"
        if sw:
            q += f"&sw={sw}"
        self.game = Chromium(self.profile).open(SERVER.url(q))
        self.assertTrue(self.game.ready(), f"no first frame: {self.game.console()}")
        return self.game

    def test_first_launch_board_word_and_reload(self):
        g = self.open()
        flows.play_and_reload(self, g)

    def test_back_asks_to_quit_and_yes_leaves_the_game(self):
        g = Chromium(self.profile).open(CONTROL_PAGE)  # the page the player came from
        self.game = g
        g.driver.get(SERVER.url("seed=1&now=2026-03-02T10:00:00&sw=off"))
        self.assertTrue(g.ready())
        flows.first_launch_german(g)
        g.driver.back()
        self.assertTrue(g.wait_for(lambda: g.is_open("QuitGame"), 3), g.state())
        self.assertEqual(g.state()["stack"][-1], "QuitGame")
        # The page is still the game, and back stays armed.
        self.assertIn("127.0.0.1", g.driver.current_url)
        g.settle()  # the question opens fully before it takes touches
        g.tap("QuitGame", "btnNo")
        self.assertTrue(g.wait_for(lambda: not g.is_open("QuitGame"), 3), g.state())
        g.driver.back()
        self.assertTrue(g.wait_for(lambda: g.is_open("QuitGame"), 3), g.state())
        # Yes: a tab goes back out of the game's history, to the page before it.
        g.settle()
        g.tap("QuitGame", "btnYes", settle=None)
        self.assertTrue(g.wait_for(lambda: g.driver.current_url == CONTROL_PAGE, 5), g.driver.current_url)

    def test_kill_after_hint_purchase_keeps_it(self):
        g = self.open()
        flows.first_launch_german(g)
        g.run("store-int coinBalance 5000")  # enough for every purchase below
        g.run("restart")
        self.assertTrue(g.ready())
        expected = g.wait_for(lambda: g.state()["coins"], 3)
        self.assertEqual(expected, 5000)
        lost = []
        for n in range(20):
            coins = flows.buy_hint(g)
            self.assertLess(coins, expected, f"purchase {n} cost nothing")
            expected = coins
            flows.saved(g)  # the purchase's transaction has completed
            g.kill()
            g = self.game = Chromium(self.profile).open(SERVER.url("seed=1&now=2026-03-02T10:00:00&sw=off"))
            self.assertTrue(g.ready(), f"no first frame after kill {n}")
            got = g.state()["coins"]
            if got != expected:
                lost.append((n, expected, got))
                expected = got
        self.assertEqual(lost, [], "purchases lost to a kill (n, expected coins, coins after the restart)")

    def test_offline_reload_plays_episode_one(self):
        g = self.open(sw=None)
        flows.first_launch_german(g)
        g.driver.set_script_timeout(60)
        controlled = g.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.ready.then(() => {"
            "  (function poll() { navigator.serviceWorker.controller ? done(true) : setTimeout(poll, 50); })();"
            "});")
        self.assertTrue(controlled)
        flows.saved(g)
        SERVER.stop()
        try:
            g.driver.refresh()
            self.assertTrue(g.ready(), f"no game offline: {g.console()}")
            self.assertEqual(g.state()["lang"], "DE")
            flows.solve_first_word(g)
            self.assertEqual(flows.failed_pictures(g), [], "pictures missing offline")
        finally:
            SERVER.start()

    def test_a_hidden_page_pauses_and_a_return_after_ten_seconds_starts_a_new_session(self):
        g = self.open()
        flows.first_launch_german(g)
        self.assertTrue(g.wait_for(lambda: "sessionCount" in g.state()["store"], 3), "the launch counted no session")
        sessions = g.state()["store"]["sessionCount"]

        def visibility(hidden):
            # A minimised window hides the page, as a phone does when the player leaves the game.
            if hidden:
                g.driver.minimize_window()
            else:
                g.driver.maximize_window()
            want = "hidden" if hidden else "visible"
            self.assertTrue(g.wait_for(lambda: g.js("return document.visibilityState") == want, 3), want)

        visibility(True)
        hidden = g.state()
        self.assertIn("lastPauseTime", hidden["store"], "the game did not pause")
        clock = g.run("clock 0")["now"]
        time.sleep(1.2)
        self.assertEqual(g.state()["t"], hidden["t"], "the game ran while the page was hidden")
        visibility(False)
        self.assertTrue(g.wait_for(lambda: g.state()["t"] > hidden["t"], 3), "the game did not resume")
        away = datetime.fromisoformat(g.run("clock 0")["now"]) - datetime.fromisoformat(clock)
        self.assertGreaterEqual(away.total_seconds(), 1, "the device clock lost the time away")
        g.settle()  # a new session would be counted a second after the return
        back = g.state()
        self.assertEqual(back["store"]["sessionCount"], sessions, "a short absence started a new session")
        self.assertIn("lastPauseTime", back["store"])
        self.assertEqual(g.js("return innerWidth"), 412, "the page lost the phone's width")
        # Away for more than 10 s (the device clock moved on while the page is hidden).
        visibility(True)
        g.run("clock 11")
        visibility(False)
        self.assertTrue(g.wait_for(lambda: g.state()["store"]["sessionCount"] == sessions + 1, 3),
                        f"no new session after 11 s away: {g.state()['store']}")
        self.assertNotIn("lastPauseTime", g.state()["store"])

    def test_two_taps_on_the_current_and_next_target_are_two_right_taps_and_zoom_nothing(self):
        g = self.open()
        flows.first_launch_german(g)
        targets = flows.open_schulte(g)
        current, following = targets[0], targets[1]
        a, b = g.centre("GameManagerScreen", current["name"]), g.centre("GameManagerScreen", following["name"])
        g.js("window.touchStarts = [];"
             "addEventListener('touchstart', (e) => touchStarts.push(e.timeStamp), {capture: true, passive: true});")
        g.touches_apart(a, b, 0.1)
        g.settle()
        starts = g.js("return touchStarts")
        self.assertEqual(len(starts), 2, starts)
        self.assertLess(abs((starts[1] - starts[0]) / 1000 - 0.1), 0.04, f"the touches were not 0.1 s apart: {starts}")
        grid = g.run("grid")
        # Each tap is judged against the target of its moment: both are right.
        found = {c["name"] for c in grid["cells"] if c["found"]}
        self.assertEqual(found, {current["name"], following["name"]}, grid)
        self.assertEqual((grid["countCur"], grid["error"]), (2, 0), grid)
        self.assertEqual(g.js("return visualViewport.scale"), 1)
        # The controls. This Chromium's phone emulation zooms no page by a double tap or a
        # pinch (touch events, tap and pinch gestures; headless and in a window), so a
        # page without the game's viewport shows the emulation's own scale: laid out at a
        # desktop width, it is shown scaled down.
        g.driver.get(CONTROL_PAGE)
        g.touches_apart(a, b, 0.1)
        g.wait_for(lambda: round(g.js("return visualViewport.scale"), 2) != 1, 3)
        self.assertNotAlmostEqual(g.js("return visualViewport.scale"), 1, 2, "the control page shows no scale change")
        # A desktop window does zoom by the touchpad's pinch: the control page zooms, the
        # game's page does not.
        desk = Chromium(None, phone=False).open(CONTROL_PAGE)
        try:
            scales = {}
            zoomed_in = 0.5  # how long the control page took to show its zoom, twice over
            for name, url in (("control", CONTROL_PAGE), ("game", SERVER.url("seed=1&now=2026-03-02T10:00:00&sw=off"))):
                desk.driver.get(url)
                if name == "game":
                    self.assertTrue(desk.ready())
                t0 = time.monotonic()
                desk.driver.execute_cdp_cmd("Input.synthesizePinchGesture",
                                            {"x": 150, "y": 300, "scaleFactor": 2.0, "gestureSourceType": "mouse"})
                desk.wait_for(lambda: round(desk.js("return visualViewport.scale"), 2) != 1,
                              3 if name == "control" else zoomed_in, 0.02)
                if name == "control":
                    zoomed_in = max(0.2, 2 * (time.monotonic() - t0))
                scales[name] = round(desk.js("return visualViewport.scale"), 2)
            self.assertEqual(scales, {"control": 2.0, "game": 1.0})
        finally:
            desk.close()

    def test_a_tap_is_answered_in_the_first_animation_frame_after_the_release(self):
        """Right taps on a Schulte board are drawn by the first animation frame after the finger
        lifts: the release asks for that frame and the game draws the answer in it, with no
        timer or second frame between. The probe's frame callback, asked for in the capture
        phase before the page's own, sees the answer one frame on (1), or at once when the
        game's frame was already asked for and runs first (0)."""
        g = self.open()
        flows.first_launch_german(g)
        targets = flows.open_schulte(g)
        g.settle()
        g.js("""
            window.releaseFrames = [];
            addEventListener('pointerup', () => {
              const drawn = mindgrid.drawn.frames;
              let frames = 0;
              const look = () => {
                if (mindgrid.drawn.frames > drawn) return releaseFrames.push(frames);
                if (++frames < 120) requestAnimationFrame(look);
                else releaseFrames.push(frames);
              };
              requestAnimationFrame(look);
            }, true);""")
        for cell in targets[:4]:
            g.tap("GameManagerScreen", cell["name"], settle=1.3)
        grid = g.run("grid")
        self.assertEqual(grid["countCur"], 4, grid)
        frames = g.js("return releaseFrames")
        self.assertEqual(len(frames), 4, frames)
        self.assertTrue(all(f <= 1 for f in frames), f"animation frames from the release to the answer: {frames}")

    def test_css_stops_document_gestures_and_keeps_the_safe_area(self):
        g = self.open()
        insets = {"top": 47, "bottom": 34, "left": 0, "right": 0}
        g.driver.execute_cdp_cmd("Emulation.setSafeAreaInsetsOverride", {"insets": insets})
        g.wait_for(lambda: g.js("return getComputedStyle(document.getElementById('game')).top") == "47px", 3, 0.02)
        styles = g.js("""
            const pick = (el) => { const s = getComputedStyle(el); return {
              touchAction: s.touchAction, overscrollX: s.overscrollBehaviorX, overscrollY: s.overscrollBehaviorY,
              userSelect: s.userSelect || s.webkitUserSelect, overflow: s.overflow,
              top: s.top, bottom: s.bottom, left: s.left, right: s.right }; };
            return { html: pick(document.documentElement), body: pick(document.body),
                     game: pick(document.getElementById('game')), canvas: pick(document.getElementById('canvas')),
                     viewport: document.querySelector('meta[name=viewport]').content,
                     width: document.documentElement.clientWidth };""")
        for el in ("html", "body"):
            self.assertEqual(styles[el]["touchAction"], "none", el)
            self.assertEqual((styles[el]["overscrollX"], styles[el]["overscrollY"]), ("none", "none"), el)
            self.assertEqual(styles[el]["userSelect"], "none", el)
            self.assertEqual(styles[el]["overflow"], "hidden", el)
        self.assertEqual(styles["canvas"]["touchAction"], "none")
        self.assertEqual((styles["game"]["top"], styles["game"]["bottom"]), ("47px", "34px"), styles["game"])
        self.assertEqual(styles["width"], 412, "the page is not laid out at the phone's width")
        self.assertIn("width=device-width", styles["viewport"])
        # The widgets lie inside the safe area, and touches there still reach them.
        top = g.run("rect SelectLanguage btn-English")
        done = g.run("rect SelectLanguage btnClose")
        self.assertGreaterEqual(top["y"], 47, top)
        self.assertLessEqual(done["y"] + done["h"], 915 - 34, done)
        g.tap("SelectLanguage", "btn-Deutsch")
        self.assertTrue(g.wait_for(lambda: g.state()["lang"] == "DE", 3), "a touch inside the safe area missed")

    def test_damaged_record_is_set_aside_and_the_rest_plays_on(self):
        g = self.open()
        flows.first_launch_german(g)
        flows.saved(g)
        coins = g.state()["coins"]
        # One record of the save damaged in place, as a faulty write or an old version
        # might leave it.
        g.driver.set_script_timeout(10)
        g.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const r = indexedDB.open('mindgrid', 1);
            r.onsuccess = () => { const tx = r.result.transaction('save', 'readwrite');
              tx.objectStore('save').put({ i: 'lots' }, 'coinBalance'); tx.oncomplete = () => done(true); };""")
        g.driver.refresh()
        self.assertTrue(g.ready(), "the game did not start on a damaged save")
        s = g.state()
        self.assertEqual(s["lang"], "DE", "the undamaged records were not kept")
        self.assertNotEqual(s["coins"], coins)
        self.assertTrue(any("damaged record" in line and "coinBalance" in line for line in g.console()))
        aside = g.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const r = indexedDB.open('mindgrid', 1);
            r.onsuccess = () => { const q = r.result.transaction('aside').objectStore('aside').getAll();
              q.onsuccess = () => done(q.result); };""")
        self.assertEqual([(a["key"], a["value"]) for a in aside], [("coinBalance", {"i": "lots"})])

    def test_frames_drawn_by_areas_equal_whole_frames(self):
        g = Chromium(self.profile).open(None)
        self.game = g
        g.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": flows.REDRAW_CHECK})
        g.driver.get(SERVER.url("seed=1&now=2026-03-02T10:00:00&sw=off&redraw=compare"))
        self.assertTrue(g.ready(), "no first frame")
        check = flows.compared_redraw_session(g)
        print(f"\nredraw check: {check['frames']} frames, {check['areaFrames']} by areas, "
              f"largest channel difference {check['maxDifference']}")
        # Most frames were drawn by areas, and those were a small part of the canvas.
        self.assertGreater(check["areaFrames"], check["frames"] / 2, check)
        self.assertLess(check["areaPixels"] / check["canvasPixels"], 0.5, check)

    def test_one_animation_frame_is_asked_for_at_a_time(self):
        """From the first launch on, the page never waits on two animation frames at once: the
        pulsing daily bonus, drawn by the game's canvas here (layers off), plays one game frame
        per display frame, not two."""
        g = Chromium(self.profile).open(None)
        self.game = g
        g.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                 {"source": (Path(__file__).parent / "frame_requests.js").read_text()})
        g.driver.get(SERVER.url("seed=1&now=2026-03-02T10:00:00&sw=off&layers=off"))
        self.assertTrue(g.ready(), "no first frame")
        g.tap("SelectLanguage", "btn-Deutsch")
        g.tap("SelectLanguage", "btnClose")
        self.assertTrue(g.wait_for(lambda: g.is_open("DailyBonus"), 5), g.state())
        time.sleep(1)  # the popup has opened; its doubled-claim button pulses
        count = "return [window.mindgrid.frames, window.frameRequests.displayFrames, performance.now()]"
        games0, shown0, t0 = g.js(count)
        time.sleep(2)
        games1, shown1, t1 = g.js(count)
        games, shown = games1 - games0, shown1 - shown0
        print(f"\nanimation: {games / ((t1 - t0) / 1000):.0f} game frames a second, {shown} display frames in 2 s")
        self.assertEqual(g.js("return window.frameRequests.most"), 1, "two animation frames were asked for at once")
        # The pulse asks for every display frame, and gets each one once.
        self.assertGreater(shown, 30, "the pulse did not animate")
        self.assertLessEqual(games, shown + 1, "more game frames than display frames")
        self.assertGreater(games, shown / 2, "the pulse skipped most display frames")

    def test_the_pulse_on_its_layer_leaves_the_canvas_still_and_its_button_where_it_is_drawn(self):
        """The daily bonus's pulse runs on a layer of its own: over two seconds the game plays
        no frame and draws nothing while the game's time goes on; the layer's scale is the
        one the game gives the button (so a tap meets it where it is drawn), and a tap on it
        claims the doubled bonus and ends the layer."""
        g = self.open()
        g.tap("SelectLanguage", "btn-Deutsch")
        g.tap("SelectLanguage", "btnClose")
        self.assertTrue(g.wait_for(lambda: g.is_open("DailyBonus"), 5), g.state())
        layer = "return [mindgrid.page.layer.shows, mindgrid.page.layer.element.style.display]"
        self.assertTrue(g.wait_for(lambda: g.js(layer) == [1, "block"], 5), g.js(layer))
        count = "return [mindgrid.frames, mindgrid.drawn.frames, document.getAnimations().length]"
        t0 = g.run("frames 1")["t"]
        before = g.js(count)
        time.sleep(2)
        after = g.js(count)
        t1 = g.run("frames 1")["t"]
        self.assertEqual(after[:2], before[:2], "the game played or drew frames while its pulse was on the layer")
        self.assertEqual(after[2], 1, "no animation runs on the layer")
        self.assertAlmostEqual(t1 - t0, 2, delta=0.3, msg="the game's time did not follow the page's")
        # The game's scale of the button, beside the one the layer shows at that moment.
        g.driver.set_script_timeout(10)
        for _ in range(3):
            pair = g.driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                (async () => {
                  const unscaled = JSON.parse(await mindgrid.run('rect DailyBonus btnClaim'));
                  await mindgrid.run('frames 1');
                  const r = JSON.parse(await mindgrid.run('rect DailyBonus btnClaimX2'));
                  const m = getComputedStyle(mindgrid.page.layer.element).transform;
                  done([r.w / unscaled.w, m, mindgrid.page.layer.element.style.display]);
                })();""")
            width_share, matrix, shown = pair
            layer_scale = float(matrix.split("(")[1].split(",")[0]) * 1.08  # drawn at its largest
            self.assertEqual(shown, "block")
            self.assertAlmostEqual(width_share, layer_scale, delta=0.012, msg=pair)
            time.sleep(0.13)
        coins = g.state()["coins"]
        g.tap("DailyBonus", "btnClaimX2")
        self.assertGreater(g.state()["coins"], coins, "the tap on the pulsing button claimed nothing")
        self.assertEqual(g.js(layer)[1], "none", "the layer stays after the claim")
        self.assertEqual(g.js("return document.getAnimations().length"), 0)

    def test_calm_motion_takes_the_pulse_off_its_layer_at_once(self):
        g = self.open()
        g.tap("SelectLanguage", "btn-Deutsch")
        g.tap("SelectLanguage", "btnClose")
        self.assertTrue(g.wait_for(lambda: g.is_open("DailyBonus"), 5), g.state())
        shown = "return mindgrid.page.layer.element.style.display"
        self.assertTrue(g.wait_for(lambda: g.js(shown) == "block", 5))
        g.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                 {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]})
        self.assertTrue(g.wait_for(lambda: g.js(shown) == "none", 2), "the layer stays under calm motion")
        drawn = g.js("return mindgrid.drawn.frames")
        time.sleep(1)
        self.assertEqual(g.js("return mindgrid.drawn.frames"), drawn, "the pulse goes on under calm motion")
        self.assertEqual(g.js("return document.getAnimations().length"), 0)

    def test_redraw_on_outlines_the_redrawn_areas_in_shots(self):
        g = self.open()
        g.tap("SelectLanguage", "btn-Deutsch")
        g.tap("SelectLanguage", "btnClose")
        self.assertTrue(g.wait_for(lambda: g.is_open("DailyBonus"), 5), g.state())
        g.settle()  # the popup has opened; only its doubled-claim button pulses
        self.assertTrue(g.run("redraw on")["redraw"])
        g.run("frames 5")
        on = self.outlines(g, g.run("shot screen.png")["shot"])
        button = g.run("rect DailyBonus btnClaimX2")
        ratio = 2.625
        cx, cy = (button["x"] + button["w"] / 2) * ratio, (button["y"] + button["h"] / 2) * ratio
        self.assertGreater(on["count"], 0, "no outline in the shot")
        x0, y0, x1, y1 = on["box"]
        self.assertTrue(x0 < cx < x1 and y0 < cy < y1, f"the outlines {on} are not around the pulsing button {button}")
        self.assertLess((x1 - x0) * (y1 - y0), 0.25 * on["pixels"], "the outlined areas are most of the screen")
        g.run("redraw off")
        g.run("frames 5")
        self.assertEqual(self.outlines(g, g.run("shot screen.png")["shot"])["count"], 0, "outlines stay after redraw off")

    def test_tinted_picture_copies_are_bounded(self):
        """A tint that animates asks for a new colour each frame; the painter keeps only the
        most recently used tinted copies, so memory does not grow with the frames."""
        g = self.open()
        g.driver.set_script_timeout(30)
        kept = g.driver.execute_async_script("""
            const done = arguments[0];
            const scratch = new MG.CanvasBridge(document.createElement('canvas'), () => {});
            const img = new Image();
            img.onload = () => {
              for (let i = 0; i < 500; i++) scratch.tint('p', img, i / 500, 0.5, 0.5);
              scratch.tint('p', img, 0, 0.5, 0.5); // not among the kept ones: made again
              done({ size: scratch.tinted.size, limit: MG.CanvasBridge.keptTints,
                     newest: scratch.tinted.has('p|0.998|0.5|0.5'),
                     again: scratch.tinted.has('p|0|0.5|0.5'),
                     oldest: scratch.tinted.has('p|0.002|0.5|0.5') });
            };
            img.src = 'data:image/svg+xml,' + encodeURIComponent(
              '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="white"/></svg>');""")
        self.assertEqual(kept["size"], kept["limit"], kept)
        self.assertTrue(kept["newest"] and kept["again"] and not kept["oldest"], kept)

    @staticmethod
    def outlines(g, data_url):
        """The pixels of the redrawn areas' outline colour in a shot, and their box."""
        g.driver.set_script_timeout(30)
        return g.driver.execute_async_script("""
            const [url, done] = arguments;
            const img = new Image();
            img.onload = () => {
              const c = document.createElement('canvas');
              c.width = img.width; c.height = img.height;
              const x = c.getContext('2d');
              x.drawImage(img, 0, 0);
              const d = x.getImageData(0, 0, c.width, c.height).data;
              let count = 0, x0 = c.width, y0 = c.height, x1 = -1, y1 = -1;
              for (let i = 0; i < d.length; i += 4) {
                if (d[i] < 250 || d[i + 1] > 5 || d[i + 2] < 250) continue;
                const px = (i / 4) % c.width, py = Math.floor(i / 4 / c.width);
                count++;
                x0 = Math.min(x0, px); y0 = Math.min(y0, py); x1 = Math.max(x1, px); y1 = Math.max(y1, py);
              }
              done({ count, box: [x0, y0, x1, y1], pixels: c.width * c.height });
            };
            img.src = url;""", data_url)

    def test_splash_paints_from_the_page_alone(self):
        """Every file but the page refused: the splash still covers the screen, styled, with
        its name, bar and text, since on a slow network each further file costs a round trip
        before the first paint."""
        g = self.game = Chromium(self.profile).open(None)
        g.driver.execute_cdp_cmd("Network.enable", {})
        g.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": [
            f"*.{ext}*" for ext in ("css", "js", "json", "wasm", "ttf", "svg", "png", "webmanifest")]})
        g.driver.get(SERVER.url("seed=1&sw=off"))
        splash = g.js("""
            const s = document.getElementById('splash'), box = s.getBoundingClientRect();
            const st = getComputedStyle(s), bar = s.querySelector('.bar').getBoundingClientRect();
            return { position: st.position, background: st.backgroundColor, color: st.color,
                     box: [box.left, box.top, box.width, box.height], bar: [bar.width, bar.height],
                     title: s.querySelector('.title').textContent,
                     status: document.getElementById('splash-status').textContent };""")
        g.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
        self.assertEqual((splash["position"], splash["background"], splash["color"]),
                         ("fixed", "rgb(30, 42, 68)", "rgb(255, 255, 255)"), splash)
        self.assertEqual(splash["box"], [0, 0, 412, 915], splash)
        self.assertEqual(splash["bar"][1], 8, splash)
        self.assertGreater(splash["bar"][0], 0, splash)
        self.assertEqual((splash["title"], splash["status"]), ("Mindgrid", flows.string("txtLoading", "EN")))

    def test_program_download_starts_with_the_page_and_once(self):
        """The program, the content pack and the fonts are asked for by the page's head
        itself, the program and the pack no later than the fonts, and the scripts' fetches
        reuse those downloads."""
        g = self.open()
        loads = g.js("""
            const r = performance.getEntriesByType('resource');
            const of = (name) => r.filter((e) => new RegExp(`^/${name}$`).test(new URL(e.name).pathname)).map((e) => e.startTime);
            return { wasm: of('mindgrid[.][0-9a-f]{16}[.]wasm'), pack: of('content[.][0-9a-f]{16}[.]json'),
                     font: of('fonts/Game[.][0-9a-f]{16}[.]ttf') };""")
        self.assertEqual([len(loads[k]) for k in ("wasm", "pack", "font")], [1, 1, 1], loads)
        self.assertLessEqual(loads["wasm"][0], loads["font"][0], loads)
        self.assertLessEqual(loads["pack"][0], loads["font"][0], loads)

    def test_splash_and_start_failure_speak_the_players_language(self):
        def splash(g):
            return g.js("return [document.documentElement.lang, document.getElementById('splash-status').textContent]")

        def fails_to_start(g, url, expected):
            """The page without its program: it says so, in the expected language."""
            g.driver.execute_cdp_cmd("Network.enable", {})
            g.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*.wasm"]})
            g.driver.get(url)
            self.assertTrue(g.wait_for(lambda: any("cannot start" in line for line in g.console()), 5))
            g.wait_for(lambda: splash(g) == expected, 3)
            g.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
            self.assertEqual(splash(g), expected)

        url = SERVER.url("seed=1&now=2026-03-02T10:00:00&sw=off")
        # A first visit: the browser's language among the game's six, else English.
        for browser_lang, lang in (("fr-FR", "FR"), ("ja", "EN")):
            profile = tempfile.mkdtemp(prefix="mindgrid-chromium-")
            g = Chromium(profile, lang=browser_lang).open(None)
            try:
                g.driver.execute_cdp_cmd("Network.enable", {})
                g.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                    "offline": False, "latency": 0, "downloadThroughput": 30000, "uploadThroughput": 30000})
                g.driver.get(url)  # the program is still on its way
                self.assertEqual(splash(g), [lang.lower(), flows.string("txtLoading", lang)], browser_lang)
                g.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                    "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
                fails_to_start(g, url, [lang.lower(), flows.string("txtStartFailed", lang)])
            finally:
                g.close()
                shutil.rmtree(profile, ignore_errors=True)
        # A player who chose German in a French browser: German, from the page's hint and,
        # without it, from the save itself.
        g = self.game = Chromium(self.profile, lang="fr-FR").open(url)
        self.assertTrue(g.ready())
        flows.first_launch_german(g)
        flows.saved(g)
        german = ["de", flows.string("txtStartFailed", "DE")]
        fails_to_start(g, url, german)
        g.js("localStorage.clear()")
        fails_to_start(g, url, german)

    def stored(self, g, key):
        """A key's record as the browser's database holds it, or None."""
        g.driver.set_script_timeout(10)
        return g.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const r = indexedDB.open('mindgrid', 1);
            r.onupgradeneeded = () => r.transaction.abort();  // no save: none is made here either
            r.onerror = () => done(null);
            r.onsuccess = () => { const q = r.result.transaction('save').objectStore('save').get(arguments[0]);
              q.onsuccess = () => { r.result.close(); done(q.result === undefined ? null : q.result); }; };""", key)

    def notice(self, g):
        """The save notice's text while it shows, else None."""
        if not g.run("rect SaveNotice SaveTrouble")["shown"]:
            return None
        return g.run("text SaveNotice txtSaveTrouble")["text"]

    def test_failed_writes_wait_in_order_with_a_notice_and_are_stored_when_the_save_works(self):
        g = self.open()
        flows.first_launch_german(g)
        flows.saved(g)
        g.js("window.mindgrid.page.saves.refuseWrites = 'the disk is full'")
        g.rest = "settle 1"  # writes the save refuses keep the scene from rest
        coins = flows.buy_hint(g)  # the purchase shows at once
        self.assertTrue(g.wait_for(lambda: g.state()["pendingWrites"] > 0, 3), g.state())
        shown = g.wait_for(lambda: self.notice(g), 3)
        self.assertEqual(shown.lower(), flows.string("txtSaveTrouble", "DE").lower())
        # Two more actions on one key while the save fails: the later one must win.
        g.run("store-str order first")
        g.run("store-str order second")
        time.sleep(2.5)  # retries about once a second, all failing
        waiting = g.state()
        self.assertGreaterEqual(waiting["pendingWrites"], 3, waiting)
        self.assertEqual(waiting["coins"], coins)
        self.assertNotEqual(self.stored(g, "coinBalance"), {"i": coins}, "the failed write reached the save")
        self.assertTrue(any("cannot be saved right now" in line for line in g.console()))
        g.js("window.mindgrid.page.saves.refuseWrites = null")
        self.assertTrue(g.wait_for(lambda: g.state()["pendingWrites"] == 0, 3), g.state())
        self.assertTrue(g.wait_for(lambda: self.notice(g) is None, 2), "the notice stays")
        self.assertEqual(self.stored(g, "coinBalance"), {"i": coins})
        g.driver.refresh()
        self.assertTrue(g.ready())
        after = g.state()
        self.assertEqual((after["coins"], after["store"].get("order"), after["lang"]), (coins, "second", "DE"))

    def test_a_save_deleted_under_the_game_is_written_again_whole(self):
        g = self.open()
        flows.first_launch_german(g)
        flows.saved(g)
        g.driver.set_script_timeout(10)
        deleted = g.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const r = indexedDB.deleteDatabase('mindgrid');
            r.onsuccess = () => done('deleted'); r.onerror = () => done(String(r.error)); r.onblocked = () => done('blocked');""")
        self.assertEqual(deleted, "deleted")
        coins = flows.buy_hint(g)
        self.assertTrue(g.wait_for(lambda: self.stored(g, "coinBalance") == {"i": coins}, 4), g.state())
        self.assertEqual(g.state()["pendingWrites"], 0)
        self.assertTrue(any("written again" in line for line in g.console()), "the save was not rewritten whole")
        g.driver.refresh()
        self.assertTrue(g.ready())
        after = g.state()
        self.assertEqual((after["coins"], after["lang"]), (coins, "DE"))
        self.assertNotIn("SelectLanguage", after["windows"])

    def test_storage_refused_plays_in_memory_with_a_notice(self):
        from selenium import webdriver  # noqa: F401
        g = Chromium(self.profile).open(None)
        self.game = g
        g.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source":
            "indexedDB.open = () => { throw new DOMException('storage is off in this window', 'SecurityError'); };"})
        g.driver.get(SERVER.url("seed=1&now=2026-03-02T10:00:00&sw=off"))
        self.assertTrue(g.ready(), "the game did not start without storage")
        notice = g.wait_for(lambda: g.js("const n = document.getElementById('notice'); return n.hidden ? '' : n.textContent"), 3)
        self.assertIn("keeps no saves", notice)
        self.assertTrue(any("plays on in memory" in line for line in g.console()))
        flows.first_launch_german(g)  # and the game plays on


if __name__ == "__main__":
    unittest.main()
