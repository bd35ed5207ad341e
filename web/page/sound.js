'use strict';
// Sound through Web Audio. Browsers start an audio context only from a tap, so the
// context is made at the first one; one-shots asked for before it are skipped, tracks
// (the music) start then. Each clip is fetched and decoded once.
window.MG = window.MG || {};

MG.Sound = class {
  constructor(files, onTrackEnded) {
    this.files = files; // sound path -> URL
    this.onTrackEnded = onTrackEnded;
    this.context = null;
    this.buffers = new Map(); // path -> Promise<AudioBuffer|null>
    this.tracks = new Map(); // id -> { path, volume, loop, paused, source, gain, started }
  }

  unlock() {
    if (!this.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
    }
    if (this.context.state === 'suspended') this.context.resume();
    for (const [id, t] of this.tracks) if (!t.source && !t.paused) this.startTrack(id, t);
  }

  suspend(hidden) {
    if (!this.context) return;
    if (hidden) this.context.suspend();
    else this.context.resume();
  }

  buffer(path) {
    let b = this.buffers.get(path);
    if (b) return b;
    const url = this.files[path];
    b = !url ? Promise.resolve(null) : fetch(url)
      .then((r) => {
        if (!r.ok) throw new Error(`HTTP ${r.status}`);
        return r.arrayBuffer();
      })
      .then((data) => new Promise((resolve, reject) => this.context.decodeAudioData(data, resolve, reject)))
      .catch((e) => {
        console.error(`sound "${path}" cannot be played (${e && e.message ? e.message : e}); it stays silent`);
        return null;
      });
    this.buffers.set(path, b);
    return b;
  }

  play(path, volume, track, loop) {
    if (track === 0) {
      if (!this.context || this.context.state !== 'running') return;
      this.buffer(path).then((buffer) => buffer && this.source(buffer, volume, false));
      return;
    }
    const t = { path, volume, loop, paused: false, source: null, gain: null };
    this.tracks.set(track, t);
    if (this.context) this.startTrack(track, t);
  }

  source(buffer, volume, loop) {
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    const gain = this.context.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(this.context.destination);
    source.start();
    return { source, gain };
  }

  startTrack(id, t) {
    t.source = 'starting';
    this.buffer(t.path).then((buffer) => {
      if (this.tracks.get(id) !== t || !buffer || t.paused) {
        if (t.source === 'starting') t.source = null;
        return;
      }
      const { source, gain } = this.source(buffer, t.volume, t.loop);
      t.source = source;
      t.gain = gain;
      if (!t.loop) {
        source.onended = () => {
          if (this.tracks.get(id) !== t || t.source !== source) return;
          this.tracks.delete(id);
          this.onTrackEnded(id);
        };
      }
    });
  }

  stop(id) {
    const t = this.tracks.get(id);
    this.tracks.delete(id);
    if (t && t.source && t.source !== 'starting') t.source.stop();
  }

  pause(id, paused) {
    const t = this.tracks.get(id);
    if (!t) return;
    t.paused = paused;
    if (paused) {
      // A paused track starts again from its beginning: the game pauses only the music.
      if (t.source && t.source !== 'starting') t.source.stop();
      if (t.source !== 'starting') t.source = null;
    } else if (!t.source && this.context) {
      this.startTrack(id, t);
    }
  }

  volume(id, volume) {
    const t = this.tracks.get(id);
    if (!t) return;
    t.volume = volume;
    if (t.gain) t.gain.gain.value = volume;
  }
};
