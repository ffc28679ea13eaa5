#pragma once
// The engine's diagnostic log: plain lines for whoever reads a player's log, and debug lines,
// which only a developer asks for.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes one line to the current sink (stderr unless replaced). Safe to call at any time.
void Log(std::string_view line);
// A developer's trace (values a screen passes through, a driver's angles): written as
// "debug: <line>" only while debug lines are on, which they are when the environment variable
// NINERIDER_DEBUG is set to anything but 0 or empty, or after SetDebugLines(true).
void LogDebug(std::string_view line);
void SetDebugLines(bool on);
bool DebugLines();

using LogSink = std::function<void(std::string_view line)>;

// Replaces the sink; returns the previous one. An empty sink restores stderr.
LogSink SetLogSink(LogSink sink);

// Collects every line logged while it lives, instead of the previous sink (for tests); with
// debugLines, the debug lines too.
class LogCapture {
 public:
  explicit LogCapture(bool debugLines = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::string& text() const { return text_; }
  bool Contains(std::string_view fragment) const { return text_.find(fragment) != std::string::npos; }
  int Count(std::string_view fragment) const;

 private:
  std::string text_;
  LogSink previous_;
  bool previousDebugLines_;
};

}  // namespace engine
