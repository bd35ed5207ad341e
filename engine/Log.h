#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace mg {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine log: plain lines with a level, to stderr and (once opened) a log file.
// Safe to call from any thread; sinks let tests assert on the lines written.
class Log {
 public:
  static void write(LogLevel level, std::string_view message);
  static void debug(std::string_view m);
  static void info(std::string_view m);
  static void warning(std::string_view m);
  static void error(std::string_view m);

  // Appends to the file; a file that cannot be opened is reported on stderr only.
  static void openFile(const std::filesystem::path& file);
  static void closeFile();
  // No stderr output (tests, the headless driver); the file is still written.
  static void setQuiet(bool quiet);

  using Sink = std::function<void(LogLevel, std::string_view)>;
  static int addSink(Sink sink);
  static void removeSink(int id);

  static std::string_view levelName(LogLevel level);
};

}  // namespace mg
