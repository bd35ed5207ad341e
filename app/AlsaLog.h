#pragma once

namespace mg::app {

// ALSA reports its own errors on stderr (eight lines at each start on a machine without a
// sound card, before SDL says there is no audio device). This gives ALSA an error handler
// that writes them to the log as debug lines, which the log file keeps and the terminal
// does not show. SDL loads the same libasound, so the handler covers SDL's audio too.
// Does nothing where the program is built without ALSA.
void sendAlsaErrorsToLog();

}  // namespace mg::app
