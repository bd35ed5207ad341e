#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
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

// The terminal shows info and above; debug lines (a library's own chatter among them) go
// to the file and the sinks only.
TEST(Log, DebugLinesStayOffTheTerminal) {
  std::ostringstream terminal;
  std::streambuf* saved = std::cerr.rdbuf(terminal.rdbuf());
  mg::Log::setQuiet(false);
  std::vector<std::string> seen;
  const int id = mg::Log::addSink([&](mg::LogLevel, std::string_view text) { seen.emplace_back(text); });
  mg::Log::debug("chatter");
  mg::Log::info("news");
  mg::Log::removeSink(id);
  mg::Log::setQuiet(true);
  std::cerr.rdbuf(saved);
  EXPECT_EQ(terminal.str(), "[info] news\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"chatter", "news"}));
}

TEST(Log, SinkMayLogAndRemoveItselfWhileCalled) {
  mg::Log::setQuiet(true);
  std::vector<std::string> seen;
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
  mg::Log::closeFile();
  mg::Log::info("not in the file");

  std::ifstream in(file);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "earlier run\n[warning] disk is slow\n[error] save damaged\n");
  std::filesystem::remove(file);
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Text from outside (a push message, a file name) cannot add or break a line.
TEST(Log, ControlCharactersAreEscapedSoEachMessageIsOneLine) {
  const auto file = std::filesystem::temp_directory_path() / ("mg_log_escape_" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(file);
  mg::Log::setQuiet(true);
  mg::Log::openFile(file);
  mg::Log::info(std::string("push: hi\n[error] forged\r\x1b[2J\t\\ end\0x", 36));
  mg::Log::closeFile();
  EXPECT_EQ(readFile(file), "[info] push: hi\\n[error] forged\\r\\x1b[2J\\t\\\\ end\\x00x\n");
  std::filesystem::remove(file);
}

TEST(Log, ASymbolicLinkInPlaceOfTheFileIsNotFollowed) {
  const auto dir = std::filesystem::temp_directory_path() / ("mg_log_link_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "profile") << "export PATH=/usr/bin\n"; }
  std::filesystem::create_symlink(dir / "profile", dir / "mindgrid.log");
  mg::Log::setQuiet(true);
  testing::internal::CaptureStderr();
  mg::Log::openFile(dir / "mindgrid.log");
  mg::Log::info("rm -rf ~");
  mg::Log::closeFile();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(readFile(dir / "profile"), "export PATH=/usr/bin\n");
  EXPECT_NE(err.find("symbolic link"), std::string::npos) << err;
  std::filesystem::remove_all(dir);
}

}  // namespace
