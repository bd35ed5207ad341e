// Counts the page's animation-frame requests that are waiting for a frame (the most that
// ever waited at once) and the display frames that ran callbacks (callbacks of one display
// frame get the same time).
(() => {
  const request = window.requestAnimationFrame.bind(window);
  const cancel = window.cancelAnimationFrame.bind(window);
  const pending = new Set();
  const seen = (window.frameRequests = { most: 0, displayFrames: 0 });
  let last = null;
  window.requestAnimationFrame = (callback) => {
    const id = request((t) => {
      pending.delete(id);
      if (t !== last) seen.displayFrames++;
      last = t;
      callback(t);
    });
    pending.add(id);
    seen.most = Math.max(seen.most, pending.size);
    return id;
  };
  window.cancelAnimationFrame = (id) => {
    pending.delete(id);
    cancel(id);
  };
})();
