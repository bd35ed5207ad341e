'use strict';
// The page's side of the offline copy (sw.js): registers the worker, tells it which build
// this page runs once the game has started, and says "A new version is ready" when another
// build is ready. That build starts with the game's next start; at home, the player's OK
// starts it at once (the page reloads into it, its saves written first).
window.MG = window.MG || {};

MG.versions = (() => {
  const box = () => document.getElementById('version');
  let reg = null;
  let newer = false; // another build waits, or is already the worker's
  let announced = false; // said once away from home
  let offered = false; // on screen with OK, at home
  let checkTimer = 0;

  // The game is at home with nothing open over it.
  async function atHome() {
    const state = JSON.parse(await window.mindgrid.run('state'));
    return state.stack[state.stack.length - 1] === 'HomeScreen' && state.windows.every((w) => w === 'HomeScreen');
  }

  async function restart() {
    if (!(await atHome())) {
      box().hidden = true;
      offered = false;
      return;
    }
    await window.mindgrid.saved();
    const waiting = reg && reg.waiting;
    if (!waiting) return location.reload();
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
    waiting.postMessage({ type: 'take-over' });
  }

  // Shown once the game runs: with OK at home, as a passing notice elsewhere (and offered
  // again when the player is back home).
  async function tell() {
    newer = true;
    await window.mindgrid.ready;
    if (offered) return;
    const home = await atHome();
    if (!home && announced) return;
    announced = true;
    const b = box();
    b.querySelector('.text').textContent = MG.splash.text('newVersion');
    const ok = b.querySelector('button');
    ok.textContent = MG.splash.text('ok');
    ok.hidden = !home;
    b.hidden = false;
    offered = home;
    if (!home) setTimeout(() => { if (!offered) b.hidden = true; }, 8000);
  }

  // After the player's taps and back key, a look whether the game is home.
  function lookLater() {
    if (!newer || offered) return;
    clearTimeout(checkTimer);
    checkTimer = setTimeout(() => tell().catch(() => {}), 700);
  }

  let retried = false;
  function follow(worker) {
    if (!worker) return;
    let installed = false;
    worker.addEventListener('statechange', () => {
      if (worker.state === 'installed') {
        installed = true;
        if (reg.active) tell(); // it waits for this build's pages to close
      } else if (worker.state === 'redundant' && !installed && !retried) {
        // Not installed (the server changed builds under it): the build it now has, once.
        // A first registration whose worker failed is gone, so it is made again.
        retried = true;
        setTimeout(register, 1000);
      }
    });
  }

  function register() {
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then((r) => {
      if (r !== reg) {
        reg = r;
        reg.addEventListener('updatefound', () => follow(reg.installing));
      }
      follow(reg.installing);
      if (reg.waiting && reg.active) tell();
    }).catch((e) => console.warn(`offline play is off: ${e}`));
  }

  // The pictures the page has asked for have come (or failed), or 3 s have passed.
  function picturesIn() {
    const t0 = performance.now();
    return new Promise((resolve) => {
      (function poll() {
        const canvas = window.mindgrid.page && window.mindgrid.page.canvas;
        const waiting = canvas ? [...canvas.pictures.values()].some((p) => !p.ready && !p.failed) : false;
        if (!waiting || performance.now() - t0 > 3000) resolve();
        else setTimeout(poll, 50);
      })();
    });
  }

  function start(keepAll) {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    const sw = navigator.serviceWorker;
    sw.addEventListener('message', (event) => {
      if (event.data && event.data.type === 'build' && event.data.build !== MG.build) tell();
    });
    // The worker comes once the game has drawn and the pictures it asked for are in: its
    // install then finds them in the browser's cache and downloads only what the page did
    // not, after the page's own downloads.
    queueMicrotask(() => window.mindgrid.ready.catch(() => {}).then(picturesIn).then(register));
    // The page cancels touches' clicks (no zoom, no scroll), so a touch's lift counts too.
    let pressed = false;
    const press = () => {
      if (pressed) return;
      pressed = true;
      restart().catch((e) => console.warn(e)).finally(() => { pressed = false; });
    };
    for (const type of ['pointerup', 'click']) box().querySelector('button').addEventListener(type, press);
    for (const type of ['pointerup', 'keyup', 'popstate']) window.addEventListener(type, lookLater, { passive: true });
    // main.js sets mindgrid.ready as this call returns.
    queueMicrotask(() => window.mindgrid.ready.then(() => sw.ready).then((r) => {
      r.active.postMessage({ type: 'loaded', build: MG.build });
      if (keepAll) r.active.postMessage('keep-all');
    }).catch(() => {}));
  }

  return { start };
})();
