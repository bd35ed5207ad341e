'use strict';
// The page around the game: loads the program with a progress bar, opens the save, hands
// the game its taps, drags, wheel, back key, size and visibility, and wakes it only when
// something is due (an animation frame while anything moves, a timer for the next delayed
// call, nothing while all is still). window.mindgrid.run(line) is the driver.
window.MG = window.MG || {};

(() => {
  const query = new URLSearchParams(location.search);
  const splash = document.getElementById('splash');
  const fill = splash.querySelector('.fill');
  const canvasElement = document.getElementById('canvas');
  const holder = document.getElementById('game');
  const noticeBox = document.getElementById('notice');

  let module = null;
  let site = null;
  let frameRequest = 0; // the one animation frame asked for, or 0
  let timer = 0;
  let frameWaiters = []; // { left, resolve }

  // canvases: the painters the game draws with, the game's canvas first; with
  // ?redraw=compare a second canvas, off the page, gets every frame drawn whole.
  const page = { canvas: null, canvases: [], drawing: null, saves: new MG.Saves(), sound: null, tabs: null };
  page.tabs = new MG.TabLock(page);
  const redrawMode = MG.option(query, 'redraw');
  // frames: wakes that ran the game; frameMs: what the last ones cost; inputMs: from a
  // touch's release to the end of the frame that showed it; drawn: frames that drew,
  // whole ones, and the pixels they redrew (the benchmarks and tests read these).
  // vibrations: each buzz the game asked for; paused: why the game is paused now.
  window.mindgrid = { ready: null, page, run: null, frames: 0, frameMs: [], inputMs: [],
                      drawn: { frames: 0, whole: 0, pixels: 0 }, vibrations: [], paused: [] };
  let inputAt = 0;
  let started = false;

  function progress(share) {
    fill.style.transform = `scaleX(${Math.max(0, Math.min(1, share))})`;
    splash.setAttribute('aria-valuenow', String(Math.round(share * 100)));
  }

  // The game drew a frame: `pixels` of the canvas, all of it when `whole`. With
  // ?redraw=compare each one is announced, once the second canvas has it too.
  page.frameDrawn = (whole, pixels) => {
    const d = window.mindgrid.drawn;
    if (pixels > 0) {
      page.canvas.drawnFrames++;
      d.frames++;
      if (whole) d.whole++;
      d.pixels += pixels;
      if (page.canvas.drawnFrames === 1) performance.mark('mindgrid-first-frame');
    }
    if (redrawMode === 'compare') window.dispatchEvent(new CustomEvent('mindgrid-drawn', { detail: { whole, pixels } }));
  };

  // The game moves to another tab (tablock.js): it pauses, which writes what a pause
  // writes, and the page lets go of it; no frame, touch, key or driver command reaches it
  // again.
  page.stop = () => {
    if (!module) return;
    module._mgPause(1, now());
    page.sound.suspend(true);
    clearTimeout(timer);
    started = false;
    module = null;
  };

  page.notice = (text) => {
    if (!text) return;
    noticeBox.textContent = text;
    noticeBox.hidden = false;
    setTimeout(() => { noticeBox.hidden = true; }, 8000);
  };

  // Fetches the files with one progress bar over their known sizes.
  async function download(files) {
    const total = files.reduce((n, f) => n + (f.size || 0), 0) || 1;
    let done = 0;
    return Promise.all(files.map(async (f) => {
      const early = MG.early && MG.early[f.url]; // asked for by the page's head
      if (early) delete MG.early[f.url];
      const response = await (early || fetch(f.url));
      if (!response.ok) throw new Error(`${f.url}: HTTP ${response.status}`);
      if (!response.body || !response.body.getReader) {
        const data = await response.arrayBuffer();
        done += data.byteLength;
        progress(done / total);
        return data;
      }
      const reader = response.body.getReader();
      const parts = [];
      let length = 0;
      for (;;) {
        const { done: end, value } = await reader.read();
        if (end) break;
        parts.push(value);
        length += value.length;
        done += value.length;
        progress(done / total);
      }
      const data = new Uint8Array(length);
      let at = 0;
      for (const p of parts) {
        data.set(p, at);
        at += p.length;
      }
      return data.buffer;
    }));
  }

  // --- the loop --------------------------------------------------------------------
  function now() { return performance.now() / 1000; }

  // The game runs only from an animation frame, and never more than one is asked for, so
  // however many things wake it, it plays one frame per display frame.
  function wake() {
    if (frameRequest) return;
    clearTimeout(timer);
    timer = 0;
    frameRequest = requestAnimationFrame(tick);
  }

  function tick() {
    cancelAnimationFrame(frameRequest); // run other than by its frame, the frame asked for is not needed
    frameRequest = 0;
    if (!module) return;
    const force = frameWaiters.length > 0;
    const t0 = performance.now();
    const next = module._mgFrame(now(), force ? 1 : 0);
    const t1 = performance.now();
    window.mindgrid.frames++;
    const m = window.mindgrid;
    m.frameMs.push(t1 - t0);
    if (m.frameMs.length > 600) m.frameMs.shift();
    if (inputAt) {
      m.inputMs.push(t1 - inputAt);
      if (m.inputMs.length > 100) m.inputMs.shift();
      inputAt = 0;
    }
    if (frameWaiters.length) {
      frameWaiters.forEach((w) => w.left--);
      const ready = frameWaiters.filter((w) => w.left <= 0);
      frameWaiters = frameWaiters.filter((w) => w.left > 0);
      ready.forEach((w) => w.resolve());
    }
    // 0: the next display frame; a number of seconds; Infinity: until an event.
    if (frameWaiters.length || next === 0) wake();
    else if (next > 0 && next !== Infinity) timer = setTimeout(wake, Math.max(1, next * 1000));
  }

  // --- input -----------------------------------------------------------------------
  let pointerId = null;
  function pointer(phase, e) {
    if (!module) return;
    if (phase === 0) {
      if (pointerId !== null) return; // one finger at a time
      pointerId = e.pointerId;
      page.sound.unlock();
      armBack();
    } else if (e.pointerId !== pointerId) {
      return;
    }
    const r = canvasElement.getBoundingClientRect();
    module._mgPointer(phase, e.clientX - r.left, e.clientY - r.top, now());
    if (phase >= 2) pointerId = null;
    if (phase === 2) inputAt = e.timeStamp || performance.now();
    e.preventDefault();
    wake();
  }
  canvasElement.addEventListener('pointerdown', (e) => {
    if (e.button !== 0) return;
    canvasElement.setPointerCapture && canvasElement.setPointerCapture(e.pointerId);
    pointer(0, e);
  });
  canvasElement.addEventListener('pointermove', (e) => pointer(1, e));
  canvasElement.addEventListener('pointerup', (e) => pointer(2, e));
  canvasElement.addEventListener('pointercancel', (e) => pointer(3, e));
  // A page that loses the focus under a finger hears no more of that finger.
  window.addEventListener('blur', () => {
    if (!module || pointerId === null) return;
    pointerId = null;
    module._mgPointer(3, 0, 0);
    wake();
  });
  // Touch events would otherwise scroll, zoom or pull the page in browsers that ignore
  // touch-action; the game has all it needs from the pointer events.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick', 'contextmenu'])
    document.addEventListener(type, (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });
  document.addEventListener('keydown', () => {
    if (page.sound) page.sound.unlock();
    if (module) armBack();
  });
  canvasElement.addEventListener('wheel', (e) => {
    if (!module) return;
    e.preventDefault();
    const lines = e.deltaMode === 1 ? e.deltaY / 3 : e.deltaMode === 2 ? e.deltaY * 3 : e.deltaY / 100;
    const r = canvasElement.getBoundingClientRect();
    module._mgWheel(e.clientX - r.left, e.clientY - r.top, lines);
    wake();
  }, { passive: false });
  MG.installKeys(() => module, wake); // keys.js
  MG.installTransfer(page, () => module, wake); // transfer.js
  MG.installMotion(() => module, wake); // motion.js

  // The browser's back is the game's back key. The page keeps one entry of its own above
  // the one it was opened with; back takes that entry away, the game hears its back key,
  // and the entry is put back. The first one waits for the player's first touch or key:
  // browsers skip, on back, entries a page added before the player ever touched it.
  function armBack() {
    if (!history.state || history.state.mindgrid !== 'game') history.pushState({ mindgrid: 'game' }, '');
  }
  window.addEventListener('popstate', () => {
    if (leaving) {
      history.back(); // still on the game's first entry: on out of it
      return;
    }
    if (module) {
      module._mgBack();
      wake();
    }
    armBack();
  });
  let leaving = false;
  page.leave = () => {
    // An installed app closes; a tab goes back out of the game's history one entry at a
    // time (a browser may skip an entry on the way, so no count is assumed).
    leaving = true;
    if (matchMedia('(display-mode: standalone)').matches) window.close();
    history.back();
  };

  page.vibrate = (milliseconds) => MG.vibrate(milliseconds);

  page.openUrl = (url) => window.open(url, '_blank', 'noopener');

  page.notify = (title, text, delay) => {
    if (!('Notification' in window) || Notification.permission !== 'granted') {
      console.log(`notification not shown (not allowed): ${title}`);
      return;
    }
    setTimeout(() => {
      navigator.serviceWorker && navigator.serviceWorker.ready
        .then((reg) => reg.showNotification(title, { body: text, icon: 'icon-192.png' }))
        .catch(() => new Notification(title, { body: text }));
    }, Math.max(0, delay * 1000));
  };
  page.askNotificationPermission = () => {
    if (!('Notification' in window) || Notification.permission !== 'default') return;
    Notification.requestPermission().then((p) => console.log(`notifications: ${p}`));
  };

  // --- size and visibility ---------------------------------------------------------
  function resize() {
    if (!module) return;
    const ratio = window.devicePixelRatio || 1;
    const w = holder.clientWidth, h = holder.clientHeight;
    const pw = Math.max(1, Math.round(w * ratio)), ph = Math.max(1, Math.round(h * ratio));
    for (const c of page.canvases) {
      if (c.element.width !== pw || c.element.height !== ph) {
        c.element.width = pw;
        c.element.height = ph;
      }
    }
    module._mgResize(pw, ph, ratio);
    module._mgRedraw();
    wake();
  }
  // Every change of the page's size lays the game out again at once: a turned phone, a
  // resized window, a keyboard or toolbar coming and going.
  function relayout() {
    sideways.check();
    resize();
  }
  window.addEventListener('resize', relayout);
  window.addEventListener('orientationchange', relayout);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', relayout);
  if (window.ResizeObserver) new ResizeObserver(relayout).observe(holder);

  // The game pauses while the page is hidden and while the phone is held sideways, and
  // plays on once neither holds.
  const pausedFor = new Set();
  function pauseFor(reason, on) {
    const was = pausedFor.size > 0;
    if (on) pausedFor.add(reason);
    else pausedFor.delete(reason);
    window.mindgrid.paused = [...pausedFor];
    const paused = pausedFor.size > 0;
    if (module && paused !== was) applyPause();
  }
  function applyPause() {
    const paused = pausedFor.size > 0;
    module._mgPause(paused ? 1 : 0, now());
    page.sound.suspend(paused);
    if (!paused) wake();
  }
  const sideways = new MG.Sideways(document.getElementById('turn'), (on) => pauseFor('sideways', on));
  document.addEventListener('visibilitychange', () => pauseFor('hidden', document.visibilityState === 'hidden'));

  // --- the driver ------------------------------------------------------------------
  function call(name, args) {
    return JSON.parse(module.UTF8ToString(MG.callWith(module, name, args)));
  }
  function framesPassed(n) {
    return new Promise((resolve) => {
      if (n <= 0) return resolve();
      frameWaiters.push({ left: n, resolve });
      wake();
    });
  }
  // `settle`: polls the game between frames until it reports its scene at rest and the
  // save has completed every transaction, or until the command's seconds have passed in
  // real time. Answers whether the save completed.
  async function settled(step) {
    const end = performance.now() + step.seconds * 1000;
    const left = () => Math.max(0, end - performance.now());
    // Rides on the game's own frame chain, so no second animation frame is ever asked for.
    const frame = () => new Promise((resolve) => {
      framesPassed(1).then(resolve);
      setTimeout(resolve, Math.min(50, left())); // a hidden page has no animation frames
    });
    for (;;) {
      while (!module._mgSettled(step.id) && left() > 0) await frame();
      const timeUp = new Promise((resolve) => setTimeout(() => resolve(false), left()));
      const saved = await Promise.race([page.saves.saved().then(() => true), timeUp]);
      if (!saved || left() <= 0 || module._mgSettled(step.id)) return saved;
    }
  }
  // One driver command: the game says how many frames or seconds it takes, the page lets
  // them pass in real time, then asks for the answer.
  window.mindgrid.run = async (line) => {
    await window.mindgrid.ready;
    if (!module) return JSON.stringify({ error: 'the game plays in another tab' });
    const step = call('mgCommand', [String(line)]);
    if (step.error) return JSON.stringify(step);
    wake();
    let unsaved = false;
    if (step.settle) unsaved = !(await settled(step));
    else if (step.seconds > 0) await new Promise((resolve) => setTimeout(resolve, step.seconds * 1000));
    await framesPassed(step.frames);
    const answer = call('mgAnswer', [step.id]);
    if (unsaved) {
      answer.settled = false;
      answer.busy = Object.assign(answer.busy || {}, { saving: true });
    }
    if (answer.later === 'restart') {
      await page.saves.saved();
      setTimeout(() => location.reload(), 0);
      return JSON.stringify({ restart: true });
    }
    if (answer.later === 'shot') {
      module._mgDraw();
      return JSON.stringify({ shot: canvasElement.toDataURL('image/png') });
    }
    if (/^\s*rect\s/.test(line) && typeof answer.x === 'number') {
      // The game answers in CSS pixels of the canvas; the page knows where that lies.
      const r = canvasElement.getBoundingClientRect();
      answer.x = Math.round((answer.x + r.left) * 100) / 100;
      answer.y = Math.round((answer.y + r.top) * 100) / 100;
    }
    return JSON.stringify(answer);
  };
  window.mindgrid.saved = () => page.saves.saved();

  // --- start -------------------------------------------------------------------------
  async function start() {
    // The offline copy, one build at a time; installed, it keeps every episode's pictures.
    if (query.get('sw') !== 'off')
      MG.versions.start(matchMedia('(display-mode: standalone)').matches || query.get('keep') === 'all');
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then((granted) => {
        if (!granted) console.log('storage: not persistent; installing the game keeps its saves');
      });
    }
    site = MG.site; // this build's files, written into the page
    // A picture decoded after the game first asked for it: its places are drawn again.
    page.canvas = new MG.CanvasBridge(canvasElement, (path) => {
      if (module) MG.callWith(module, 'mgPictureArrived', [path]);
      wake();
    });
    page.canvases = [page.canvas];
    page.layer = new MG.Layer(holder, canvasElement, page.canvas);
    // Pictures that could not be had offline are asked for again once the network is back.
    window.addEventListener('online', () => page.canvas.retryFailed());
    // A canvas whose pixels the browser dropped (a lost context) is drawn whole again.
    canvasElement.addEventListener('contextrestored', () => {
      if (module) module._mgInvalidate();
      wake();
    });
    page.sound = new MG.Sound(site.sounds, (id) => module && module._mgTrackEnded(id));
    // Storage refused: the game says so in its language once it runs.
    page.saves.onRefused = () => started && module._mgStorageRefused();
    // Writes that wait, and their end: the game's notice comes and goes in its next frame.
    page.saves.onTrouble = () => {
      if (!started) return;
      module._mgRedraw();
      wake();
    };
    // The splash takes the saved language as soon as the save is read.
    page.saves.onLanguage = (code) => {
      MG.splash.use(code);
      try { localStorage.setItem('mindgrid.lang', code); } catch (e) { /* only a hint for the splash */ }
    };
    // The glue only defines createMindgrid: it loads with the rest, not after it.
    const glue = new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = site.program.js.url;
      s.onload = () => resolve(window.createMindgrid);
      s.onerror = () => reject(new Error(`${site.program.js.url} cannot be loaded`));
      document.head.appendChild(s);
    });
    glue.catch(() => {}); // reported when it is awaited
    const bytesOf = async (url) => {
      const early = MG.early && MG.early[url];
      if (early) delete MG.early[url];
      const response = await (early || fetch(url));
      if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
      return response.arrayBuffer();
    };
    const [records, [program, pack]] = await Promise.all([
      page.tabs.hold().then(() => page.saves.open()),
      download([site.program.wasm, site.pack]),
      page.canvas.loadFonts(site.fonts.regular, site.fonts.bold, bytesOf),
    ]);
    progress(1);
    if (redrawMode === 'compare') {
      page.compareCanvas = document.createElement('canvas');
      page.canvases.push(page.canvas.twin(page.compareCanvas));
    }
    const createMindgrid = await glue;
    const files = JSON.parse(new TextDecoder().decode(pack));
    module = await createMindgrid({
      wasmBinary: program,
      page,
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      preRun: [(m) => writeAssets(m, files)],
    });
    window.mindgrid.module = module;
    const analytics = query.get('analytics') !== 'off' && localStorage.getItem('mindgrid.analytics') !== 'off';
    MG.callWith(module, 'mgStart', [JSON.stringify({
      seed: MG.option(query, 'seed'), now: MG.option(query, 'now'), ads: MG.option(query, 'ads'), analytics,
      redraw: redrawMode, layers: MG.option(query, 'layers'), locale: MG.bounded('the browser language', navigator.language || 'en'), unixMs: Date.now(),
      utcOffsetSeconds: -new Date().getTimezoneOffset() * 60,
    })]);
    for (const [key, value] of records) {
      if ('i' in value) MG.callWith(module, 'mgLoadEntry', [key, 1, value.i, '']);
      else MG.callWith(module, 'mgLoadEntry', [key, 0, 0, value.s]);
    }
    history.replaceState({ mindgrid: 'base' }, '');
    resize(); // starts the game and asks for its first frame
    started = true;
    sideways.check();
    if (pausedFor.size > 0) applyPause();
    if (page.saves.refused) module._mgStorageRefused();
    if (MG.tellMotion) MG.tellMotion(); // motion.js
    splash.classList.add('done');
    setTimeout(() => splash.remove(), 300);
    await afterFirstFrame();
    await loadLevels(0);
  }

  // The frame asked for by resize() has been drawn, or a second has passed (a hidden page
  // draws none). Polled: the game's loop is the page's only asker of animation frames.
  function afterFirstFrame() {
    const t0 = performance.now();
    return new Promise((resolve) => {
      (function poll() {
        if (page.canvas.drawnFrames > 0 || performance.now() - t0 > 1000) resolve();
        else setTimeout(poll, 10);
      })();
    });
  }

  // The episodes and their word pictures' sizes come after the first frame: the home screen
  // reads none of them, and a level reads them only after taps and a window's opening.
  // The worker keeps them with the rest; a failed download is tried again, later each time.
  async function loadLevels(attempt) {
    try {
      const response = await fetch(site.levels.url);
      if (!response.ok) throw new Error(`${site.levels.url}: HTTP ${response.status}`);
      const files = await response.json();
      if (module) writeAssets(module, files); // none once another tab took the game
    } catch (e) {
      console.error(`the episodes are not loaded (${e}); trying again`);
      setTimeout(() => loadLevels(attempt + 1), Math.min(30000, 1000 * 2 ** attempt));
    }
  }

  // The game reads its content as files: texts whole, and for each picture only the
  // header that gives its size (the browser fetches and decodes the picture itself).
  function writeAssets(m, files) {
    const made = new Set();
    const dirOf = (path) => {
      const parts = path.split('/').slice(0, -1);
      let at = '';
      for (const p of parts) {
        at += '/' + p;
        if (!made.has(at)) {
          try { m.FS.mkdir(at); } catch (e) { /* there already */ }
          made.add(at);
        }
      }
    };
    for (const [path, text] of Object.entries(files.texts)) {
      dirOf('assets/' + path);
      m.FS.writeFile('/assets/' + path, text);
    }
    for (const [path, [w, h]] of Object.entries(files.pictures)) {
      dirOf('assets/' + path);
      const head = new Uint8Array(24);
      head.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 0x49, 0x48, 0x44, 0x52]);
      new DataView(head.buffer).setUint32(16, w);
      new DataView(head.buffer).setUint32(20, h);
      m.FS.writeFile('/assets/' + path, head);
    }
    for (const path of files.sounds) {
      dirOf('assets/' + path);
      m.FS.writeFile('/assets/' + path, new Uint8Array(0));
    }
  }

  window.mindgrid.ready = start().catch((e) => {
    console.error(`the game cannot start: ${e && e.stack ? e.stack : e}`);
    MG.splash.fail();
    throw e;
  });
})();
