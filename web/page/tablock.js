'use strict';
// One game per browser profile. While it plays, a page holds a Web Lock named for its
// save. A page that finds the lock held reads nothing and shows "Mindgrid is open in
// another tab" with "Play here". "Play here" asks the holder, over a BroadcastChannel, to
// let go: the holder pauses (writing what the pause writes), waits until every write is
// stored, stops writing and playing, says the game plays elsewhere (with a "Play here" of
// its own, which reloads it to take the game back) and releases the lock. The taking page
// reads the save only once the lock is its own, so it starts from all the other wrote.
// A holder that does not let go in time (a tab the browser froze) has its lock stolen;
// a page whose lock is stolen stops at once without another write. Without Web Locks the
// page plays as before, with a console line.
window.MG = window.MG || {};

MG.TabLock = class {
  // `page`: the page object of main.js, with its saves and stop().
  constructor(page, name = 'mindgrid') {
    this.page = page;
    this.lockName = `${name}:save`;
    this.state = 'waiting'; // then 'playing', 'leaving', 'elsewhere', 'away' (kept for back), or 'unlocked'
    this.release = null;
    this.box = null;
    this.channel = null;
  }

  // How long a holder has to let go before its lock is stolen, and how long it waits for
  // its writes before it lets go regardless (they are failing; the notice said so).
  static stealAfterMs = 5000;
  static flushForMs = 3000;
  // Set by a page that stopped and was asked to play again: it reloads and takes over.
  static takeKey = 'mindgrid.take';

  // Resolves once this page may read and write the save.
  async hold() {
    if (!navigator.locks || typeof navigator.locks.request !== 'function') {
      console.warn('tabs: this browser has no Web Locks; a second tab of the game is not kept from the save');
      this.state = 'unlocked';
      return;
    }
    if (typeof BroadcastChannel === 'function') {
      this.channel = new BroadcastChannel(this.lockName);
      this.channel.onmessage = (e) => {
        if (e.data && e.data.take) this.letGo();
      };
    }
    // A page kept for the browser's back button keeps its lock in some engines: it lets
    // go as it leaves (its pause has written what it had), and one shown again reloads,
    // since another tab may have played meanwhile.
    addEventListener('pagehide', (e) => {
      if (!e.persisted || this.state !== 'playing') return;
      this.page.saves.stop();
      this.state = 'away';
      if (this.release) this.release();
    });
    addEventListener('pageshow', (e) => {
      if (e.persisted && this.state === 'away') location.reload();
    });
    if (await this.request({ ifAvailable: true })) return;
    let asked = false;
    try {
      asked = sessionStorage.getItem(MG.TabLock.takeKey) !== null;
      sessionStorage.removeItem(MG.TabLock.takeKey);
    } catch (e) { /* no session storage: the player is asked */ }
    if (!asked) {
      console.log('tabs: the game is open in another tab');
      await new Promise((resolve) => this.offer('elsewhereOpen', resolve));
    }
    await this.takeOver();
  }

  // Asks for the lock; true once it is held, false when it is not to be had (taken by
  // another page with ifAvailable, or the request was called off).
  request(options) {
    return new Promise((resolve) => {
      let held = false;
      navigator.locks.request(this.lockName, options, (lock) => {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        held = true;
        this.state = 'playing';
        resolve(true);
        return new Promise((release) => { this.release = release; });
      }).catch((e) => {
        if (!held) resolve(false);
        else if (this.state === 'playing' || this.state === 'leaving') this.stolen(e);
      });
    });
  }

  async takeOver() {
    this.hide();
    console.log('tabs: taking the game over from the other tab');
    if (this.channel) this.channel.postMessage({ take: true });
    const queued = new AbortController();
    const timer = setTimeout(() => queued.abort(), MG.TabLock.stealAfterMs);
    const held = await this.request({ signal: queued.signal });
    clearTimeout(timer);
    if (held) return;
    console.warn(`tabs: the other tab did not let go in ${MG.TabLock.stealAfterMs / 1000} s; the game is taken from it`);
    await this.request({ steal: true });
  }

  // Another page takes the game: what waits is written, then nothing more.
  async letGo() {
    if (this.state !== 'playing') return;
    this.state = 'leaving';
    try {
      await window.mindgrid.ready; // a page still starting starts first, then stops
    } catch (e) { /* it never started: nothing of it to write */ }
    if (this.state !== 'leaving') return;
    console.log('tabs: another tab takes the game over; writing what waits');
    this.page.stop();
    let timer = 0;
    const stored = await Promise.race([
      this.page.saves.saved().then(() => true),
      new Promise((resolve) => { timer = setTimeout(() => resolve(false), MG.TabLock.flushForMs); }),
    ]);
    clearTimeout(timer);
    if (this.state !== 'leaving') return; // stolen meanwhile: stopped already
    if (!stored) console.warn('tabs: writes still waited when the game moved to the other tab; they are not kept');
    this.page.saves.stop();
    this.state = 'elsewhere';
    if (this.release) this.release();
    console.log('tabs: the game plays in another tab now');
    this.offer('elsewherePlaying', () => this.again());
  }

  // The lock was stolen: the other page reads the save now, so this one writes nothing more.
  stolen(e) {
    this.page.saves.stop();
    this.page.stop();
    this.state = 'elsewhere';
    console.warn(`tabs: the game was taken over by another tab (${e && e.name ? e.name : e}); nothing more is written here`);
    this.offer('elsewherePlaying', () => this.again());
  }

  // This page's game is stale: it reloads, reads the save anew and takes the game back.
  again() {
    try {
      sessionStorage.setItem(MG.TabLock.takeKey, '1');
    } catch (e) { /* the reloaded page asks once more */ }
    location.reload();
  }

  // The notice over the page, with its "Play here" button calling `play`.
  offer(textKey, play) {
    this.hide();
    const box = document.createElement('div');
    box.id = 'elsewhere';
    box.setAttribute('role', 'dialog');
    const text = document.createElement('p');
    text.textContent = MG.splash.text(textKey);
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = MG.splash.text('playHere');
    // The page cancels touches (no zoom, no scrolling), and with them the click a finger
    // would make: a lifted pointer plays too.
    const go = (e) => {
      if (button.disabled || (e.type === 'pointerup' && e.button !== 0)) return;
      button.disabled = true;
      play();
    };
    button.addEventListener('pointerup', go);
    button.addEventListener('click', go);
    box.append(text, button);
    document.body.appendChild(box);
    this.box = box;
  }

  hide() {
    if (this.box) this.box.remove();
    this.box = null;
  }
};
