/*
 * Turns the command line into an Options value, driven by one table of flags. ParseArgs finds the
 * row for each argument, checks that a value is present or absent as the row demands, and calls
 * the row's apply function, which validates the text and stores it. Errors travel back as strings,
 * where empty means success, and the first one ends the parse. HelpText prints the same table, so
 * a new row is parsed and documented at once.
 */
#include "app/options.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <functional>
#include <sstream>
#include <system_error>

#include "platform/ads_sdk/simulated_ad_settings.h"
#include "race/environment_table.h"
#include "race/level_table.h"

namespace app {
namespace {

// One row of the table. A null value marks a switch: ParseArgs then refuses "--flag=x" and passes
// apply an empty string.
struct Flag {
  const char* name;
  const char* value;  // null: takes no value
  const char* help;
  std::function<std::string(Options&, const std::string&)> apply;  // returns an error or ""
};

// The whole text must be consumed, so "5s" fails because parsing stops at the "s". The test is
// written as !(value >= 0) so that NaN, which compares false with everything, is refused along
// with negatives.
std::string ParseSeconds(const std::string& text, std::optional<double>& out) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0)) {
    return "--seconds needs a number of seconds, not \"" + text + "\"";
  }
  out = value;
  return "";
}

// "WxH", each side 16 to 8192 pixels.
std::string ParseSize(const std::string& text, Options& o) {
  // Splits at the first x of either case. In "1280x720x3" the height stops at the second x, short
  // of the end, and the text is refused.
  const auto x = text.find_first_of("xX");
  int w = 0, h = 0;
  const char* end = text.data() + text.size();
  // The error codes of from_chars are not needed: on overflow it leaves w or h at 0, which the
  // lower limit of 16 rejects. The npos test must come first, since the later terms use x as an
  // offset.
  const bool ok = x != std::string::npos &&
                  std::from_chars(text.data(), text.data() + x, w).ptr == text.data() + x &&
                  std::from_chars(text.data() + x + 1, end, h).ptr == end && x > 0 && x + 1 < text.size() &&
                  w >= 16 && w <= 8192 && h >= 16 && h <= 8192;
  if (!ok) return "--size needs WIDTHxHEIGHT in pixels, each 16 to 8192, not \"" + text + "\"";
  // Both sides are stored together after every check, so a refused size leaves the defaults in
  // place.
  o.width = w;
  o.height = h;
  return "";
}

// The settings are applied to a scratch object just to find errors now. Options keeps the text
// itself, so whoever uses it has to parse it again.
std::string ParseAds(const std::string& text, std::string& out) {
  engine::SimulatedAdSettings scratch;
  if (std::string error = engine::ApplyAdSettings(text, scratch); !error.empty()) return "--ads: " + error;
  out = text;
  return "";
}

bool IsAddress(const std::string& text) {
  auto startsWith = [&](std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      const char c = text[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

// The error_code overload makes an unreadable path count as no file instead of throwing. Neither
// the file's contents nor the address is examined here.
std::string ParseRemoteConfig(const std::string& text, std::string& out) {
  std::error_code error;
  if (text.empty() || (!IsAddress(text) && !std::filesystem::is_regular_file(text, error))) {
    return "--remote-config needs a JSON file or an http(s) address; there is no file \"" + text + "\"";
  }
  out = text;
  return "";
}

std::string ParsePromoUrl(const std::string& text, std::string& out) {
  if (!IsAddress(text) || text.find("://") + 3 == text.size()) {
    return "--promo-url needs an http:// or https:// address, not \"" + text + "\"";
  }
  out = text;
  return "";
}

// Parsing into an unsigned 32-bit value refuses a minus sign, and 4294967296 fails as out of range
// instead of wrapping to 0.
std::string ParseSeed(const std::string& text, std::optional<std::uint32_t>& out) {
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
    return "--seed needs a whole number from 0 to 4294967295, not \"" + text + "\"";
  }
  out = value;
  return "";
}

// A level number of the level table.
std::string ParseLevel(const std::string& text, std::optional<int>& out) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The level table decides what is valid, so a number that parses but has no entry gets the same
  // error as text that is not a number.
  if (ec != std::errc() || end != text.data() + text.size() || !race::LevelFor(value)) {
    return "--level needs a level from 1 to " + std::to_string(race::kLevelCount) + ", not \"" + text + "\"";
  }
  out = value;
  return "";
}

// One of the enumeration's names, spelled exactly.
template <class Values, class Enum>
std::string ParseName(const char* flag, const std::string& text, const Values& values, std::optional<Enum>& out) {
  // Collects the names passed over, joined by "|", so that a failed search can list every accepted
  // spelling in its error.
  std::string names;
  for (Enum value : values) {
    // The comma expression stores the match and then returns an empty string, meaning no error.
    if (text == ToString(value)) return out = value, std::string();
    names += (names.empty() ? "" : "|") + ToString(value);
  }
  return std::string(flag) + " needs " + names + ", not \"" + text + "\"";
}

// Each of the two flags calls this after setting its own field, so the conflict is reported at
// whichever comes second, in either order.
std::string NotBoth(const Options& o) { return o.offline && o.online ? "--offline and --online cannot both be given" : ""; }

// Flag keeps a bare pointer to its help text. The static string owns these characters for the rest
// of the run; a temporary would leave the pointer dangling.
const std::string& LevelHelp() {
  static const std::string help = "race level N (1 to " + std::to_string(race::kLevelCount) + "), as if picked on the level screen; without --scene, start that race";
  return help;
}

constexpr RaceModes kModes[] = {RaceModes::Normal, RaceModes::Rage};
// Built at compile time from the environment table, so an environment added there is accepted by
// --env. The names shown in that flag's help row are a separate literal and need editing by hand.
constexpr auto kEnvironmentValues = [] {
  std::array<Enviornments, race::kEnvironments.size()> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = race::kEnvironments[i].environment;
  return out;
}();

// Built on the first call and kept, so pointers to its rows stay valid. Row order is the order of
// the help. Most apply functions assign a field and then yield an empty string through the comma
// operator.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--headless", nullptr, "no window and no sound; a virtual clock runs the game as fast as the machine allows",
       [](Options& o, const std::string&) { return o.headless = true, std::string(); }},
      {"--scene", "NAME", "start in this scene (default: the boot scene; --list-scenes names them all)",
       [](Options& o, const std::string& v) { return o.scene = v, std::string(); }},
      {"--list-scenes", nullptr, "print every scene's name (race scenes with their mode and environment) and exit",
       [](Options& o, const std::string&) { return o.listScenes = true, std::string(); }},
      {"--level", "N", LevelHelp().c_str(),
       [](Options& o, const std::string& v) { return ParseLevel(v, o.level); }},
      {"--mode", "Normal|Rage", "race mode, as if picked on the mode screen; without --scene, start that race",
       [](Options& o, const std::string& v) { return ParseName("--mode", v, kModes, o.mode); }},
      {"--env", "Desert|Snow|City", "environment, as if picked on the environment screen; without --scene, start that race",
       [](Options& o, const std::string& v) { return ParseName("--env", v, kEnvironmentValues, o.environment); }},
      {"--seed", "N", "seed the random numbers (skies, start cameras, riders) with N; headless runs use 12345 unless told",
       [](Options& o, const std::string& v) { return ParseSeed(v, o.seed); }},
      {"--seconds", "S", "stop after S seconds of game time and exit 0",
       [](Options& o, const std::string& v) { return ParseSeconds(v, o.seconds); }},
      {"--data-dir", "DIR", "keep the saved progress and the logs in DIR",
       [](Options& o, const std::string& v) {
         // An empty dataDir in Options stands for the default folders, so an explicit empty value
         // is refused rather than read as that default.
         if (v.empty()) return std::string("--data-dir needs a folder, not \"\"");
         return o.dataDir = v, std::string();
       }},
      {"--trace", "FILE", "write one JSON line per game event to FILE (QA)",
       [](Options& o, const std::string& v) { return o.tracePath = v, std::string(); }},
      {"--screenshot", "FILE", "at exit, save the last frame as a PNG (with --seconds; headless: drawn offscreen)",
       [](Options& o, const std::string& v) { return o.screenshotPath = v, std::string(); }},
      {"--size", "WxH", "the window's size in pixels (default 1280x720)",
       [](Options& o, const std::string& v) { return ParseSize(v, o); }},
      {"--input", "FILE", "play the timed input of a QA script (format in the README)",
       [](Options& o, const std::string& v) { return o.inputPath = v, std::string(); }},
      {"--record", "FILE", "write this session's input to FILE as an input script, for --input to replay",
       [](Options& o, const std::string& v) { return o.recordPath = v, std::string(); }},
      {"--autoplay", nullptr,
       "ride each race on the autopilot (through its touch buttons), print its progress and result, end with the race (with --input: the script ends the run)",
       [](Options& o, const std::string&) { return o.autoplay = true, std::string(); }},
      {"--profile", nullptr, "run unpaced and print, at exit, the average cost of each phase of a frame",
       [](Options& o, const std::string&) { return o.profile = true, std::string(); }},
      {"--progress", nullptr, "print the game time, frame and scene every 5 seconds of game time",
       [](Options& o, const std::string&) { return o.progress = true, std::string(); }},
      {"--qa-scenes", nullptr, "also offer the QA scenes to --scene (qa_controls)",
       [](Options& o, const std::string&) { return o.qaScenes = true, std::string(); }},
      {"--dump-prefs", nullptr, "at exit, print every saved key as key=value, sorted",
       [](Options& o, const std::string&) { return o.dumpPrefs = true, std::string(); }},
      {"--offline", nullptr, "act as if the device had no network: no request of any kind leaves the game",
       [](Options& o, const std::string&) { return o.offline = true, NotBoth(o); }},
      {"--online", nullptr, "act as if the device had a network, whatever this machine's interfaces say (QA)",
       [](Options& o, const std::string&) { return o.online = true, NotBoth(o); }},
      {"--ads", "SETTINGS", "how the simulated ad network behaves, e.g. fill=0.8,faults=display (keys below)",
       [](Options& o, const std::string& v) { return ParseAds(v, o.adsSettings); }},
      {"--remote-config", "FILE|URL", "the analytics remote configuration: a JSON object of keys to values",
       [](Options& o, const std::string& v) { return ParseRemoteConfig(v, o.remoteConfig); }},
      {"--promo-url", "URL", "the cross-promotion catalogue (an http or https address) the menus' icons come from",
       [](Options& o, const std::string& v) { return ParsePromoUrl(v, o.promoUrl); }},
      {"--version", nullptr, "print the version and exit",
       [](Options& o, const std::string&) { return o.version = true, std::string(); }},
      {"--help", nullptr, "print this help and exit",
       [](Options& o, const std::string&) { return o.help = true, std::string(); }},
  };
  return flags;
}

}  // namespace

// Expects the arguments without the program's name, since args[0] is already read as an option. A
// repeated flag overwrites its earlier value. After an error, options still holds whatever the
// flags before it set.
ParseResult ParseArgs(const std::vector<std::string>& args) {
  ParseResult result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool hasInlineValue = false;
    // Cuts at the first "=" only, so "--ads=fill=0.8,faults=display" gives the flag "--ads" and
    // the value "fill=0.8,faults=display".
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      // Kept apart from the value's text, so that "--scene=" counts as a value given, though
      // empty, and does not swallow the next argument.
      hasInlineValue = true;
    }
    const Flag* flag = nullptr;
    for (const Flag& f : Flags()) {
      // Names must match in full; there are no abbreviations.
      if (arg == f.name) flag = &f;
    }
    if (!flag) {
      // Quotes args[i] rather than arg, which may have lost its "=value" part by now.
      result.error = "unknown option \"" + args[i] + "\" (see --help)";
      return result;
    }
    if (flag->value && !hasInlineValue) {
      if (i + 1 >= args.size()) {
        result.error = std::string(flag->name) + " needs a value: " + flag->name + " " + flag->value;
        return result;
      }
      // Advancing i here keeps the loop from reading the value as a flag. The next argument is
      // taken whatever it looks like, leading dashes included.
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
    // Pads the left part to 22 columns: "  --seed N" is 10 long and gets 12 spaces. "
    // --remote-config FILE|URL" is 26 long, so it gets a single space and its help starts further
    // right.
    out << left << std::string(left.size() < 22 ? 22 - left.size() : 1, ' ') << f.help << "\n";
  }
  out << "\n--ads SETTINGS is a comma-separated list of key=value; each key is optional (default in brackets):\n";
  std::istringstream keys(engine::AdSettingsHelp());
  // Copied line by line so that each line of the ad settings' help gets the two-space indent.
  for (std::string line; std::getline(keys, line);) out << "  " << line << "\n";
  out << "Headless runs always close a full-screen advertisement when its countdown ends.\n";
  return out.str();
}

}  // namespace app
