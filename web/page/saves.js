'use strict';
// The save in IndexedDB. The game hands over each change at once and asks for a commit at
// the end of each player action; a commit is one transaction, and the action is saved for
// good at its `complete` event (a browser killed after that keeps it). Records are
// {i: int} or {s: string}; a record of any other shape is moved to the "aside" store with
// a console line, and the rest of the save plays on. A browser that refuses storage
// (private mode, no quota) leaves the game in memory with a notice.
window.MG = window.MG || {};

MG.Saves = class {
  constructor(name = 'mindgrid') {
    this.name = name;
    this.db = null;
    this.pending = [];
    this.inFlight = 0;
    this.committed = 0;
    this.waiters = [];
    this.refused = null; // why storage is not used, or null
  }

  static valid(v) {
    if (!v || typeof v !== 'object') return false;
    const keys = Object.keys(v);
    if (keys.length !== 1) return false;
    if (keys[0] === 'i') return Number.isInteger(v.i) && v.i >= -2147483648 && v.i <= 2147483647;
    if (keys[0] === 's') return typeof v.s === 'string';
    return false;
  }

  // Every valid record as [key, value]; nothing (and `refused` set) when storage fails.
  async open() {
    let db;
    try {
      db = await new Promise((resolve, reject) => {
        const request = indexedDB.open(this.name, 1);
        request.onupgradeneeded = () => {
          const d = request.result;
          if (!d.objectStoreNames.contains('save')) d.createObjectStore('save');
          if (!d.objectStoreNames.contains('aside')) d.createObjectStore('aside');
        };
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
        request.onblocked = () => reject(new Error('the save is held open by another tab of an older version'));
      });
    } catch (e) {
      this.refuse(`the browser refused storage (${e && e.message ? e.message : e})`);
      return [];
    }
    this.db = db;
    db.onversionchange = () => db.close();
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
    this.pending = [];
    if (this.onRefused) this.onRefused(why);
    this.settle();
  }

  put(key, value, isInt) { this.pending.push(['put', key, isInt ? { i: value } : { s: value }]); }
  remove(key) { this.pending.push(['delete', key]); }
  clear() { this.pending.push(['clear']); }

  commit() {
    if (!this.pending.length) return;
    const ops = this.pending;
    this.pending = [];
    if (!this.db) return;
    let tx;
    try {
      tx = this.db.transaction('save', 'readwrite');
    } catch (e) {
      this.refuse(`the save cannot be written (${e.message})`);
      return;
    }
    const store = tx.objectStore('save');
    for (const [op, key, value] of ops) {
      if (op === 'put') store.put(value, key);
      else if (op === 'delete') store.delete(key);
      else store.clear();
    }
    this.inFlight++;
    tx.oncomplete = () => {
      this.inFlight--;
      this.committed++;
      this.settle();
    };
    tx.onabort = () => {
      this.inFlight--;
      this.refuse(`the save cannot be written (${tx.error ? tx.error.name : 'aborted'})`);
    };
  }

  settle() {
    if (this.inFlight > 0 || this.pending.length) return;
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
