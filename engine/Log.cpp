/*
 * Formats each message as one line and sends it to stderr, the open log file and the registered
 * sinks. All of them live in a single state object guarded by one mutex, and the level shortcuts
 * end in the same write.
 */
#include "engine/Log.h"

#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace mg {
namespace {

struct LogState {
  std::mutex mutex;
  std::ofstream file;
  bool quiet = false;
  int nextSinkId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& state() {
  // Built on first use, so logging also works during the initialisation of other static objects.
  static LogState s;
  return s;
}

}  // namespace

std::string_view Log::levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enumerators.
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
    line += message;
    line += '\n';
    if (!s.quiet) std::cerr << line << std::flush;
    if (s.file.is_open()) s.file << line << std::flush;
    sinks.reserve(s.sinks.size());
    // Copies the callbacks, so a sink removed by another thread during a write may still receive
    // that message.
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
  if (s.file.is_open()) s.file.close();
  // Drops error flags left by an earlier failure.
  s.file.clear();
  s.file.open(file, std::ios::app);
  // Writes to stderr directly: the lock is held and the mutex isn't recursive, so calling
  // Log::error here would deadlock.
  if (!s.file.is_open()) std::cerr << "[error] cannot open log file " << file.string() << "; logging to stderr only\n";
}

void Log::closeFile() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
}

void Log::setQuiet(bool quiet) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.quiet = quiet;
}

int Log::addSink(Sink sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Ids start at 1 and go up, so a removed sink's id isn't handed out again.
  int id = s.nextSinkId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::removeSink(int id) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // An unknown id removes nothing.
  std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace mg
