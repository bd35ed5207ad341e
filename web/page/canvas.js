'use strict';
// The game's painter on a 2D canvas: panels as paths, pictures the browser decodes, text
// in the game's own font. Coordinates are device pixels; colours come as 0..1. The canvas
// keeps its pixels from frame to frame: a frame clears and redraws only its areas.
window.MG = window.MG || {};

MG.CanvasBridge = class {
  static keptTints = 64; // tinted copies kept; each is as large as its picture
  constructor(canvas, onPictureArrived, alpha = false) {
    this.element = canvas;
    this.ctx = canvas.getContext('2d', { alpha });
    this.pictures = new Map(); // path -> { image, failed }
    this.tinted = new Map(); // path|tint -> canvas
    this.onPictureArrived = onPictureArrived; // (path) once it is decoded or has failed
    this.fontFamily = 'MindgridGame';
    this.fonts = new Map();
    this.fontLineHeight = 1.2;
    this.fontAscent = 0.9;
    this.drawnFrames = 0; // frames that drew anything, counted by the page
    this.connectNotes = 0; // notes drawn in place of pictures that need the network
    this.clipped = false;
    this.inArea = false;
  }

  // A painter on another canvas with this one's pictures and font metrics.
  twin(canvas, alpha = false) {
    const t = new MG.CanvasBridge(canvas, this.onPictureArrived, alpha);
    t.pictures = this.pictures;
    t.tinted = this.tinted;
    t.fontLineHeight = this.fontLineHeight;
    t.fontAscent = this.fontAscent;
    return t;
  }

  // The game's two faces as web fonts, both at once, from their bytes (bytesOf(url): the
  // page's head has asked for them already); their metrics once loaded.
  async loadFonts(regularUrl, boldUrl, bytesOf) {
    const load = async (url, weight) => {
      try {
        const face = new FontFace(this.fontFamily, await bytesOf(url), { weight });
        document.fonts.add(await face.load());
      } catch (e) {
        console.error(`font ${url} cannot be loaded (${e}); text falls back to the browser's sans-serif`);
      }
    };
    await Promise.all([load(regularUrl, '400'), load(boldUrl, '700')]);
    const m = this.measure('Hg', 100, false);
    if (m.fontBoundingBoxAscent > 0) {
      this.fontAscent = m.fontBoundingBoxAscent / 100;
      this.fontLineHeight = (m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) / 100;
    }
  }

  font(size, bold) {
    const key = (bold ? 'b' : 'r') + size;
    let f = this.fonts.get(key);
    if (!f) {
      f = `${bold ? 700 : 400} ${size}px ${this.fontFamily}, sans-serif`;
      this.fonts.set(key, f);
    }
    return f;
  }

  measure(text, size, bold) {
    this.ctx.font = this.font(size, bold);
    return this.ctx.measureText(text);
  }

  textWidth(text, size, bold) { return this.measure(text, size, bold).width; }

  static css(r, g, b, a) {
    return `rgba(${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)},${a})`;
  }

  // Back to no clip at all: the scroll area's clip, then the redrawn area's.
  unclip() {
    if (this.clipped) this.ctx.restore();
    if (this.inArea) this.ctx.restore();
    this.clipped = false;
    this.inArea = false;
  }

  clear(x, y, w, h, letterbox, canvas, ax = 0, ay = 0, aw = this.element.width, ah = this.element.height) {
    const c = this.ctx;
    c.globalAlpha = 1;
    c.fillStyle = MG.CanvasBridge.css(...letterbox, 1);
    c.fillRect(ax, ay, aw, ah);
    c.fillStyle = MG.CanvasBridge.css(...canvas, 1);
    c.fillRect(x, y, w, h);
  }

  begin(x, y, w, h, letterbox, canvas) {
    this.unclip();
    this.clear(x, y, w, h, letterbox, canvas);
  }

  // Drawing kept inside one area until the next area or frame; scroll clips lie inside it.
  beginArea(ax, ay, aw, ah, x, y, w, h, letterbox, canvas) {
    this.unclip();
    const c = this.ctx;
    c.save();
    c.beginPath();
    c.rect(ax, ay, aw, ah);
    c.clip();
    this.inArea = true;
    this.clear(x, y, w, h, letterbox, canvas, ax, ay, aw, ah);
  }

  clip(on, x, y, w, h) {
    const c = this.ctx;
    if (this.clipped) c.restore();
    this.clipped = !!on;
    if (!on) return;
    c.save();
    c.beginPath();
    c.rect(x, y, w, h);
    c.clip();
  }

  path(x, y, w, h, radius) {
    const c = this.ctx;
    c.beginPath();
    if (radius <= 0) {
      c.rect(x, y, w, h);
      return;
    }
    const r = Math.min(radius, w / 2, h / 2);
    c.moveTo(x + r, y);
    c.arcTo(x + w, y, x + w, y + h, r);
    c.arcTo(x + w, y + h, x, y + h, r);
    c.arcTo(x, y + h, x, y, r);
    c.arcTo(x, y, x + w, y, r);
    c.closePath();
  }

  fillRoundedRect(x, y, w, h, radius, r, g, b, a) {
    this.ctx.fillStyle = MG.CanvasBridge.css(r, g, b, a);
    this.path(x, y, w, h, radius);
    this.ctx.fill();
  }

  strokeRoundedRect(x, y, w, h, radius, thickness, r, g, b, a) {
    const c = this.ctx;
    c.fillStyle = MG.CanvasBridge.css(r, g, b, a);
    // The ring: the outer shape less the inner one.
    this.path(x, y, w, h, radius);
    const t = Math.min(thickness, w / 2, h / 2);
    const inner = Math.max(0, radius - t);
    const ix = x + t, iy = y + t, iw = w - 2 * t, ih = h - 2 * t;
    if (iw > 0 && ih > 0) {
      const ir = Math.min(inner, iw / 2, ih / 2);
      c.moveTo(ix + ir, iy);
      c.arcTo(ix, iy, ix, iy + ih, ir);
      c.arcTo(ix, iy + ih, ix + iw, iy + ih, ir);
      c.arcTo(ix + iw, iy + ih, ix + iw, iy, ir);
      c.arcTo(ix + iw, iy, ix, iy, ir);
      c.closePath();
    }
    c.fill('evenodd');
  }

  // The share `amount` of the box, clockwise from twelve o'clock, as the clip: a polygon
  // from the centre that keeps inside the box. A clip path reaching past a redrawn area
  // would be cut at the area's edge, and the browser smooths a cut path differently.
  wedge(x, y, w, h, amount) {
    const c = this.ctx;
    const cx = x + w / 2, cy = y + h / 2;
    const turn = Math.max(0, Math.min(1, amount));
    // A point's share of a turn, clockwise from straight up.
    const shareOf = (px, py) => {
      const t = Math.atan2(px - cx, cy - py) / (2 * Math.PI);
      return t < 0 ? t + 1 : t;
    };
    c.beginPath();
    c.moveTo(cx, cy);
    c.lineTo(cx, y);
    for (const [px, py] of [[x + w, y], [x + w, y + h], [x, y + h], [x, y]]) {
      if (shareOf(px, py) >= turn) break;
      c.lineTo(px, py);
    }
    // Where the wedge's last ray leaves the box.
    const dx = Math.sin(turn * 2 * Math.PI), dy = -Math.cos(turn * 2 * Math.PI);
    const kx = Math.abs(dx) < 1e-9 ? Infinity : ((dx > 0 ? x + w : x) - cx) / dx;
    const ky = Math.abs(dy) < 1e-9 ? Infinity : ((dy > 0 ? y + h : y) - cy) / dy;
    const k = Math.min(kx, ky);
    c.lineTo(cx + dx * k, cy + dy * k);
    c.closePath();
    c.clip();
  }

  fillRoundedRectRadial(x, y, w, h, radius, r, g, b, a, amount) {
    const c = this.ctx;
    c.save();
    this.wedge(x, y, w, h, amount);
    this.fillRoundedRect(x, y, w, h, radius, r, g, b, a);
    c.restore();
  }

  picture(path) {
    let p = this.pictures.get(path);
    if (p) return p;
    p = { image: new Image(), ready: false, failed: false };
    p.image.decoding = 'async';
    p.image.onload = () => {
      p.ready = true;
      this.onPictureArrived(path);
    };
    p.image.onerror = () => {
      p.failed = true;
      console.error(`picture "${path}" cannot be loaded; a panel stands in`);
      this.onPictureArrived(path);
    };
    p.image.src = path;
    this.pictures.set(path, p);
    return p;
  }

  // The picture multiplied by the tint, kept per colour. A tint that animates asks for a
  // new colour every frame, so only the most recently used copies are kept.
  tint(path, image, r, g, b) {
    const key = `${path}|${r}|${g}|${b}`;
    let t = this.tinted.get(key);
    if (t) {
      this.tinted.delete(key); // a Map keeps insertion order: move it to the back
      this.tinted.set(key, t);
      return t;
    }
    if (this.tinted.size >= MG.CanvasBridge.keptTints)
      this.tinted.delete(this.tinted.keys().next().value);
    t = document.createElement('canvas');
    t.width = image.naturalWidth;
    t.height = image.naturalHeight;
    const c = t.getContext('2d');
    c.drawImage(image, 0, 0);
    c.globalCompositeOperation = 'multiply';
    c.fillStyle = MG.CanvasBridge.css(r, g, b, 1);
    c.fillRect(0, 0, t.width, t.height);
    c.globalCompositeOperation = 'destination-in';
    c.drawImage(image, 0, 0);
    this.tinted.set(key, t);
    return t;
  }

  drawPicture(path, x, y, w, h, keepAspect, tr, tg, tb, alpha, radial, amount) {
    const p = this.picture(path);
    if (p.failed && MG.CanvasBridge.fromNetwork(path)) {
      this.drawConnectNote(x, y, w, h, alpha);
      return 1;
    }
    if (p.failed) return 0;
    if (!p.ready) return 1; // drawn when it arrives
    if (keepAspect && p.image.naturalWidth > 0 && p.image.naturalHeight > 0) {
      // The largest box of the picture's shape, centred in the given one.
      const k = Math.min(w / p.image.naturalWidth, h / p.image.naturalHeight);
      const fw = p.image.naturalWidth * k, fh = p.image.naturalHeight * k;
      x += (w - fw) / 2;
      y += (h - fh) / 2;
      w = fw;
      h = fh;
    }
    const white = tr >= 0.999 && tg >= 0.999 && tb >= 0.999;
    const source = white ? p.image : this.tint(path, p.image, tr, tg, tb);
    const c = this.ctx;
    c.globalAlpha = alpha;
    // The browser's best downscale (the default is a plain bilinear one, which makes the
    // level list's thumbnails pixelated); set per picture since a resize resets it.
    c.imageSmoothingQuality = 'high';
    if (radial) {
      c.save();
      this.wedge(x, y, w, h, amount);
      c.drawImage(source, x, y, w, h);
      c.restore();
    } else {
      c.drawImage(source, x, y, w, h);
    }
    c.globalAlpha = 1;
    return 1;
  }

  // A word picture comes from the network the first time its episode opens; everything
  // else is kept with the program.
  static fromNetwork(path) { return /(^|\/)assets\/Pictures\/Words\//.test(path); }

  // In place of a word picture that cannot be had: a light tile that says, in the player's
  // language, that the episode needs the internet; never a blank tile.
  drawConnectNote(x, y, w, h, alpha) {
    this.connectNotes++;
    const c = this.ctx;
    c.globalAlpha = alpha;
    c.fillStyle = '#f4ecd8';
    this.path(x, y, w, h, Math.min(w, h) * 0.06);
    c.fill();
    const text = (MG.splash && MG.splash.text('connect')) || 'Connect to the internet to load this episode';
    const words = text.split(/\s+/);
    let size = Math.max(8, Math.min(w, h) / 7);
    let lines = [];
    for (; size >= 8; size *= 0.9) {
      c.font = this.font(Math.round(size), true);
      lines = [];
      for (const word of words) {
        const line = lines.length ? `${lines[lines.length - 1]} ${word}` : word;
        if (lines.length && c.measureText(line).width <= w * 0.86) lines[lines.length - 1] = line;
        else lines.push(word);
      }
      const widest = Math.max(...lines.map((l) => c.measureText(l).width));
      if (widest <= w * 0.86 && lines.length * size * 1.25 <= h * 0.86) break;
    }
    c.fillStyle = '#1e2a44';
    c.textAlign = 'center';
    c.textBaseline = 'middle';
    const top = y + h / 2 - ((lines.length - 1) * size * 1.25) / 2;
    lines.forEach((l, i) => c.fillText(l, x + w / 2, top + i * size * 1.25));
    c.textAlign = 'start';
    c.globalAlpha = 1;
  }

  // Back online: the pictures that failed are asked for again, and drawn once they arrive.
  retryFailed() {
    for (const [path, p] of [...this.pictures]) {
      if (!p.failed) continue;
      this.pictures.delete(path);
      this.onPictureArrived(path);
    }
  }

  drawText(text, x, y, size, bold, r, g, b, a) {
    const c = this.ctx;
    c.font = this.font(size, bold);
    c.textBaseline = 'alphabetic';
    c.fillStyle = MG.CanvasBridge.css(r, g, b, a);
    c.fillText(text, x, y);
  }
};

// One widget of the game on a small canvas of its own over the game's, scaled by the
// browser's compositor in a loop (the daily bonus's pulse) while the game's canvas stays
// still. The game draws it once, at its largest, in the game canvas's device pixels; the
// animation follows the game's time (its phase is set again after every game frame) and
// goes the moment the game says so. Taps pass through it to the game's canvas.
MG.Layer = class {
  constructor(holder, gameCanvas, painter) {
    this.game = gameCanvas;
    this.element = document.createElement('canvas');
    this.element.className = 'layer';
    Object.assign(this.element.style, {
      position: 'absolute', left: '0', top: '0', display: 'none', pointerEvents: 'none', willChange: 'transform',
    });
    holder.appendChild(this.element);
    this.bridge = painter.twin(this.element, true);
    this.animation = null;
    this.shows = 0; // layers shown so far (the tests read it)
  }

  // CSS pixels of the page per device pixel of the game's canvas, on each axis.
  scale() {
    return [this.game.clientWidth / this.game.width, this.game.clientHeight / this.game.height];
  }

  begin(x, y, w, h) {
    const e = this.element;
    e.width = Math.max(1, Math.round(w)); // resets the context: no transform, no clip
    e.height = Math.max(1, Math.round(h));
    const c = this.bridge.ctx;
    c.setTransform(1, 0, 0, 1, -x, -y);
    c.clearRect(x, y, w, h);
    this.bridge.clipped = false;
    this.bridge.inArea = false;
    return this.bridge;
  }

  show(x, y, w, h, px, py, period, phase, keyFrames) {
    const [kx, ky] = this.scale();
    const s = this.element.style;
    s.left = `${x * kx}px`;
    s.top = `${y * ky}px`;
    s.width = `${w * kx}px`;
    s.height = `${h * ky}px`;
    s.transformOrigin = `${(px - x) * kx}px ${(py - y) * ky}px`;
    if (this.animation) this.animation.cancel();
    this.animation = this.element.animate(
      keyFrames.map(([offset, sx, sy]) => ({ offset, transform: `scale(${sx}, ${sy})` })),
      { duration: period * 1000, iterations: Infinity, easing: 'linear' });
    this.phase(phase);
    s.display = 'block';
    this.shows++;
  }

  phase(seconds) {
    if (this.animation) this.animation.currentTime = seconds * 1000;
  }

  hide() {
    if (this.animation) this.animation.cancel();
    this.animation = null;
    this.element.style.display = 'none';
  }
};
