#pragma once
// The command line of the ninerider executable.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string scene;  // empty: the boot scene
  std::optional<double> seconds;
  std::string dataDir;  // empty: the XDG folders
  std::string tracePath;
  bool dumpPrefs = false;
  bool offline = false;
  bool help = false;
  bool version = false;
};

struct ParseResult {
  Options options;
  std::string error;  // non-empty: print it and exit 2
};

ParseResult ParseArgs(const std::vector<std::string>& args);
// Every flag with its one-line description, as --help prints it.
std::string HelpText();

}  // namespace app
