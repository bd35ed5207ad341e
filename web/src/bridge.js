// The game's calls into the page (see Bridge.h). Module.page is the page's object
// (web/page/main.js); these functions only unpack arguments and hand them over. Drawing
// goes to the canvas the last begin chose (Module.page.drawing).
mergeInto(LibraryManager.library, {
  mgBeginFrame: function (target, x, y, w, h, lr, lg, lb, cr, cg, cb) {
    Module.page.drawing = Module.page.canvases[target];
    Module.page.drawing.begin(x, y, w, h, [lr, lg, lb], [cr, cg, cb]);
  },
  mgBeginArea: function (target, ax, ay, aw, ah, x, y, w, h, lr, lg, lb, cr, cg, cb) {
    Module.page.drawing = Module.page.canvases[target];
    Module.page.drawing.beginArea(ax, ay, aw, ah, x, y, w, h, [lr, lg, lb], [cr, cg, cb]);
  },
  mgFinish: function () {
    Module.page.drawing.unclip();
  },
  mgFrameDrawn: function (whole, pixels) {
    Module.page.frameDrawn(!!whole, pixels);
  },
  mgBeginLayer: function (x, y, w, h) {
    Module.page.drawing = Module.page.layer.begin(x, y, w, h);
  },
  mgShowLayer: function (x, y, w, h, px, py, period, phase, keyFrames) {
    Module.page.layer.show(x, y, w, h, px, py, period, phase, JSON.parse(UTF8ToString(keyFrames)));
  },
  mgLayerPhase: function (phase) {
    Module.page.layer.phase(phase);
  },
  mgHideLayer: function () {
    Module.page.layer.hide();
  },
  mgSetClip: function (on, x, y, w, h) {
    Module.page.drawing.clip(on, x, y, w, h);
  },
  mgFillRoundedRect: function (x, y, w, h, radius, r, g, b, a) {
    Module.page.drawing.fillRoundedRect(x, y, w, h, radius, r, g, b, a);
  },
  mgStrokeRoundedRect: function (x, y, w, h, radius, thickness, r, g, b, a) {
    Module.page.drawing.strokeRoundedRect(x, y, w, h, radius, thickness, r, g, b, a);
  },
  mgFillRoundedRectRadial: function (x, y, w, h, radius, r, g, b, a, amount) {
    Module.page.drawing.fillRoundedRectRadial(x, y, w, h, radius, r, g, b, a, amount);
  },
  mgDrawPicture: function (file, x, y, w, h, keepAspect, tr, tg, tb, alpha, radial, amount) {
    return Module.page.drawing.drawPicture(UTF8ToString(file), x, y, w, h, keepAspect, tr, tg, tb, alpha, radial, amount);
  },
  mgDrawText: function (text, x, y, size, bold, r, g, b, a) {
    Module.page.drawing.drawText(UTF8ToString(text), x, y, size, bold, r, g, b, a);
  },
  mgTextWidth: function (text, size, bold) {
    return Module.page.canvas.textWidth(UTF8ToString(text), size, bold);
  },
  mgFontLineHeight: function () {
    return Module.page.canvas.fontLineHeight;
  },
  mgFontAscent: function () {
    return Module.page.canvas.fontAscent;
  },
  mgStorePut: function (key, isInt, intValue, stringValue) {
    Module.page.saves.put(UTF8ToString(key), isInt ? intValue : UTF8ToString(stringValue), !!isInt);
  },
  mgStoreDelete: function (key) {
    Module.page.saves.remove(UTF8ToString(key));
  },
  mgStoreClear: function () {
    Module.page.saves.clear();
  },
  mgStoreWrite: function (ticket) {
    return Module.page.saves.write((outcome, why) => {
      MG.callWith(Module, 'mgStoreWritten', [ticket, outcome, why || '']);
    }) ? 1 : 0;
  },
  mgPlaySound: function (path, volume, track, loop) {
    Module.page.sound.play(UTF8ToString(path), volume, track, !!loop);
  },
  mgStopTrack: function (track) {
    Module.page.sound.stop(track);
  },
  mgPauseTrack: function (track, paused) {
    Module.page.sound.pause(track, !!paused);
  },
  mgSetTrackVolume: function (track, volume) {
    Module.page.sound.volume(track, volume);
  },
  mgOpenUrl: function (url) {
    Module.page.openUrl(UTF8ToString(url));
  },
  mgNotify: function (title, text, delay) {
    Module.page.notify(UTF8ToString(title), UTF8ToString(text), delay);
  },
  mgAskNotificationPermission: function () {
    Module.page.askNotificationPermission();
  },
  mgShowNotice: function (text) {
    Module.page.notice(UTF8ToString(text));
  },
  mgLeaveGame: function () {
    Module.page.leave();
  },
  mgVibrate: function (milliseconds) {
    if (Module.page.vibrate) Module.page.vibrate(milliseconds);
  },
  mgConsole: function (level, line) {
    const text = UTF8ToString(line);
    if (level === 2) console.error(text);
    else if (level === 1) console.warn(text);
    else console.log(text);
  },
});
