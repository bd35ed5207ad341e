#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace mg {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine log: plain lines with a level, to stderr (debug lines excepted) and (once
// opened) a log file.
// Safe to call from any thread; sinks let tests assert on the lines written. Every message
// is written as one line: control characters in it (text from outside, such as a push
// message or a file name) are escaped, so nothing can forge or break a line.
class Log {
 public:
  static void write(LogLevel level, std::string_view message);
  static void debug(std::string_view m);
  static void info(std::string_view m);
  static void warning(std::string_view m);
  static void error(std::string_view m);

  // Appends to the file; a file that cannot be opened, or is a symbolic link (never
  // followed), is reported on stderr and not used.
  static void openFile(const std::filesystem::path& file);
  static void closeFile();
  // No stderr output (tests, the headless driver); the file is still written.
  static void setQuiet(bool quiet);

  using Sink = std::function<void(LogLevel, std::string_view)>;
  static int addSink(Sink sink);
  static void removeSink(int id);

  static std::string_view levelName(LogLevel level);
  // The text with control characters written as \n, \t, \r, \\ or \xHH.
  static std::string escaped(std::string_view text);
};

}  // namespace mg
