/*
 * Routes each line to one process-wide sink, or to stderr while that sink is empty. Debug lines
 * pass a shared switch first. A LogCapture swaps both settings and restores them when destroyed,
 * so nested captures must end in reverse order.
 */
#include "platform/engine/log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

LogSink& CurrentSink() {
  static LogSink sink;
  return sink;
}

bool& DebugLinesOn() {
  static bool on = [] {
    const char* value = std::getenv("NINERIDER_DEBUG");
    // Unset, empty and exactly "0" mean off; "00" or "false" turns debug lines on.
    return value && *value && std::string_view(value) != "0";
  }();
  return on;
}

}  // namespace

void LogDebug(std::string_view line) {
  if (!DebugLinesOn()) return;
  Log("debug: " + std::string(line));
}

void SetDebugLines(bool on) { DebugLinesOn() = on; }

bool DebugLines() { return DebugLinesOn(); }

void Log(std::string_view line) {
  if (auto& sink = CurrentSink()) {
    sink(line);
    return;
  }
  // A string_view need not end in a zero byte, so its length bounds the print.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink SetLogSink(LogSink sink) {
  LogSink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture(bool debugLines) : previousDebugLines_(DebugLines()) {
  SetDebugLines(debugLines);
  previous_ = SetLogSink([this](std::string_view line) {
    text_.append(line);
    text_.push_back('\n');
  });
}

LogCapture::~LogCapture() {
  SetLogSink(std::move(previous_));
  SetDebugLines(previousDebugLines_);
}

int LogCapture::Count(std::string_view fragment) const {
  int count = 0;
  for (auto at = text_.find(fragment); at != std::string::npos; at = text_.find(fragment, at + fragment.size())) {
    ++count;
  }
  return count;
}

}  // namespace engine
