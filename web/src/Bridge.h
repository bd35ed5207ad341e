#pragma once
// The page's side of the web build: functions written in JavaScript (bridge.js) that the
// game calls. Coordinates are device pixels of the canvas; colours are 0..1.
extern "C" {
// Drawing, on the page's canvas `target` (0 the game's) from a begin to its finish.
void mgBeginFrame(int target, double x, double y, double w, double h, double lr, double lg, double lb, double cr, double cg,
                  double cb);
// The same inside one area only, over what the canvas shows.
void mgBeginArea(int target, double ax, double ay, double aw, double ah, double x, double y, double w, double h, double lr,
                 double lg, double lb, double cr, double cg, double cb);
// The end of a frame's drawing: no clip is left.
void mgFinish();
// A frame was drawn on the game's canvas: `pixels` of it, all of it when `whole`.
void mgFrameDrawn(int whole, double pixels);
// A widget shown on the page's own layer: its canvas begins (device pixels of the game's
// canvas, drawn into from here to the painter's finish), then shows over the game's canvas,
// scaled about (px, py) by the key frames [[offset, sx, sy], ...] every `period` seconds,
// `phase` seconds into one; the phase again after each frame of the game; and it goes.
void mgBeginLayer(double x, double y, double w, double h);
void mgShowLayer(double x, double y, double w, double h, double px, double py, double period, double phase,
                 const char* keyFrames);
void mgLayerPhase(double phase);
void mgHideLayer();
void mgSetClip(int on, double x, double y, double w, double h);
void mgFillRoundedRect(double x, double y, double w, double h, double radius, double r, double g, double b,
                       double a);
void mgStrokeRoundedRect(double x, double y, double w, double h, double radius, double thickness, double r, double g,
                         double b, double a);
void mgFillRoundedRectRadial(double x, double y, double w, double h, double radius, double r, double g, double b,
                             double a, double amount);
// A picture file of the site ("assets/..."), fitted to its aspect in the box when asked.
// 1: drawn, or loading (a redraw follows when it arrives); 0: the picture cannot be had.
int mgDrawPicture(const char* file, double x, double y, double w, double h, int keepAspect, double tr, double tg,
                  double tb, double alpha, int radial, double amount);
void mgDrawText(const char* text, double x, double y, double size, int bold, double r, double g, double b, double a);
double mgTextWidth(const char* text, double size, int bold);
// Line height and ascent of the game's font per pixel of size.
double mgFontLineHeight();
double mgFontAscent();

// Saves: each change joins the batch the next write sends.
void mgStorePut(const char* key, int isInt, int intValue, const char* stringValue);
void mgStoreDelete(const char* key);
void mgStoreClear();
// Writes the changes given since the last write as one transaction; the page answers
// through mgStoreWritten(ticket, ...) once it completes. 0: the page keeps no save.
int mgStoreWrite(int ticket);

// A short buzz where the browser offers one.
void mgVibrate(int milliseconds);

// Sound.
void mgPlaySound(const char* path, double volume, int track, int loop);
void mgStopTrack(int track);
void mgPauseTrack(int track, int paused);
void mgSetTrackVolume(int track, double volume);

// The browser's services.
void mgOpenUrl(const char* url);
void mgNotify(const char* title, const char* text, double delaySeconds);
void mgAskNotificationPermission();
void mgLeaveGame();
// A line of text over the game for a few seconds.
void mgShowNotice(const char* text);
void mgConsole(int level, const char* line);
}
