'use strict';
// What the page does for a phone beyond the game itself: a card asking for the phone
// upright while it is held sideways, and the device's buzz.
window.MG = window.MG || {};

// A phone held sideways: a coarse pointer on a short landscape screen. A tablet on its
// side and a desktop window of any shape are not: they play the portrait layout centred.
MG.Sideways = class {
  // `changed(sideways)` hears each change; the card shows while it lasts.
  constructor(card, changed) {
    this.card = card;
    this.changed = changed;
    this.now = false;
    this.coarse = matchMedia('(pointer: coarse)');
    this.coarse.addEventListener && this.coarse.addEventListener('change', () => this.check());
  }

  static held(coarse, width, height) { return coarse && width > height && height < 500; }

  check() {
    const sideways = MG.Sideways.held(this.coarse.matches, window.innerWidth, window.innerHeight);
    this.card.querySelector('.text').textContent = MG.splash.text('turnPhone');
    if (sideways === this.now) return;
    this.now = sideways;
    this.card.hidden = !sideways;
    this.changed(sideways);
  }
};

// A short buzz where the browser has one; the game's switch has already been asked.
MG.vibrate = (milliseconds) => {
  window.mindgrid.vibrations.push(milliseconds);
  if (navigator.vibrate) {
    try { navigator.vibrate(milliseconds); } catch (e) { /* refused before the first touch */ }
  }
};
