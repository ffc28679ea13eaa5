#pragma once
// The engine's diagnostic log: plain lines, no levels.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes one line to the current sink (stderr unless replaced). Safe to call at any time.
void Log(std::string_view line);

using LogSink = std::function<void(std::string_view line)>;

// Replaces the sink; returns the previous one. An empty sink restores stderr.
LogSink SetLogSink(LogSink sink);

// Collects every line logged while it lives, instead of the previous sink (for tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::string& text() const { return text_; }
  bool Contains(std::string_view fragment) const { return text_.find(fragment) != std::string::npos; }
  int Count(std::string_view fragment) const;

 private:
  std::string text_;
  LogSink previous_;
};

}  // namespace engine
