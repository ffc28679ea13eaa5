/*
 * Parses a comma-separated list of key=value items into the simulated network's settings.
 * ApplyAdSettings splits the text, trims each item and hands its value to the parser for that key;
 * a parser returns "" or a message and writes its result only on success. The results gather in a
 * copy that replaces the caller's settings after the last item has passed, so one bad item
 * discards the whole text.
 */
#include "platform/ads_sdk/simulated_ad_settings.h"

#include <charconv>
#include <limits>
#include <vector>

namespace engine {
namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A finite number in [low, high]; what says so in the error ("a number from 0 to 1").
std::string ParseNumber(std::string_view key, std::string_view text, double low, double high, const char* what,
                        double& out) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing characters, as in 0.8x. The range test is written as a negation
  // so that nan, which from_chars accepts and which fails both comparisons, is refused as well.
  if (ec != std::errc() || end != text.data() + text.size() || !(value >= low && value <= high)) {
    return std::string(key) + " needs " + what + ", not " + Quoted(text);
  }
  out = value;
  return "";
}

std::string ParseSeconds(std::string_view key, std::string_view text, double& out) {
  return ParseNumber(key, text, 0, 1e6, "real seconds from 0 to 1000000", out);
}

std::string ParseSeed(std::string_view text, std::uint32_t& out) {
  // Read into 64 bits, so 4294967296 parses and is then refused by the comparison below;
  // from_chars takes no minus sign for an unsigned type, so -1 fails too.
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value > std::numeric_limits<std::uint32_t>::max()) {
    return "seed needs a whole number from 0 to 4294967295, not " + Quoted(text);
  }
  out = static_cast<std::uint32_t>(value);
  return "";
}

std::string ParseFlag(std::string_view key, std::string_view text, bool& out) {
  // The comma operator sets out first and then returns the empty string that means success. The
  // words are matched in lower case only.
  if (text == "1" || text == "on" || text == "true" || text == "yes") return out = true, "";
  if (text == "0" || text == "off" || text == "false" || text == "no") return out = false, "";
  return std::string(key) + " needs 1 or 0, not " + Quoted(text);
}

std::string ParseFaults(std::string_view text, AdFaults& out) {
  // Starts with no faults set, so a value replaces the earlier faults instead of adding to them.
  // The word none counts only by itself, not within a list.
  AdFaults faults;
  if (text != "none") {
    std::size_t start = 0;
    while (start <= text.size()) {
      // With no further plus sign the size stands in for npos. For load+display this gives 4, then
      // 12, so start goes 0, 5, 13 and the loop ends.
      const std::size_t plus = std::min(text.find('+', start), text.size());
      const std::string_view name = Trim(text.substr(start, plus - start));
      if (name == "load") {
        faults.loadFailure = true;
      } else if (name == "display") {
        faults.displayFailure = true;
      } else if (name == "noreward") {
        faults.noReward = true;
      } else if (name == "latereward") {
        faults.lateReward = true;
      } else if (name == "doublereward") {
        faults.doubleReward = true;
      } else {
        return "unknown fault " + Quoted(name) + " (known: none, load, display, noreward, latereward, doublereward)";
      }
      start = plus + 1;
    }
  }
  // A reward that never comes can be neither late nor doubled; latereward and doublereward may go
  // together.
  if (faults.noReward && (faults.lateReward || faults.doubleReward)) {
    return "the fault noreward cannot go with latereward or doublereward";
  }
  out = faults;
  return "";
}

}  // namespace

std::string ApplyAdSettings(std::string_view text, SimulatedAdSettings& settings) {
  SimulatedAdSettings next = settings;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = Trim(text.substr(start, comma - start));
    start = comma + 1;
    // Stray commas and empty text are accepted and change nothing.
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos) return "ad setting " + Quoted(item) + " needs the form key=value";
    const std::string_view key = Trim(item.substr(0, eq));
    const std::string_view value = Trim(item.substr(eq + 1));
    std::string error;
    if (key == "fill") {
      error = ParseNumber(key, value, 0, 1, "a number from 0 to 1", next.fillRate);
    } else if (key == "latency") {
      error = ParseSeconds(key, value, next.loadLatency);
    } else if (key == "init") {
      error = ParseSeconds(key, value, next.initDelay);
    } else if (key == "countdown") {
      error = ParseSeconds(key, value, next.countdown);
    } else if (key == "refresh") {
      error = ParseSeconds(key, value, next.refreshInterval);
    } else if (key == "seed") {
      error = ParseSeed(value, next.seed);
    } else if (key == "autoclose") {
      error = ParseFlag(key, value, next.autoClose);
    } else if (key == "manual") {
      error = ParseFlag(key, value, next.manualLoads);
    } else if (key == "faults") {
      error = ParseFaults(value, next.faults);
    } else {
      error = "unknown ad setting " + Quoted(key) +
              " (known: fill, latency, init, countdown, refresh, seed, autoclose, manual, faults)";
    }
    if (!error.empty()) return error;
  }
  // The copy began with the caller's values, so keys not named, and the reachable and notifyPause
  // callbacks, stay as they were.
  settings = std::move(next);
  return "";
}

std::string AdSettingsHelp() {
  // The defaults in brackets are typed by hand; a changed default in SimulatedAdSettings has to be
  // changed here as well.
  return "fill=R        chance in [0, 1] that a load gets an advertisement (1)\n"
         "latency=S     real seconds from a load to its result (1)\n"
         "init=S        real seconds of reachable network before the SDK is ready (1)\n"
         "countdown=S   real seconds a full-screen advertisement runs before it can reward (5)\n"
         "refresh=S     real seconds between two banner loads; 0 loads once (30)\n"
         "seed=N        seed of the fill decisions (1)\n"
         "autoclose=B   close full-screen advertisements when the countdown ends, 1 or 0 (1; in a window 0)\n"
         "manual=B      loads wait to be completed by hand, 1 or 0 (0)\n"
         "faults=F+F    none, or any of load, display, noreward, latereward, doublereward\n";
}

}  // namespace engine
