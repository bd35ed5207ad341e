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
  let offered = false;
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

  function follow(worker) {
    if (!worker) return;
    let installed = false;
    worker.addEventListener('statechange', () => {
      if (worker.state === 'installed') {
        installed = true;
        if (reg.active) tell(); // it waits for this build's pages to close
      } else if (worker.state === 'redundant' && !installed && !follow.retried) {
        // Not installed (the server changed builds under it): the build it now has, once.
        follow.retried = true;
        setTimeout(() => reg.update().catch(() => {}), 1000);
      }
    });
  }

  function start(keepAll) {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    const sw = navigator.serviceWorker;
    sw.addEventListener('message', (event) => {
      if (event.data && event.data.type === 'build' && event.data.build !== MG.build) tell();
    });
    sw.register('sw.js', { updateViaCache: 'none' }).then((r) => {
      reg = r;
      follow(reg.installing);
      reg.addEventListener('updatefound', () => follow(reg.installing));
      if (reg.waiting && reg.active) tell();
    }).catch((e) => console.warn(`offline play is off: ${e}`));
    box().querySelector('button').addEventListener('click', () => restart().catch((e) => console.warn(e)));
    for (const type of ['pointerup', 'keyup', 'popstate']) window.addEventListener(type, lookLater, { passive: true });
    // main.js sets mindgrid.ready as this call returns.
    queueMicrotask(() => window.mindgrid.ready.then(() => sw.ready).then((r) => {
      r.active.postMessage({ type: 'loaded', build: MG.build });
      if (keepAll) r.active.postMessage('keep-all');
    }).catch(() => {}));
  }

  return { start };
})();
