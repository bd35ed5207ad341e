'use strict';
// The save in IndexedDB. The game hands over each change at once and asks for a commit at
// the end of each player action; a commit is one transaction, and the action is saved for
// good at its `complete` event (a browser killed after that keeps it). Records are
// {i: int} or {s: string}; a record of any other shape is moved to the "aside" store with
// a console line, and the rest of the save plays on. A browser that refuses storage
// (private mode, no quota) at open leaves the game in memory with a notice. A transaction
// that fails later (quota, storage taken away) keeps its actions in memory, in order, and
// they are tried again about once a second while the game says so on screen.
window.MG = window.MG || {};

MG.Saves = class {
  constructor(name = 'mindgrid') {
    this.name = name;
    this.db = null;
    this.building = []; // the changes of the action being made
    this.actions = []; // committed actions not yet stored: {ops, kept, sent}
    this.inFlight = 0;
    this.committed = 0;
    this.waiters = [];
    this.refused = null; // why storage is not used, or null
    this.trouble = null; // why writes wait, or null
    this.refuseWrites = null; // for tests: a reason here aborts every transaction (a full disk)
  }

  // The game's language, which the splash shows its texts in before the game runs.
  static languageKey = 'currentLangCode';

  static valid(v) {
    if (!v || typeof v !== 'object') return false;
    const keys = Object.keys(v);
    if (keys.length !== 1) return false;
    if (keys[0] === 'i') return Number.isInteger(v.i) && v.i >= -2147483648 && v.i <= 2147483647;
    if (keys[0] === 's') return typeof v.s === 'string';
    return false;
  }

  // The save's database with its two stores; `fresh` when it had to be made (it was gone).
  openDatabase() {
    return new Promise((resolve, reject) => {
      let fresh = false;
      const request = indexedDB.open(this.name, 1);
      request.onupgradeneeded = (e) => {
        fresh = e.oldVersion === 0;
        const d = request.result;
        if (!d.objectStoreNames.contains('save')) d.createObjectStore('save');
        if (!d.objectStoreNames.contains('aside')) d.createObjectStore('aside');
      };
      request.onsuccess = () => resolve({ db: request.result, fresh });
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error('the save is held open by another tab of an older version'));
    });
  }

  // Every valid record as [key, value]; nothing (and `refused` set) when storage fails.
  async open() {
    let db;
    try {
      ({ db } = await this.openDatabase());
    } catch (e) {
      this.refuse(`the browser refused storage (${e && e.message ? e.message : e})`);
      return [];
    }
    this.db = db;
    this.watch(db);
    let keys, values;
    try {
      [keys, values] = await new Promise((resolve, reject) => {
        const tx = db.transaction('save', 'readonly');
        const store = tx.objectStore('save');
        const k = store.getAllKeys();
        const v = store.getAll();
        tx.oncomplete = () => resolve([k.result, v.result]);
        tx.onerror = () => reject(tx.error);
        tx.onabort = () => reject(tx.error);
      });
    } catch (e) {
      this.refuse(`the save cannot be read (${e && e.message ? e.message : e})`);
      return [];
    }
    const good = [];
    const damaged = [];
    keys.forEach((key, n) => {
      if (typeof key === 'string' && MG.Saves.valid(values[n])) good.push([key, values[n]]);
      else damaged.push([key, values[n]]);
    });
    if (damaged.length) await this.setAside(damaged);
    const language = good.find(([key, value]) => key === MG.Saves.languageKey && 's' in value);
    if (language && this.onLanguage) this.onLanguage(language[1].s);
    return good;
  }

  // Damaged records leave the save for the "aside" store, stamped with the time.
  async setAside(records) {
    const stamp = new Date().toISOString();
    console.warn(`save: ${records.length} damaged record(s) kept aside under "${stamp}": ` +
                 records.map(([k]) => JSON.stringify(String(k))).join(', '));
    try {
      await new Promise((resolve, reject) => {
        const tx = this.db.transaction(['save', 'aside'], 'readwrite');
        for (const [key, value] of records) {
          let kept;
          try {
            kept = structuredClone(value);
          } catch (e) {
            kept = String(value);
          }
          tx.objectStore('aside').put({ key: String(key), value: kept }, `${stamp}/${String(key)}`);
          tx.objectStore('save').delete(key);
        }
        tx.oncomplete = resolve;
        tx.onerror = () => reject(tx.error);
        tx.onabort = () => reject(tx.error);
      });
    } catch (e) {
      console.error(`save: the damaged records cannot be moved aside (${e && e.message ? e.message : e})`);
    }
  }

  refuse(why) {
    if (this.refused) return;
    this.refused = why;
    console.error(`save: ${why}; the game plays on in memory`);
    if (this.db) this.db.close();
    this.db = null;
    this.building = [];
    this.actions = [];
    if (this.onRefused) this.onRefused(why);
    this.settle();
  }

  put(key, value, isInt) {
    this.building.push(['put', key, isInt ? { i: value } : { s: value }]);
    if (key === MG.Saves.languageKey && this.onLanguage) this.onLanguage(value);
  }
  remove(key) { this.building.push(['delete', key]); }
  clear() { this.building.push(['clear']); }

  // The changes since the last commit become one action, sent as its own transaction.
  // While earlier writes wait, it waits behind them, so the save always takes the actions
  // in the order the game made them.
  commit() {
    if (!this.building.length) return;
    const action = { ops: this.building, kept: false, sent: 0 };
    this.building = [];
    if (this.refused) return; // a save never read is never written
    this.actions.push(action);
    if (this.trouble) action.kept = true;
    else this.send([action]);
  }

  // Writes that could not be stored yet, kept in memory for the next try.
  pendingWrites() {
    return this.actions.reduce((n, a) => n + (a.kept ? a.ops.length : 0), 0);
  }

  // One transaction for the batch; each action in it is stored whole or not at all.
  send(batch) {
    const tries = batch.map((a) => ++a.sent);
    const current = () => batch.every((a, n) => a.sent === tries[n] && this.actions.includes(a));
    let tx;
    let refused = null;
    try {
      if (!this.db) throw new DOMException('the save is closed', 'InvalidStateError');
      tx = this.db.transaction('save', 'readwrite');
      const store = tx.objectStore('save');
      for (const action of batch)
        for (const [op, key, value] of action.ops) {
          if (op === 'put') store.put(value, key);
          else if (op === 'delete') store.delete(key);
          else store.clear();
        }
      if (this.refuseWrites) {
        refused = new DOMException(this.refuseWrites, 'QuotaExceededError');
        tx.abort();
      }
    } catch (e) {
      if (tx) try { tx.abort(); } catch (ignored) { /* already over */ }
      if (e && e.name === 'InvalidStateError') this.db = null; // closing: the retry opens it again
      this.inFlight++;
      queueMicrotask(() => { this.inFlight--; this.failed(batch, e); });
      return;
    }
    this.inFlight++;
    tx.oncomplete = () => {
      this.inFlight--;
      if (current()) {
        this.actions = this.actions.filter((a) => !batch.includes(a));
        this.committed++;
        if (this.trouble && !this.actions.some((a) => a.kept)) {
          console.log('save: saving works again; the progress kept meanwhile is stored');
          this.trouble = null;
          if (this.onTrouble) this.onTrouble(null);
        }
      }
      this.settle();
    };
    tx.onabort = () => {
      this.inFlight--;
      this.failed(batch, refused || tx.error || new DOMException('the transaction was aborted', 'AbortError'));
    };
  }

  // A failed transaction keeps its actions and every later one, in order, for the retries;
  // a later action that reached the save meanwhile is written again after them, so the
  // last value of each key stays the last one written.
  failed(batch, error) {
    const first = this.actions.findIndex((a) => batch.includes(a));
    if (first >= 0) this.actions.slice(first).forEach((a) => { a.kept = true; });
    const why = `${error && error.name ? error.name : 'Error'}: ${error && error.message ? error.message : error}`;
    if (!this.trouble) {
      console.error(`save: progress cannot be saved right now (${why}); ${this.pendingWrites()} write(s) are kept and tried again`);
      this.trouble = why;
      if (this.onTrouble) this.onTrouble(why);
    }
    this.trouble = why;
    this.settle();
  }

  // The game asks about once a second while writes wait: every kept action in one
  // transaction, once nothing else is on its way. A save the browser closed is opened
  // again first; one that is gone altogether is written whole from what the game holds.
  async retry() {
    if (!this.trouble || this.inFlight > 0 || this.retrying) return;
    this.retrying = true;
    try {
      if (!this.db) await this.reopen();
      let kept = this.actions.filter((a) => a.kept);
      if (kept.reduce((n, a) => n + a.ops.length, 0) > 2000) kept = this.merge(kept);
      if (kept.length && this.inFlight === 0) this.send(kept);
    } finally {
      this.retrying = false;
    }
  }

  // Many kept writes: one action with each key's last write holds them all, still stored
  // whole or not at all.
  merge(kept) {
    const last = new Map();
    let wipe = false;
    for (const action of kept)
      for (const op of action.ops) {
        if (op[0] === 'clear') {
          last.clear();
          wipe = true;
        } else {
          last.set(op[1], op);
        }
      }
    const merged = { ops: [...(wipe ? [['clear']] : []), ...last.values()], kept: true, sent: 0 };
    this.actions = [...this.actions.filter((a) => !a.kept), merged];
    return [merged];
  }

  async reopen() {
    let fresh = false;
    try {
      ({ db: this.db, fresh } = await this.openDatabase());
    } catch (e) {
      return; // still closed: the next retry tries again
    }
    this.watch(this.db);
    if (fresh) {
      console.warn('save: the save was gone; it is written again from the game\'s progress');
      if (this.onLost) this.onLost();
    }
  }

  // A save that another version deletes or upgrades, or that the browser closes (site data
  // cleared), is let go; the writes wait until it opens again.
  watch(db) {
    db.onversionchange = () => {
      db.close();
      if (this.db === db) this.db = null;
    };
    db.onclose = () => {
      if (this.db === db) this.db = null;
    };
  }

  settle() {
    if (this.inFlight > 0 || this.building.length || this.actions.length) return;
    const w = this.waiters;
    this.waiters = [];
    w.forEach((resolve) => resolve(this.committed));
  }

  // Resolves once every commit so far has completed.
  saved() {
    return new Promise((resolve) => {
      this.waiters.push(resolve);
      this.settle();
    });
  }
};
