'use strict';
// The save in IndexedDB. The game keeps its values and the writes that wait; it hands
// over one batch at a time (the changes of a player action, or everything that waits) and
// asks for it to be written. A batch is one transaction, saved for good at its `complete`
// event (a browser killed after that keeps it), and the game hears how it went. Records
// are {i: int} or {s: string}; a record of any other shape, a text longer than the game
// ever writes or a key of a shape the game never makes is moved to the "aside" store with
// a console line, and the rest of the save plays on. A browser that refuses storage
// (private mode, no quota) at open leaves the game in memory with a notice.
window.MG = window.MG || {};

MG.Saves = class {
  constructor(name = 'mindgrid') {
    this.name = name;
    this.db = null;
    this.building = []; // the changes of the batch being handed over
    this.inFlight = 0;
    this.committed = 0;
    this.waiters = [];
    this.refused = null; // why storage is not used, or null
    this.failing = null; // why the last batch failed, or null once one is stored
    this.refuseWrites = null; // for tests: a reason here aborts every transaction (a full disk)
    this.stopped = false; // the game plays in another tab now: nothing more is written here
  }

  // The game's language, which the splash shows its texts in before the game runs.
  static languageKey = 'currentLangCode';

  // The game's keys are names of letters, digits, "_" and "-" ("coinBalance",
  // "currentLevel_DE", "ST-En", "sessionOfDay_2026_61"), none longer than 30 characters.
  // A key of another shape (a NUL in it, which the program would read as its end) was
  // not written by the game. A shape rather than a list of names: a name the next
  // version adds is still read by this one.
  static keyShape = /^[A-Za-z0-9_-]{1,64}$/;
  // The longest texts the game writes (its statistics, a level's word hints) are a few
  // KB; 256 KB leaves them room to grow many times over, while a text far longer is no
  // record of the game's and is set aside before the page copies it into the program's
  // memory (where the game keeps it, and copies it again with each write).
  static maxText = 256 * 1024;

  // Why a record is not one of the game's, or null when it is.
  static damage(key, v) {
    if (typeof key !== 'string' || !MG.Saves.keyShape.test(key)) return 'not a key of the game';
    if (!v || typeof v !== 'object') return 'neither a number nor a text';
    const keys = Object.keys(v);
    if (keys.length === 1 && keys[0] === 'i') {
      return Number.isInteger(v.i) && v.i >= -2147483648 && v.i <= 2147483647 ? null : 'not a 32-bit whole number';
    }
    if (keys.length === 1 && keys[0] === 's' && typeof v.s === 'string') {
      if (v.s.length > MG.Saves.maxText) return `a text of ${v.s.length} characters, more than ${MG.Saves.maxText}`;
      return v.s.includes('\0') ? 'a text with a NUL in it' : null;
    }
    return 'neither a number nor a text';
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
      const why = MG.Saves.damage(key, values[n]);
      if (why === null) good.push([key, values[n]]);
      else damaged.push([key, values[n], why]);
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
                 records.map(([k, , why]) => `${JSON.stringify(String(k).slice(0, 80))} (${why})`).join(', '));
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
    if (this.onRefused) this.onRefused(why);
    this.settle();
  }

  // The game goes on in another tab, which reads the save next: this page writes no more.
  stop() {
    this.stopped = true;
    this.building = [];
    if (this.db) this.db.close();
    this.db = null;
  }

  put(key, value, isInt) {
    this.building.push(['put', key, isInt ? { i: value } : { s: value }]);
    if (key === MG.Saves.languageKey && this.onLanguage) this.onLanguage(value);
  }
  remove(key) { this.building.push(['delete', key]); }
  clear() { this.building.push(['clear']); }

  // What a write came to, as the game reads it.
  static stored = 0;
  static failed = 1;
  static lost = 2; // nothing written: the save was gone and has been made anew, empty

  // The changes handed over since the last write, as one transaction; `done(outcome, why)`
  // hears how it went once the browser says. False when this page keeps no save.
  write(done) {
    const ops = this.building;
    this.building = [];
    if (this.refused || this.stopped) return false; // a save never read, or now another tab's, is never written
    this.inFlight++;
    this.transact(ops).then(
      (outcome) => this.answer(done, outcome, ''),
      (e) => this.answer(done, MG.Saves.failed,
        `${e && e.name ? e.name : 'Error'}: ${e && e.message ? e.message : e}`));
    return true;
  }

  // A save the browser closed is opened again first; one that had to be made anew gets
  // nothing of the batch, so that it never holds a part of the progress alone.
  async transact(ops) {
    if (!this.db) {
      const { db, fresh } = await this.openDatabase();
      this.db = db;
      this.watch(db);
      if (fresh) return MG.Saves.lost;
    }
    await new Promise((resolve, reject) => {
      let tx;
      try {
        tx = this.db.transaction('save', 'readwrite');
      } catch (e) {
        if (e && e.name === 'InvalidStateError') this.db = null; // closing: the next write opens it again
        throw e;
      }
      let refused = null;
      const store = tx.objectStore('save');
      for (const [op, key, value] of ops) {
        if (op === 'put') store.put(value, key);
        else if (op === 'delete') store.delete(key);
        else store.clear();
      }
      tx.oncomplete = resolve;
      tx.onabort = () => reject(refused || tx.error || new DOMException('the transaction was aborted', 'AbortError'));
      if (this.refuseWrites) {
        refused = new DOMException(this.refuseWrites, 'QuotaExceededError');
        tx.abort();
      }
    });
    return MG.Saves.stored;
  }

  answer(done, outcome, why) {
    this.inFlight--;
    if (outcome === MG.Saves.stored) this.committed++;
    const failing = outcome === MG.Saves.failed ? why : null;
    // The game's notice comes and goes in its next frame.
    if (!failing !== !this.failing && this.onTrouble) this.onTrouble(failing);
    this.failing = failing;
    done(outcome, why); // the game may hand over its next batch at once
    this.settle();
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
    if (this.inFlight > 0 || this.failing) return;
    const w = this.waiters;
    this.waiters = [];
    w.forEach((resolve) => resolve(this.committed));
  }

  // Resolves once every batch so far is stored (never while writes fail).
  saved() {
    return new Promise((resolve) => {
      this.waiters.push(resolve);
      this.settle();
    });
  }
};
