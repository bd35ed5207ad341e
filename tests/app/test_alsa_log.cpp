// ALSA's own error lines (a missing sound card, an unknown device) reach the log as debug
// lines, which the file keeps, and not the terminal.
#include <gtest/gtest.h>

#ifdef MINDGRID_HAVE_ALSA
#include <alsa/asoundlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AlsaLog.h"
#include "engine/Log.h"

namespace mg::app {
namespace {

TEST(AlsaLog, AlsasErrorsGoToTheLogAndNotToTheTerminal) {
  std::vector<std::string> debug;
  const int sink = Log::addSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Debug) debug.emplace_back(text);
  });
  // What ALSA writes to stderr, caught in a file in its place.
  std::fflush(stderr);
  FILE* caught = std::tmpfile();
  ASSERT_NE(caught, nullptr);
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(::fileno(caught), STDERR_FILENO);

  sendAlsaErrorsToLog();
  snd_pcm_t* pcm = nullptr;
  const int opened = snd_pcm_open(&pcm, "mindgrid_no_such_device", SND_PCM_STREAM_PLAYBACK, 0);

  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  Log::removeSink(sink);
  ASSERT_LT(opened, 0);
  std::rewind(caught);
  std::string terminal;
  for (int c; (c = std::fgetc(caught)) != EOF;) terminal += static_cast<char>(c);
  std::fclose(caught);

  EXPECT_EQ(terminal, "");
  ASSERT_FALSE(debug.empty());
  EXPECT_NE(debug.front().find("ALSA"), std::string::npos) << debug.front();
  EXPECT_NE(debug.front().find("mindgrid_no_such_device"), std::string::npos) << debug.front();
}

}  // namespace
}  // namespace mg::app
#endif
