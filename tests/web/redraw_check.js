// Put into the page before its scripts run, on a page opened with ?redraw=compare: after
// every frame the game draws, the game's canvas (drawn by areas over the frames before)
// is compared with the second canvas (the same frame drawn whole). Each frame with pixels
// that differ is kept with the stage the test was in, how many pixels and where.
//
// The tolerance is the canvas's smoothing: where an area's edge cuts a curved shape, the
// browser rasterises the cut piece with slightly different coverage along its edge
// (measured in Chromium: up to 63 of 255 on a channel). So a pixel may differ by up to
// `flat` anywhere, and by up to `edge` where it lies on a shape's edge in the whole frame:
// its value then lies within the colours of its 3x3 neighbours there, give or take
// `slack` (two edges meet in one pixel). A pixel left over from an earlier frame lies in
// a plain neighbourhood, or has a colour none of its neighbours has. The test sets
// window.mindgridRedrawTolerance before this runs.
(() => {
  const check = {
    stage: 'loading', tolerance: window.mindgridRedrawTolerance, frames: 0, areaFrames: 0, areaPixels: 0, canvasPixels: 0,
    maxDifference: 0, failures: [], failedFrames: 0,
  };
  window.mindgridRedrawCheck = check;
  const pixelsOf = (canvas) => {
    const c = canvas.getContext('2d');
    return new Uint32Array(c.getImageData(0, 0, canvas.width, canvas.height).data.buffer);
  };
  window.addEventListener('mindgrid-drawn', (e) => {
    const page = window.mindgrid.page;
    const areas = page.canvas.element, whole = page.compareCanvas;
    const w = areas.width, h = areas.height;
    if (whole.width !== w || whole.height !== h) {
      check.failures.push({ stage: check.stage, frame: check.frames, error: 'the canvases differ in size' });
      return;
    }
    check.frames++;
    if (!e.detail.whole) {
      check.areaFrames++;
      check.areaPixels += e.detail.pixels;
      check.canvasPixels += w * h;
    }
    const a = pixelsOf(areas), b = pixelsOf(whole);
    const { flat, edge, slack } = check.tolerance;
    // Whether pixel i's value in the areas frame lies within the colours of its
    // neighbours in the whole frame, channel by channel.
    const amongNeighbours = (i, x, y) => {
      for (let s = 0; s < 24; s += 8) {
        let lo = 255, hi = 0;
        for (let ny = Math.max(0, y - 1); ny <= Math.min(h - 1, y + 1); ny++)
          for (let nx = Math.max(0, x - 1); nx <= Math.min(w - 1, x + 1); nx++) {
            const v = (b[ny * w + nx] >>> s) & 255;
            lo = Math.min(lo, v);
            hi = Math.max(hi, v);
          }
        const v = (a[i] >>> s) & 255;
        if (v < lo - slack || v > hi + slack) return false;
      }
      return true;
    };
    let count = 0, x0 = w, y0 = h, x1 = -1, y1 = -1, worst = 0;
    for (let i = 0; i < a.length; i++) {
      if (a[i] === b[i]) continue;
      let d = 0;
      for (let s = 0; s < 32; s += 8) d = Math.max(d, Math.abs(((a[i] >>> s) & 255) - ((b[i] >>> s) & 255)));
      worst = Math.max(worst, d);
      if (d <= flat) continue;
      const x = i % w, y = (i - x) / w;
      if (d <= edge && amongNeighbours(i, x, y)) continue;
      count++;
      x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
    }
    check.maxDifference = Math.max(check.maxDifference, worst);
    if (count) {
      check.failedFrames++;
      if (check.failures.length < 8)
        check.failures.push({ stage: check.stage, frame: check.frames, pixels: count, from: [x0, y0], to: [x1, y1] });
    }
  });
})();
