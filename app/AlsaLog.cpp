#include "app/AlsaLog.h"

#ifdef MINDGRID_HAVE_ALSA
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Some alsa-lib releases (1.2.8 among them) declare snd_lib_error_set_local outside their
// extern "C" block; the whole header is taken as C here so that it links.
extern "C" {
#include <alsa/asoundlib.h>
}

#include "engine/Log.h"
#endif

namespace mg::app {

#ifdef MINDGRID_HAVE_ALSA
namespace {

void toLog(const char* file, int line, const char* function, int err, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Where ALSA silences its errors for a while (probing the devices), it sets a handler of
  // this thread's; the default handler defers to it, and so does this one.
  const snd_local_error_handler_t local = snd_lib_error_set_local(nullptr);
  snd_lib_error_set_local(local);
  if (local) {
    local(file, line, function, err, format, args);
    va_end(args);
    return;
  }
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::string where = std::string(file ? file : "?") + ":" + std::to_string(line) + " (" + (function ? function : "?") + ")";
  std::string message = "ALSA " + where + ": " + text;
  if (err != 0) message += std::string(": ") + snd_strerror(err);
  Log::debug(message);
}

}  // namespace

void sendAlsaErrorsToLog() { snd_lib_error_set_handler(toLog); }
#else
void sendAlsaErrorsToLog() {}
#endif

}  // namespace mg::app
