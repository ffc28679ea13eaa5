#pragma once
// The command line of the ninerider executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/enviornments.h"
#include "core/race_modes.h"

namespace app {

struct Options {
  bool headless = false;
  std::string scene;  // empty: the boot scene
  // The race choices the menus would make, given before the first scene loads; unset: the defaults.
  std::optional<int> level;  // a level of the level table
  std::optional<std::uint32_t> seed;  // the random numbers' seed
  std::optional<RaceModes> mode;
  std::optional<Enviornments> environment;
  std::optional<double> seconds;
  std::string dataDir;  // empty: the XDG folders
  std::string tracePath;
  bool dumpPrefs = false;
  bool offline = false;
  bool online = false;  // --online: as if the machine had a network
  // The desktop front end (app/front_end.h).
  std::string screenshotPath;  // empty: no screenshot at exit
  int width = 1280, height = 720;  // --size: the window, or the screen a headless run lays out for
  std::string inputPath;  // the QA input script; empty: none
  bool profile = false;
  bool qaScenes = false;
  bool progress = false;
  bool autoplay = false;  // the autopilot rides the player's bike of every race (app/autopilot.h)
  std::string adsSettings;   // the simulated ad network's settings text (--ads); empty: defaults
  std::string remoteConfig;  // the analytics remote configuration: a JSON file or an http(s) address
  std::string promoUrl;      // the cross-promotion catalogue's http(s) address; empty: no icons
  bool listScenes = false;
  std::string recordPath;  // --record: the session's input written as an input script; empty: none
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
