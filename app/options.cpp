#include "app/options.h"

#include <charconv>
#include <functional>
#include <sstream>

namespace app {
namespace {

struct Flag {
  const char* name;
  const char* value;  // null: takes no value
  const char* help;
  std::function<std::string(Options&, const std::string&)> apply;  // returns an error or ""
};

std::string ParseSeconds(const std::string& text, std::optional<double>& out) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0)) {
    return "--seconds needs a number of seconds, not \"" + text + "\"";
  }
  out = value;
  return "";
}

const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--headless", nullptr, "no window and no sound; a virtual clock runs the game as fast as the machine allows",
       [](Options& o, const std::string&) { return o.headless = true, std::string(); }},
      {"--scene", "NAME", "start in this scene (default: the boot scene)",
       [](Options& o, const std::string& v) { return o.scene = v, std::string(); }},
      {"--seconds", "S", "stop after S seconds of game time and exit 0",
       [](Options& o, const std::string& v) { return ParseSeconds(v, o.seconds); }},
      {"--data-dir", "DIR", "keep the saved progress and the logs in DIR",
       [](Options& o, const std::string& v) { return o.dataDir = v, std::string(); }},
      {"--trace", "FILE", "write one JSON line per game event to FILE (QA)",
       [](Options& o, const std::string& v) { return o.tracePath = v, std::string(); }},
      {"--dump-prefs", nullptr, "at exit, print every saved key as key=value, sorted",
       [](Options& o, const std::string&) { return o.dumpPrefs = true, std::string(); }},
      {"--offline", nullptr, "act as if the device had no network",
       [](Options& o, const std::string&) { return o.offline = true, std::string(); }},
      {"--version", nullptr, "print the version and exit",
       [](Options& o, const std::string&) { return o.version = true, std::string(); }},
      {"--help", nullptr, "print this help and exit",
       [](Options& o, const std::string&) { return o.help = true, std::string(); }},
  };
  return flags;
}

}  // namespace

ParseResult ParseArgs(const std::vector<std::string>& args) {
  ParseResult result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool hasInlineValue = false;
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInlineValue = true;
    }
    const Flag* flag = nullptr;
    for (const Flag& f : Flags()) {
      if (arg == f.name) flag = &f;
    }
    if (!flag) {
      result.error = "unknown option \"" + args[i] + "\" (see --help)";
      return result;
    }
    if (flag->value && !hasInlineValue) {
      if (i + 1 >= args.size()) {
        result.error = std::string(flag->name) + " needs a value: " + flag->name + " " + flag->value;
        return result;
      }
      value = args[++i];
    } else if (!flag->value && hasInlineValue) {
      result.error = std::string(flag->name) + " takes no value";
      return result;
    }
    if (std::string error = flag->apply(result.options, value); !error.empty()) {
      result.error = error;
      return result;
    }
  }
  return result;
}

std::string HelpText() {
  std::ostringstream out;
  out << "usage: ninerider [options]\n\nNine Riders: a motorbike race against nine computer riders.\n\noptions:\n";
  for (const Flag& f : Flags()) {
    std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
    out << left << std::string(left.size() < 22 ? 22 - left.size() : 1, ' ') << f.help << "\n";
  }
  return out.str();
}

}  // namespace app
