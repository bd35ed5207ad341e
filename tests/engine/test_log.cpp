#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/AppendFile.h"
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


// Something other than a file in place of the log (a named pipe, a device, a folder) is
// refused at once, with a line on stderr, and nothing is written into it. A pipe with no
// reader would block the open for ever: the guard lets a hanging open go by opening it
// for reading, and fails.
struct NotAFile {
  const char* what;
  std::function<bool(const std::filesystem::path&)> make;  // false: not possible here
  bool reader;  // a reader holds the pipe open, so that an open for writing would succeed
};

std::vector<NotAFile> notAFileCases() {
  return {
      {"a pipe nobody reads", [](const auto& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, false},
      {"a pipe with a reader", [](const auto& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, true},
      {"a folder", [](const auto& p) { return std::filesystem::create_directory(p); }, false},
      // The null device's numbers: a device node in the folder (root only).
      {"a device", [](const auto& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }, false},
  };
}

// Runs `open` on `file` and fails if it blocks. A hanging open is let go by a reader of
// the pipe, returned to be closed once nothing more is written (a write into a pipe nobody
// reads would end the test program).
int openWithoutBlocking(const std::filesystem::path& file, const std::function<void()>& open) {
  std::promise<void> done;
  auto finished = done.get_future();
  std::thread opener([&] {
    open();
    done.set_value();
  });
  int unblock = -1;
  if (finished.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "the open of " << file << " blocked";
    unblock = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
  }
  opener.join();
  return unblock;
}

// What a reader of the pipe got, without waiting.
std::string drained(int reader) {
  std::string got;
  char buf[256];
  ssize_t n;
  while ((n = ::read(reader, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
  return got;
}

TEST(Log, ALogPathThatIsNotARegularFileIsRefusedWithoutBlocking) {
  const auto dir = std::filesystem::temp_directory_path() / ("mg_log_special_" + std::to_string(::getpid()));
  for (const NotAFile& c : notAFileCases()) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "mindgrid.log";
    if (!c.make(file)) {
      std::cout << "not tried here: " << c.what << "\n";
      continue;
    }
    const int reader = c.reader ? ::open(file.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    mg::Log::setQuiet(true);
    testing::internal::CaptureStderr();
    const int unblock = openWithoutBlocking(file, [&] { mg::Log::openFile(file); });
    mg::Log::info("played on");
    mg::Log::closeFile();
    if (unblock >= 0) ::close(unblock);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot open log file"), std::string::npos) << err;
    EXPECT_NE(err.find("logging to stderr only"), std::string::npos) << err;
    if (reader >= 0) {
      EXPECT_EQ(drained(reader), "");
      ::close(reader);
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(AppendFile, APathThatIsNotARegularFileIsRefusedWithoutBlocking) {
  const auto dir = std::filesystem::temp_directory_path() / ("mg_append_special_" + std::to_string(::getpid()));
  for (const NotAFile& c : notAFileCases()) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "analytics.jsonl";
    if (!c.make(file)) {
      std::cout << "not tried here: " << c.what << "\n";
      continue;
    }
    const int reader = c.reader ? ::open(file.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    mg::AppendFile out;
    std::string why;
    bool opened = true;
    const int unblock = openWithoutBlocking(file, [&] { opened = out.open(file, why); });
    EXPECT_FALSE(opened);
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(out.append("{}\n"));
    out.close();
    if (unblock >= 0) ::close(unblock);
    if (reader >= 0) {
      EXPECT_EQ(drained(reader), "");
      ::close(reader);
    }
  }
  std::filesystem::remove_all(dir);
}

// A plain file is still appended to, the same way.
TEST(AppendFile, ARegularFileIsAppendedTo) {
  const auto file = std::filesystem::temp_directory_path() / ("mg_append_plain_" + std::to_string(::getpid()));
  { std::ofstream(file) << "earlier\n"; }
  mg::AppendFile out;
  std::string why;
  ASSERT_TRUE(out.open(file, why)) << why;
  EXPECT_TRUE(out.append("later\n"));
  out.close();
  EXPECT_EQ(readFile(file), "earlier\nlater\n");
  std::filesystem::remove(file);
}

}  // namespace
