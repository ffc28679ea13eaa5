/*
 * Builds each trace record as text in memory and hands it to the file in a single write. A Line's
 * constructor writes the opening fields, the chained calls append more, and its destructor closes
 * the object and writes it out. A Line uses its Trace's file and spare string until its very end,
 * so it must be destroyed before the Trace.
 */
#include "platform/engine/trace.h"

#include <charconv>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {

std::unique_ptr<Trace> Trace::Open(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    Log("cannot write the trace file " + path.string());
    return nullptr;
  }
  return std::unique_ptr<Trace>(new Trace(file));
}

Trace::~Trace() { std::fclose(file_); }

namespace {

void AppendInteger(std::string& out, long long value) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars has room for any
  // input.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace

Trace::Line::Line(Trace& trace, std::string_view ev) : trace_(trace), text_(std::move(trace.spare_)) {
  const Engine* engine = Engine::CurrentOrNull();
  // Microseconds are plenty, and keep 5.7 from printing as 5.700000000000004.
  auto micro = [](double seconds) { return std::round(seconds * 1e6) / 1e6; };
  // The borrowed string may still hold the previous line's text, so this replaces it instead of
  // appending.
  text_.assign("{\"t\":");
  AppendJsonNumber(text_, engine ? micro(engine->time()) : 0.0);
  text_ += ",\"rt\":";
  AppendJsonNumber(text_, engine ? micro(engine->realtime()) : 0.0);
  text_ += ",\"frame\":";
  AppendInteger(text_, engine ? engine->frameCount() : 0);
  Str("ev", ev);
}

Trace::Line::~Line() {
  text_ += "}\n";
  std::fwrite(text_.data(), 1, text_.size(), trace_.file_);
  std::fflush(trace_.file_);  // a crash must not lose what led up to it
  // Lines can nest: the inner one ends first and leaves its buffer here, and the outer one
  // replaces it only with a larger one.
  if (text_.capacity() > trace_.spare_.capacity()) trace_.spare_ = std::move(text_);
}

Trace::Line& Trace::Line::Str(std::string_view key, std::string_view value) {
  text_ += ',';
  AppendJsonString(text_, key);
  text_ += ':';
  AppendJsonString(text_, value);
  return *this;
}

Trace::Line& Trace::Line::Num(std::string_view key, double value) {
  text_ += ',';
  AppendJsonString(text_, key);
  text_ += ':';
  AppendJsonNumber(text_, value);
  return *this;
}

Trace::Line& Trace::Line::Int(std::string_view key, long long value) {
  text_ += ',';
  AppendJsonString(text_, key);
  text_ += ':';
  AppendInteger(text_, value);
  return *this;
}

Trace::Line& Trace::Line::Bool(std::string_view key, bool value) {
  return Raw(key, value ? "true" : "false");
}

Trace::Line& Trace::Line::Null(std::string_view key) { return Raw(key, "null"); }

Trace::Line& Trace::Line::Raw(std::string_view key, std::string_view json) {
  text_ += ',';
  AppendJsonString(text_, key);
  text_ += ':';
  text_ += json;
  return *this;
}

void AppendJsonString(std::string& out, std::string_view value) {
  static const char* kHex = "0123456789abcdef";
  out += '"';
  for (unsigned char c : value) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void AppendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace engine
