'use strict';
// A hardware keyboard: the arrows, Tab, Enter, Space, Escape and Backspace go to the game
// as its keys (the game moves its focus ring and presses what it is on), and a letter
// typed goes to the word puzzle. A key the browser repeats while held says so; the game
// presses once per press. The page itself keeps no key of the game's (no scrolling).
window.MG = window.MG || {};

MG.installKeys = (getModule, wake) => {
  const codes = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, Tab: 4, Enter: 6, ' ': 6, Escape: 7, Backspace: 8 };
  const held = new Set();
  const codeOf = (e) => (e.key === 'Tab' && e.shiftKey ? 5 : codes[e.key]);
  document.addEventListener('keydown', (e) => {
    const module = getModule();
    if (!module || e.isComposing || e.ctrlKey || e.metaKey || e.altKey) return;
    const code = codeOf(e);
    if (code !== undefined) {
      e.preventDefault();
      held.add(code);
      module._mgKey(code, 1, e.repeat ? 1 : 0);
      wake();
    } else if ([...e.key].length === 1) {
      MG.callWith(module, 'mgTyped', [e.key, e.repeat ? 1 : 0]);
      wake();
    }
  });
  document.addEventListener('keyup', (e) => {
    const module = getModule();
    const code = codeOf(e);
    if (!module || code === undefined) return;
    held.delete(code);
    // Shift let go before Tab: the Tab held is let go too.
    if (code === 4 || code === 5) { held.delete(4); held.delete(5); module._mgKey(4, 0, 0); module._mgKey(5, 0, 0); }
    module._mgKey(code, 0, 0);
  });
  // Keys held when the page loses the keyboard never come up by themselves.
  window.addEventListener('blur', () => {
    const module = getModule();
    if (module) for (const code of held) module._mgKey(code, 0, 0);
    held.clear();
  });
};
