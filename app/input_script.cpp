/*
 * Turns the text of an input script into timed steps and plays them against the engine's clock.
 * ReadInputScriptFile loads a text of bounded size, and ParseInputScript splits it into lines and
 * hands those with content to ParseStep. RunDue is then called with the clock before each frame
 * and plays the steps that have come due, through the PlayerInput, the device or the engine. It
 * relies on the steps being in time order, which the parser enforces. The name tables serve both
 * the parser and the functions that turn codes back into words for recordings.
 */
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "app/player_input.h"
#include "app/quoted.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace app {
namespace {

using engine::KeyCode;

// Read both ways: KeyCodeNamed ignores the case of the name, and KeyName returns it as spelled
// here, which is how a recording shows it.
struct NamedKey {
  const char* name;
  KeyCode code;
};

// Besides these: A to Z, Alpha0 to Alpha9 and F1 to F12.
constexpr NamedKey kKeyNames[] = {
    {"Escape", KeyCode::Escape},         {"Return", KeyCode::Return},
    {"Space", KeyCode::Space},           {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},               {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},   {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow}, {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift}, {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl}, {"LeftAlt", KeyCode::LeftAlt},
    {"RightAlt", KeyCode::RightAlt},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Relies on KeyCode numbering the letters, the digits and the F keys in unbroken runs.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

// A whole number from first to last written after prefix in name (already lower case), or -1.
int NumberAfter(const std::string& name, std::string_view prefix, int first, int last) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  int value = -1;
  const char* begin = name.data() + prefix.size();
  const char* end = name.data() + name.size();
  auto [stop, ec] = std::from_chars(begin, end, value);
  // With prefix "f" and range 1 to 12, "f12" gives 12, while "f13" is out of range and "f1x"
  // leaves a character unread, so both give -1.
  return ec == std::errc() && stop == end && value >= first && value <= last ? value : -1;
}

std::string Trim(std::string_view text) {
  const auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return "";
  return std::string(text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1));
}

constexpr const char* kMouseButtons[] = {"left", "right", "middle"};
// In the order of ScriptStep::Phase: ParsePointer casts an index to a phase and PhaseName goes the
// other way.
constexpr const char* kPhases[] = {"down", "move", "up"};

// "[BUTTON|FINGER] X Y" after a mouse or touch phase: a button for mouse down and up, a finger
// for every touch, nothing before a mouse move.
std::string ParsePointer(const std::string& action, const std::string& rest, ScriptStep& step) {
  std::istringstream words(rest);
  std::string phase, id, x, y, extra;
  words >> phase;
  const auto phaseAt = std::find(std::begin(kPhases), std::end(kPhases), phase);
  if (phaseAt == std::end(kPhases)) return action + " needs down, move or up";
  step.phase = static_cast<ScriptStep::Phase>(phaseAt - std::begin(kPhases));
  const bool mouse = action == "mouse";
  const bool needsId = !mouse || step.phase != ScriptStep::Phase::Move;
  // "down left 640 360" reads left as the id, while "move 640 360" goes straight to the numbers.
  if (needsId) words >> id;
  // Missing words stay empty and fail the number check, and a word too many lands in extra; both
  // end in the usage text.
  words >> x >> y >> extra;
  const char* usage = !mouse ? "touch needs down, move or up, a finger number and x y in pixels"
                      : needsId ? "mouse down and up need a button (left, right, middle) and x y in pixels"
                                : "mouse move needs x y in pixels";
  auto number = [](const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also takes "inf" and "nan" and stops quietly at the first character it cannot
    // use, hence the finite check and the one on end.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out);
  };
  if (!number(x, step.position.x) || !number(y, step.position.y) || !extra.empty()) return usage;
  if (mouse && needsId) {
    const auto button = std::find(std::begin(kMouseButtons), std::end(kMouseButtons), id);
    if (button == std::end(kMouseButtons)) return usage;
    step.id = static_cast<int>(button - std::begin(kMouseButtons));
  } else if (!mouse) {
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), step.id);
    if (ec != std::errc() || end != id.data() + id.size() || id.empty() || step.id < 0) return usage;
  }
  step.action = mouse ? ScriptStep::Action::Mouse : ScriptStep::Action::Touch;
  return "";
}

// Parses one line that is neither blank nor a comment into step; returns an error or "".
std::string ParseStep(const std::string& line, ScriptStep& step) {
  std::istringstream words(line);
  std::string time, action;
  words >> time >> action;
  auto [end, ec] = std::from_chars(time.data(), time.data() + time.size(), step.time);
  // The whole word has to be the number, so "1.5s" is refused.
  if (ec != std::errc() || end != time.data() + time.size() || !std::isfinite(step.time) || step.time < 0) {
    return Quoted(time) + " is not a time in seconds";
  }
  std::string rest;
  // Takes the rest of the line in one piece, not word by word, so that object names with spaces
  // come through.
  std::getline(words, rest);
  rest = Trim(rest);
  using Action = ScriptStep::Action;
  if (action == "tap" || action == "press" || action == "release" || action == "wait") {
    step.action = action == "tap"     ? Action::Tap
                  : action == "press" ? Action::Press
                  : action == "wait"  ? Action::Wait
                                      : Action::Release;
    if (rest.empty()) return action + " needs the name of an object";
    step.name = rest;
    return "";
  }
  if (action == "key") {
    std::istringstream args(rest);
    std::string key, edge, extra;
    args >> key >> edge >> extra;
    const std::optional<KeyCode> code = KeyCodeNamed(key);
    if (!code) return Quoted(key) + " is not a key name (e.g. Escape, W, UpArrow, Space)";
    if ((edge != "down" && edge != "up") || !extra.empty()) return "key needs a key name, then down or up";
    step.action = Action::Key;
    step.key = *code;
    step.down = edge == "down";
    return "";
  }
  if (action == "pause" || action == "resume" || action == "quit") {
    if (!rest.empty()) return action + " takes nothing after it";
    step.action = action == "pause" ? Action::Pause : action == "resume" ? Action::Resume : Action::Quit;
    return "";
  }
  if (action == "mouse" || action == "touch") return ParsePointer(action, rest, step);
  if (action.empty()) return "a time needs an action after it";
  return "unknown action " + Quoted(action) + " (tap, press, release, key, pause, resume, wait, quit, mouse or touch)";
}

void PlayMouse(engine::ScriptedInput& queue, const ScriptStep& step) {
  switch (step.phase) {
    case ScriptStep::Phase::Down: queue.MouseDown(step.id, step.position); break;
    case ScriptStep::Phase::Move: queue.MouseMove(step.position); break;
    case ScriptStep::Phase::Up: queue.MouseUp(step.id, step.position); break;
  }
}

void PlayTouch(engine::ScriptedInput& queue, const ScriptStep& step) {
  switch (step.phase) {
    case ScriptStep::Phase::Down: queue.PointerDown(step.id, step.position); break;
    case ScriptStep::Phase::Move: queue.PointerMove(step.id, step.position); break;
    case ScriptStep::Phase::Up: queue.PointerUp(step.id, step.position); break;
  }
}

}  // namespace

std::optional<KeyCode> KeyCodeNamed(const std::string& name) {
  const std::string lower = Lower(name);
  // Fixed names come first, then single letters, then numbered keys: "alpha7" is Alpha0 + 7, and
  // "F5" is F1 + 4, as those keys count from 1.
  for (const NamedKey& k : kKeyNames) {
    if (Lower(k.name) == lower) return k.code;
  }
  if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return Offset(KeyCode::A, lower[0] - 'a');
  if (int n = NumberAfter(lower, "alpha", 0, 9); n >= 0) return Offset(KeyCode::Alpha0, n);
  if (int n = NumberAfter(lower, "f", 1, 12); n >= 0) return Offset(KeyCode::F1, n - 1);
  return std::nullopt;
}

// The next line of text from at on (its end: LF, CR LF or CR, not kept); at moves past it.
std::string_view NextLine(std::string_view text, std::size_t& at) {
  const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
  const std::string_view line = text.substr(at, end - at);
  // For "a\r\nb" from 0, end is 1 and at becomes 3, past both characters. After a last line
  // without a break, at is one beyond the end, so the caller has to test it before calling again.
  at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  return line;
}

// The inverse of KeyCodeNamed, for the same names; a code outside them gives an empty string.
std::string KeyName(KeyCode key) {
  for (const NamedKey& k : kKeyNames) {
    if (k.code == key) return k.name;
  }
  const int code = static_cast<int>(key);
  auto within = [&](KeyCode first, KeyCode last) { return code >= static_cast<int>(first) && code <= static_cast<int>(last); };
  if (within(KeyCode::A, KeyCode::Z)) return std::string(1, static_cast<char>('A' + code - static_cast<int>(KeyCode::A)));
  if (within(KeyCode::Alpha0, KeyCode::Alpha9)) return "Alpha" + std::to_string(code - static_cast<int>(KeyCode::Alpha0));
  if (within(KeyCode::F1, KeyCode::F12)) return "F" + std::to_string(code - static_cast<int>(KeyCode::F1) + 1);
  return "";
}

const char* MouseButtonName(int button) { return button >= 0 && button < 3 ? kMouseButtons[button] : "left"; }

// No range check: phase has to be one of the three values.
const char* PhaseName(ScriptStep::Phase phase) { return kPhases[static_cast<int>(phase)]; }

ParsedScript ParseInputScript(const std::string& text) {
  ParsedScript parsed;
  std::string_view rest = text;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // a UTF-8 byte-order mark
  std::size_t at = 0;
  // Blank and comment lines are counted too, so the number in an error matches the file.
  for (int number = 1; at < rest.size(); ++number) {
    const std::string_view line = NextLine(rest, at);
    const std::string content = Trim(line.substr(0, line.find('#')));
    if (content.empty()) continue;
    ScriptStep step;
    step.line = number;
    std::string error = ParseStep(content, step);
    // Equal times are allowed and keep their order in the file. RunDue stops at the first step not
    // yet due, so an earlier time further down would be held back.
    if (error.empty() && !parsed.steps.empty() && step.time < parsed.steps.back().time) {
      std::ostringstream why;
      why << "time " << step.time << " is before the line above's " << parsed.steps.back().time
          << " (times never go back)";
      error = why.str();
    }
    if (!error.empty()) {
      // The caller gets either the steps of the whole script or an error, not the part before the
      // bad line.
      parsed.steps.clear();
      parsed.error = "line " + std::to_string(number) + ": " + error;
      return parsed;
    }
    parsed.steps.push_back(std::move(step));
  }
  return parsed;
}

bool ReadInputScriptFile(const std::string& path, std::string& text, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) {
    why = "cannot read the input script " + path + " (" + (error ? error.message() : "no such file") + ")";
    return false;
  }
  // Reading a pipe or a device could block or go on without end.
  if (!fs::is_regular_file(status)) {
    why = "the input script " + path + " is not a regular file";
    return false;
  }
  const std::string tooLarge = "the input script " + path + " is larger than " +
                               std::to_string(kMaxInputScriptBytes >> 20) + " MiB";
  // On failure file_size returns the largest value, so error has to be checked as well; the loop
  // below still applies the bound.
  if (fs::file_size(path, error) > kMaxInputScriptBytes && !error) {
    why = tooLarge;
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot read the input script " + path;
    return false;
  }
  // Read in pieces up to one past the bound: a file that grew since it was measured is still
  // refused, and a small one costs no more than its size.
  text.clear();
  char piece[64 * 1024];
  // The last, short piece makes read fail but still leaves its length in gcount: a file of 100 KiB
  // arrives as 65536 and then 36864 bytes, and the next read gets none.
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxInputScriptBytes) {
      why = tooLarge;
      return false;
    }
  }
  // Reaching the end sets only the fail and end bits; bad means a read error.
  if (in.bad()) {
    why = "cannot read the input script " + path;
    return false;
  }
  return true;
}

int InputScript::PressPointerId(const std::string& name) {
  // The first name pressed gets kTapPointerId + 1, the next new one + 2. A name keeps its number,
  // so Release ends the pointer that Press began, and none shares the tap's.
  const auto [it, added] = pressIds_.try_emplace(name, kTapPointerId + 1 + static_cast<int>(pressIds_.size()));
  return it->second;
}

void InputScript::RunDue(double clock, PlayerInput& input) {
  // The tolerance lets a step run in its own frame when rounding leaves the clock a hair short.
  for (; next_ < steps_.size() && steps_[next_].time <= clock - waited_ + 1e-9; ++next_) {
    const ScriptStep& step = steps_[next_];
    using Action = ScriptStep::Action;
    // A wait at 5 s whose object shows up at clock 8 leaves waited_ at 3, so a step at 6 s runs at
    // clock 9.
    if (step.action == Action::Wait) {
      // The script's clock stays at the wait's time until the object is seen.
      waited_ = clock - step.time;
      // next_ still points at the wait, so the next call tries it again and no later step gets
      // ahead.
      if (!engine::GameObject::Find(step.name)) return;
      std::ostringstream line;
      line << "input: " << Quoted(step.name) << " is active at " << clock << " s (line " << step.line << ")";
      engine::Log(line.str());
      // Passes over the Record call below: a recording needs no wait, as its steps carry engine
      // times that already include the delay.
      continue;
    }
    switch (step.action) {
      case Action::Tap: presses_.Tap(input.queue(), kTapPointerId, step.name, false); break;
      case Action::Press: presses_.Press(input.queue(), PressPointerId(step.name), step.name, false); break;
      case Action::Release: presses_.Release(input.queue(), PressPointerId(step.name), step.name); break;
      case Action::Key: input.Key(step.key, step.down); break;
      case Action::Pause:
        input.PauseRace();  // as the window does when the player leaves it
        engine::Device::NotifyPause(true);
        break;
      case Action::Resume: engine::Device::NotifyPause(false); break;
      case Action::Quit: engine::Engine::Current().RequestQuit(); break;
      case Action::Mouse: PlayMouse(input.queue(), step); break;
      case Action::Touch: PlayTouch(input.queue(), step); break;
      case Action::Wait: break;
    }
    if (step.action != Action::Key) input.Record(step);  // a key is recorded as the player's input hears it
  }
}

}  // namespace app
