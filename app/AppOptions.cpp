/*
 * Turns the words of the command line into an AppOptions, or into one error message, and holds the
 * help text. A single pass runs over the words: a switch sets its field at once, while an option
 * with a value also consumes the word after it. The first problem ends the pass, and what was read
 * until then stays in the options, so a caller must look at the error before using them.
 * Conditions between options are tested after the pass, when the order they came in no longer
 * matters.
 */
#include "app/AppOptions.h"

#include <charconv>

#include "engine/CalendarTime.h"

namespace mg::app {

namespace {

// Splits at the first x and wants each half used up to its last character: 540x960 gives 540 and
// 960, while 540x, 540x960x2 and 540 x960 are refused. w and h may already be overwritten when
// this returns false.
bool parseSize(const std::string& s, int& w, int& h) {
  const size_t x = s.find('x');
  if (x == std::string::npos) return false;
  const auto a = std::from_chars(s.data(), s.data() + x, w);
  const auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
  return a.ec == std::errc() && a.ptr == s.data() + x && b.ec == std::errc() && b.ptr == s.data() + s.size() &&
         w >= 90 && h >= 160 && w <= 16384 && h <= 16384;
}

}  // namespace

AppOptions::Parsed AppOptions::parse(const std::vector<std::string>& args) {
  Parsed out;
  AppOptions& o = out.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop's own step then lands on the next option. The word is
    // taken whatever it looks like: --script --headless names a script file called --headless.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        out.error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--no-analytics") {
      o.analytics = false;
    } else if (a == "--show-redraw") {
      o.showRedraw = true;
    } else if (a == "--script") {
      if (!value(v)) break;
      o.script = v;
    } else if (a == "--data-dir") {
      if (!value(v)) break;
      o.dataDir = v;
    } else if (a == "--export") {
      if (!value(v)) break;
      o.exportFile = v;
    } else if (a == "--import") {
      if (!value(v)) break;
      o.importFile = v;
    } else if (a == "--assets") {
      if (!value(v)) break;
      o.assets = v;
    } else if (a == "--system-language") {
      if (!value(v)) break;
      o.systemLanguage = v;
    } else if (a == "--window") {
      if (!value(v)) break;
      if (!parseSize(v, o.windowWidth, o.windowHeight)) {
        out.error = "--window takes WIDTHxHEIGHT, for example 540x960 (at least 90x160), not \"" + v + "\"";
        break;
      }
    } else if (a == "--ads") {
      if (!value(v)) break;
      if (v == "development") {
        o.ads = Ads::Development;
      } else if (v == "simulated") {
        o.ads = Ads::Simulated;
      } else {
        out.error = "--ads takes development or simulated, not \"" + v + "\"";
        break;
      }
    } else if (a == "--seed") {
      if (!value(v)) break;
      uint64_t seed = 0;
      // Unsigned parsing takes digits alone: -1, +5, an empty word and anything above 2^64-1 fail,
      // and 12x stops before its end. The seed is stored only after this check, so a refused word
      // never becomes one.
      const auto r = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
        out.error = "--seed takes a whole number, not \"" + v + "\"";
        break;
      }
      o.seed = seed;
    } else if (a == "--now") {
      if (!value(v)) break;
      const auto ticks = parseIso(v);
      if (!ticks) {
        out.error = "--now takes YYYY-MM-DDTHH:MM:SS, not \"" + v + "\"";
        break;
      }
      o.nowLocalTicks = *ticks;
    } else {
      out.error = "unknown option \"" + a + "\" (see --help)";
      break;
    }
  }
  // An earlier error is kept rather than replaced. nowLocalTicks is tested for being present, so a
  // clock value of 0 counts as given too.
  if (out.error.empty() && !o.headless && (!o.script.empty() || o.nowLocalTicks))
    out.error = "--script and --now belong to --headless";
  return out;
}

// Fixed text, not built from parse(): an option added there needs its own line here as well.
std::string AppOptions::usage() {
  return R"(Usage: mindgrid [OPTIONS]
Brain-training grids and a picture-word puzzle.

  --data-dir DIR          save and log folder (default $XDG_DATA_HOME/mindgrid,
                          else ~/.local/share/mindgrid)
  --assets DIR            the game's content folder (default: found next to the
                          program, in the install prefix, or in the source tree)
  --window WxH            window size in pixels (default: 85% of the display height);
                          headless: the screen shots and rect answers are for (1080x1920)
  --fullscreen            fill the display
  --ads development|simulated
                          test ads that always fill, or stand-in videos with a
                          countdown, one request in five finding no video
  --no-analytics          send no analytics events
  --show-redraw           outline the areas each frame redraws
  --system-language NAME  the device language as the system names it (e.g. German)
  --seed N                make the game's randomness repeatable
  --export FILE           write the player's progress to FILE and end
  --import FILE           open the game with FILE's progress offered to load
  --headless              run without a window; read driver commands from stdin
  --script FILE           (headless) read the commands from FILE
  --now YYYY-MM-DDTHH:MM:SS
                          (headless) the device clock at start, local time
  --help, --version

Controls: click or touch to tap; wheel or drag to scroll; Escape is the back key;
F12 saves a screenshot in the data folder.
Headless without --data-dir keeps the save in memory.
)";
}

}  // namespace mg::app
