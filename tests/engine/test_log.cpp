/*
 * Exercises the process-wide log through its two outputs: sinks, which receive each message with
 * its level, and a file, which gets formatted lines. Since the log is shared state, each test
 * removes its sink or closes its file before it ends. Quiet mode is turned on first and must not
 * keep messages from either output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

struct Line {
  mg::LogLevel level;
  std::string text;
};

TEST(Log, SinkSeesEveryLevelUntilRemoved) {
  mg::Log::setQuiet(true);
  std::vector<Line> lines;
  // The text is copied into a string because a `string_view` does not own its characters.
  const int id = mg::Log::addSink([&](mg::LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
  mg::Log::debug("d");
  mg::Log::info("i");
  mg::Log::warning("w");
  mg::Log::error("e");
  mg::Log::removeSink(id);
  mg::Log::error("after removal");

  ASSERT_EQ(lines.size(), 4u);
  const mg::LogLevel expected[] = {mg::LogLevel::Debug, mg::LogLevel::Info, mg::LogLevel::Warning, mg::LogLevel::Error};
  const char* texts[] = {"d", "i", "w", "e"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].level, expected[i]);
    EXPECT_EQ(lines[i].text, texts[i]);
  }
}

TEST(Log, SinkMayLogAndRemoveItselfWhileCalled) {
  mg::Log::setQuiet(true);
  std::vector<std::string> seen;
  // Declared before the sink so the lambda can capture it by reference; it holds the real id by
  // the time the first message arrives.
  int id = 0;
  id = mg::Log::addSink([&](mg::LogLevel, std::string_view text) {
    seen.emplace_back(text);
    if (text == "first") {
      mg::Log::removeSink(id);
      mg::Log::info("from inside");  // must not deadlock; this sink is gone already
    }
  });
  mg::Log::info("first");
  mg::Log::info("second");
  // Neither the nested message nor the later one may appear, as removal takes effect even while
  // the sink is still running.
  EXPECT_EQ(seen, std::vector<std::string>{"first"});
}

TEST(Log, FileIsAppendedWithLevelsEvenWhenQuiet) {
  const auto file = std::filesystem::temp_directory_path() / ("mg_log_test_" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(file);
  { std::ofstream(file) << "earlier run\n"; }
  mg::Log::setQuiet(true);
  mg::Log::openFile(file);
  mg::Log::warning("disk is slow");
  mg::Log::error("save damaged");
  // The file is closed before it is read back, so buffered lines are on disk and the next message
  // has nowhere to go.
  mg::Log::closeFile();
  mg::Log::info("not in the file");

  std::ifstream in(file);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "earlier run\n[warning] disk is slow\n[error] save damaged\n");
  std::filesystem::remove(file);
}

}  // namespace
