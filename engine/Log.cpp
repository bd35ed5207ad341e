/*
 * Turns each message into one escaped line and sends it to stderr, an optional log file and the
 * registered sinks. The level helpers all go through write, which reads the settings, the file
 * descriptor and the sink list from one shared LogState under its mutex. Opening or closing the
 * file, quiet mode and sink changes take the same mutex, so lines from several threads do not mix.
 */
#include "engine/Log.h"

#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/AppendFile.h"

namespace mg {
namespace {

struct LogState {
  std::mutex mutex;
  int file = -1;
  bool quiet = false;
  int nextSinkId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& state() {
  // Built on first use, so globals that log during their own construction find it ready.
  static LogState s;
  return s;
}

void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    // A write may take only part of the text: if 60 of 100 bytes go out, the loop goes on with the
    // other 40.
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a full disk loses log lines, never the game
    text.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

std::string Log::escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (u < 0x20 || u == 0x7f) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      // High half first: byte 27 gives 1 and 11, so it appears as \x1b. Bytes from 0x80 up are
      // copied unchanged, which keeps UTF-8 text readable.
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string_view Log::levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::write(LogLevel level, std::string_view message) {
  LogState& s = state();
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    std::string line = "[";
    line += levelName(level);
    line += "] ";
    line += escaped(message);
    line += '\n';
    // Debug lines are for the file: the terminal keeps what a player may need to read.
    if (!s.quiet && level != LogLevel::Debug) std::cerr << line << std::flush;
    if (s.file >= 0) writeAll(s.file, line);
    sinks.reserve(s.sinks.size());
    // Sinks get the message unescaped, and one removed by another thread after this copy can still
    // be called once.
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  // Called outside the lock so that a sink may itself log or remove itself.
  for (auto& sink : sinks) sink(level, message);
}

void Log::debug(std::string_view m) { write(LogLevel::Debug, m); }
void Log::info(std::string_view m) { write(LogLevel::Info, m); }
void Log::warning(std::string_view m) { write(LogLevel::Warning, m); }
void Log::error(std::string_view m) { write(LogLevel::Error, m); }

void Log::openFile(const std::filesystem::path& file) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file >= 0) ::close(s.file);
  std::string why;
  s.file = AppendFile::openDescriptor(file, why);
  // Written straight to stderr, since Log::error would lock the mutex already held here.
  if (s.file < 0)
    std::cerr << "[error] cannot open log file " << escaped(file.string()) << " (" << escaped(why)
              << "); logging to stderr only\n";
}

void Log::closeFile() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file >= 0) ::close(s.file);
  s.file = -1;
}

void Log::setQuiet(bool quiet) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.quiet = quiet;
}

int Log::addSink(Sink sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  int id = s.nextSinkId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::removeSink(int id) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace mg
