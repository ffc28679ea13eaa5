#pragma once
// How the simulated ad network behaves, and the text form of the app's --ads flag:
//
//   fill=0.8,latency=1.0,faults=display+latereward,seed=7,countdown=5
//
// Keys (each optional; the defaults below apply):
//   fill=R         chance in [0, 1] that a load gets an advertisement (1)
//   latency=S      real seconds from a load to its result (1)
//   init=S         real seconds of reachable network before the SDK is initialised (1)
//   countdown=S    real seconds a full-screen advertisement runs before it can reward (5)
//   refresh=S      real seconds between two loads of a banner or medium rectangle; 0 loads once (30)
//   seed=N         seed of the fill decisions, 0 to 4294967295 (1)
//   autoclose=B    close a full-screen advertisement by itself when its countdown ends, 1 or 0 (1)
//   manual=B       loads wait for CompleteLoad() instead of finishing by themselves, 1 or 0 (0)
//   faults=F+F     none, or any of: load (every load fails), display (every show fails),
//                  noreward (rewarded ones never reward), latereward (the reward comes after
//                  the hidden notification), doublereward (the reward comes twice)
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct AdFaults {
  bool loadFailure = false;
  bool displayFailure = false;
  bool noReward = false;
  bool lateReward = false;
  bool doubleReward = false;
};

struct SimulatedAdSettings {
  double fillRate = 1.0;
  double loadLatency = 1.0;     // real seconds
  double initDelay = 1.0;       // real seconds
  double countdown = 5.0;       // real seconds
  double refreshInterval = 30;  // real seconds; 0: views load once
  std::uint32_t seed = 1;
  bool autoClose = true;
  bool manualLoads = false;
  AdFaults faults;
  // Whether the network can be reached now (the device seam's reading); null: always.
  std::function<bool()> reachable;
  // Tells the game the app went behind a full-screen advertisement (true) or came back (false);
  // null: Engine::NotifyApplicationPause of the network's engine.
  std::function<void(bool paused)> notifyPause;
};

// Applies text in the form above on top of settings. Returns "" on success, else one line
// saying what is wrong; settings are left untouched then.
std::string ApplyAdSettings(std::string_view text, SimulatedAdSettings& settings);

// The keys, one per line, as --help prints them.
std::string AdSettingsHelp();

}  // namespace engine
