#pragma once
// The QA trace: one JSON object per line, each with "t" (game time), "rt" (real time),
// "frame" and "ev", then the event's own fields.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Trace {
 public:
  // Opens (truncates) the file; null with one log line when it cannot be written.
  static std::unique_ptr<Trace> Open(const std::filesystem::path& path);
  ~Trace();

  // Builds one line; it is written when the builder goes out of scope. It borrows the trace's
  // buffer, so a line a frame costs no allocation once the buffer has grown.
  class Line {
   public:
    Line(Trace& trace, std::string_view ev);
    ~Line();
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    Line& Str(std::string_view key, std::string_view value);
    Line& Num(std::string_view key, double value);
    Line& Int(std::string_view key, long long value);
    Line& Bool(std::string_view key, bool value);
    Line& Null(std::string_view key);
    // value must already be valid JSON (an array or object built by the caller).
    Line& Raw(std::string_view key, std::string_view json);

   private:
    Trace& trace_;
    std::string text_;
  };
  Line Event(std::string_view ev) { return Line(*this, ev); }

 private:
  explicit Trace(std::FILE* file) : file_(file) {}
  std::FILE* file_;
  std::string spare_;  // the last finished line's storage; a line built inside another makes its own
};

// Appends value as a JSON string literal (quoted and escaped) to out.
void AppendJsonString(std::string& out, std::string_view value);
// Appends a number in its shortest exact form; non-finite numbers become null.
void AppendJsonNumber(std::string& out, double value);

}  // namespace engine
