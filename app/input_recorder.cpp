/*
 * Writes what reached the game as text lines that the input script parser reads back. Open creates
 * the file, WriteHeader puts the replay command at its top, and Write adds a time and a step as
 * they happen. FormatStep and the parser's ParseStep have to agree on the words and their order,
 * so a change to one needs the same change to the other.
 */
#include "app/input_recorder.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <system_error>

namespace app {
namespace {

// The shortest text that reads back as the same number, so a replay meets every step in the
// frame the session did.
template <class Number>
std::string Exact(Number value) {
  char text[32];
  // to_chars writes no closing zero, so the string is cut at end. Its output does not depend on
  // the locale, and from_chars reads it back.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : "0";
}

std::string ShellQuoted(const std::string& word) {
  if (word.find_first_of(" \t'\"\\$`") == std::string::npos) return word;
  std::string out = "'";
  // A quote cannot stand inside single quotes, so it closes them, adds an escaped one and opens
  // them again: it's becomes 'it'\''s'.
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

}  // namespace

std::string FormatStep(const ScriptStep& step) {
  using Action = ScriptStep::Action;
  const std::string at = " " + Exact(step.position.x) + " " + Exact(step.position.y);
  switch (step.action) {
    case Action::Tap: return "tap " + step.name;
    case Action::Press: return "press " + step.name;
    case Action::Release: return "release " + step.name;
    case Action::Wait: return "wait " + step.name;
    case Action::Key: return "key " + KeyName(step.key) + (step.down ? " down" : " up");
    case Action::Pause: return "pause";
    case Action::Resume: return "resume";
    case Action::Quit: return "quit";
    case Action::Mouse:
      // The parser takes no button for a move.
      if (step.phase == ScriptStep::Phase::Move) return "mouse move" + at;
      return std::string("mouse ") + PhaseName(step.phase) + " " + MouseButtonName(step.id) + at;
    // Finger 2 going down at 640, 360 gives "touch down 2 640 360".
    case Action::Touch: return std::string("touch ") + PhaseName(step.phase) + " " + std::to_string(step.id) + at;
  }
  return "";
}

std::string ReplayArguments(const Options& options, std::uint32_t seed, int width, int height) {
  std::string args = options.scene.empty() ? "" : "--scene " + ShellQuoted(options.scene) + " ";
  // Seed and size are written even when the user gave neither, as a replay has to start from the
  // values this run took.
  args += "--seed " + std::to_string(seed) + " --size " + std::to_string(width) + "x" + std::to_string(height);
  if (options.level) args += " --level " + std::to_string(*options.level);
  if (options.mode) args += " --mode " + ToString(*options.mode);
  if (options.environment) args += " --env " + ToString(*options.environment);
  if (options.offline) args += " --offline";
  if (!options.adsSettings.empty()) args += " --ads " + ShellQuoted(options.adsSettings);
  if (!options.remoteConfig.empty()) args += " --remote-config " + ShellQuoted(options.remoteConfig);
  if (!options.promoUrl.empty()) args += " --promo-url " + ShellQuoted(options.promoUrl);
  if (options.qaScenes) args += " --qa-scenes";
  if (options.autoplay) args += " --autoplay";
  return args;
}

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path) {
  // make_unique cannot reach the private constructor.
  std::unique_ptr<InputRecorder> recorder(new InputRecorder(path));
  return recorder->file_ ? std::move(recorder) : nullptr;
}

void InputRecorder::WriteHeader(const std::string& replayArguments) {
  std::string replay = "ninerider " + replayArguments + " --input " + ShellQuoted(path_);
  for (char& c : replay) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';  // a line break would end the comment
  }
  // The # makes the parser skip these lines.
  file_ << "# Nine Riders input, recorded " << UtcNow() << " (ninerider " << NR_VERSION << ")\n"
        << "# replay: " << replay << "\n"
        << "# It starts from the saved progress of the folder it runs in; add --headless to replay without a window.\n";
  file_.flush();
}

void InputRecorder::Write(double time, const ScriptStep& step) {
  file_ << Exact(time) << ' ' << FormatStep(step) << '\n';
  file_.flush();
}

}  // namespace app
