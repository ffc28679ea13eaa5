/*
 * Turns a command line into one run of the game and an exit code. Run answers the options that
 * need no game, then RunGame prepares the folders, the log and the saved-key store, builds the
 * front end, the engine and perhaps an autopilot, and steps frames until something asks it to
 * stop. Setup failures inside the engine's block only set exitCode, which the later steps test, so
 * teardown takes the same path either way. Player preferences, the log sink and GameSettings are
 * global, so the order of setting and clearing them matters.
 */
#include "app/app.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/autopilot.h"
#include "app/backends.h"
#include "app/data_folders.h"
#include "app/front_end.h"
#include "app/options.h"
#include "app/qa_scene.h"
#include "app/quoted.h"
#include "app/scene_choice.h"
#include "core/game_settings.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/input/scripted_input.h"
#include "platform/store/player_prefs.h"
#include "platform/store/private_files.h"
#include "platform/store/sqlite_store.h"
#include "promo/server_icon_ad.h"
#include "scenes/scene_registry.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The generator's own start: headless runs keep the races every recorded run and test saw.
constexpr std::uint32_t kHeadlessSeed = 12345;

// A signal handler may do little more than write a flag of this type; the frame loop tests it
// before each frame, so a stop still goes through the normal shutdown.
volatile std::sig_atomic_t g_stop = 0;
void OnStopSignal(int) { g_stop = 1; }

// Lines go to stderr and to the log file, so a player's report can carry them.
class LogFile {
 public:
  explicit LogFile(const fs::path& path) : file_(path, std::ios::app) {
    // The sink captures this, so the destructor has to remove it before file_ is gone. Each line
    // is flushed, so the file is complete up to the last line even if the process dies. When the
    // file did not open, lines still reach stderr.
    engine::SetLogSink([this](std::string_view line) {
      std::cerr << line << '\n';
      if (file_) file_ << line << std::endl;
    });
  }
  ~LogFile() { engine::SetLogSink({}); }

 private:
  std::ofstream file_;
};

}  // namespace

void TracePrefWrite(const std::string& key, const engine::StoredValue& value, const engine::WriteResult& result) {
  // Keys can be written while no engine exists, since the store is opened before it and closed
  // after it; such writes are not traced.
  engine::Engine* running = engine::Engine::CurrentOrNull();
  engine::Trace* trace = running ? running->trace() : nullptr;
  if (!trace) return;
  auto line = trace->Event(result.saved ? "pref" : "pref-failed");
  line.Str("key", key);
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int>) {
          line.Int("value", v);
        } else if constexpr (std::is_same_v<V, float>) {
          line.Num("value", v);
        } else {
          line.Str("value", v);
        }
      },
      value);
  if (!result.saved) line.Str("reason", result.reason);
}

namespace {

std::string UnknownScene(const engine::Engine& engine, const std::string& scene) {
  std::string message = "ninerider: unknown scene " + Quoted(scene) + "; the closest:";
  for (const std::string& name : ClosestNames(SceneLines(engine), scene)) message += " \"" + name + "\"";
  return message + " (--list-scenes names them all)\n";
}

int ListScenes(const Options& options) {
  // A bare engine is enough to list names: no folders, store or window are touched.
  engine::Engine engine;
  scenes::RegisterAll(engine);
  if (options.qaScenes) RegisterQaScenes(engine);
  std::cout << SceneListing(SceneLines(engine));
  return 0;
}

void DumpPrefs() {
  for (const auto& [key, value] : engine::PlayerPrefs::Backend().All()) {
    std::cout << key << '=' << engine::ToText(value) << '\n';
  }
  std::cout.flush();
}

// Until the window exists, a windowed run keeps to about 60 frames per second of wall time.
void PaceFrame(std::chrono::steady_clock::time_point& next) {
  // Each deadline is 16.667 ms after the last one, so short oversleeps do not add up. A late frame
  // resets the deadline instead of being caught up: if the frame due at 16.7 ms ends at 40 ms, the
  // next is due at 56.7 ms, with no burst of fast frames.
  next += std::chrono::microseconds(16667);
  auto now = std::chrono::steady_clock::now();
  if (next > now) {
    std::this_thread::sleep_until(next);
  } else {
    next = now;
  }
}

int RunGame(const Options& options) {
  const DataFolders folders = FindDataFolders(options.dataDir);
  if (!folders.error.empty()) {
    std::cerr << "ninerider: " << folders.error << "\n";
    return 1;
  }
  for (const fs::path& folder : {folders.data, folders.state}) {
    std::error_code error;
    if (!engine::CreatePrivateFolders(folder, error)) {
      std::cerr << "ninerider: cannot create the data folder " << folder << " (" << error.message() << ")\n";
      return 1;
    }
  }
  // Declared outside the engine's block, so lines logged while the engine is torn down still reach
  // the file.
  LogFile log(folders.state / "ninerider.log");

  std::unique_ptr<engine::KeyValueStore> store = engine::SqliteStore::Open(folders.data / "prefs.db");
  if (!store) {
    engine::Log("the saved progress cannot be opened: this run keeps it in memory only");
    store = std::make_unique<engine::MemoryStore>();
  }
  engine::PlayerPrefs::Use(std::move(store));
  engine::PlayerPrefs::SetWriteListener(TracePrefWrite);

  int exitCode = 0;
  {
    // Locals of this block go in reverse order: the autopilot first, as its destructor unregisters
    // it from the engine, then the engine, and the front end last.
    FrontEnd front(options);  // the window, or headless; before the engine: it picks the clock
    exitCode = front.exitCode();
    std::unique_ptr<engine::FrameClock> clock;
    if (front.headless()) {
      clock = std::make_unique<engine::VirtualClock>();
    } else {
      clock = std::make_unique<engine::WallClock>();
    }
    engine::Engine engine(std::move(clock));
    InstallBackends(engine, front.backendOptions(), folders.state);
    front.Install(engine);
    if (!options.tracePath.empty()) {
      auto trace = engine::Trace::Open(options.tracePath);
      if (!trace) {
        std::cerr << "ninerider: cannot write the trace file " << options.tracePath << "\n";
        exitCode = 1;
      }
      engine.SetTrace(std::move(trace));
    }
    // After the front end's input. Alone, the autopilot's pointers take the input system over and
    // its race ends the run; beside an input script both are heard, and the script's run goes on.
    std::unique_ptr<Autopilot> autopilot;
    if (options.autoplay && options.inputPath.empty()) {
      autopilot = std::make_unique<Autopilot>(engine, engine::ScriptedInput::Install(engine), std::cout);
    } else if (options.autoplay) {
      autopilot = std::make_unique<Autopilot>(engine, front.input(), std::cout, Autopilot::RunEnd::LeftToOthers);
    }
    try {
      scenes::RegisterAll(engine);
    } catch (const std::invalid_argument& clash) {
      std::cerr << "ninerider: the scenes cannot be registered: " << clash.what() << "\n";
      exitCode = 1;
    }
    const std::string scene = StartScene(options);
    // An earlier failure keeps its code 1; an unknown scene counts as a bad command line and gives
    // 2.
    if (exitCode == 0 && !engine.HasScene(scene)) {
      std::cerr << UnknownScene(engine, scene);
      exitCode = 2;
    }
    if (exitCode == 0) {
      std::signal(SIGINT, OnStopSignal);
      std::signal(SIGTERM, OnStopSignal);
      // The race choices of the command line stand in for the menus that would make them.
      if (options.level) GameSettings::levelIndex = *options.level;
      // Applies when no scene was named and yet the start scene is not the boot scene: nothing has
      // chosen a level then, so level 1 is taken.
      if (!options.level && options.scene.empty() && scene != scene_names::kBoot) GameSettings::levelIndex = 1;
      if (options.mode) GameSettings::raceMode = *options.mode;
      if (options.environment) GameSettings::enviornmentSelected = *options.environment;
      // Read by the first fetcher when the main menu builds.
      ServerIconAD::catalogueOverride = options.promoUrl;
      // Headless, the same input plays the same race; a window draws new skies and starts each launch.
      const std::uint32_t seed = options.seed ? *options.seed : front.headless() ? kHeadlessSeed : std::random_device{}();
      // Seeded before the first scene loads, so numbers drawn while it builds follow the seed too.
      // The logged value lets a windowed run be started again with the same one.
      engine::Random::InitState(seed);
      engine::Log("random seed " + std::to_string(seed));
      front.Started(seed);
      scenes::LoadFirstScene(engine, scene);
      auto next = std::chrono::steady_clock::now();
      while (!g_stop && !engine.quitRequested()) {
        // The small allowance absorbs rounding in summed frame times: ten steps of 0.1 add up to
        // 0.9999999999999999, which would otherwise cost one more frame at a limit of 1 second.
        if (options.seconds && engine.realtime() + 1e-9 >= *options.seconds) break;
        front.RunFrame(engine);
        if (front.paced()) PaceFrame(next);
      }
      // Has to come while the engine and the race still exist: it lifts the held buttons and reads
      // the lap for its result line.
      if (autopilot) autopilot->Finish();
      exitCode = front.Finish();
    }
  }
  engine::PlayerPrefs::SetWriteListener({});
  // Must precede the swap to an empty memory store below, or there would be nothing to print. A
  // failed run prints no keys.
  if (exitCode == 0 && options.dumpPrefs) DumpPrefs();
  engine::PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());  // closes the file
  return exitCode;
}

}  // namespace

int Run(const std::vector<std::string>& args) {
  // A parse error wins over everything, even a help request on the same line; after that help,
  // version and the scene list are tried in this order, and the first one set ends the run.
  const ParseResult parsed = ParseArgs(args);
  if (!parsed.error.empty()) {
    std::cerr << "ninerider: " << parsed.error << "\n";
    return 2;
  }
  if (parsed.options.help) {
    std::cout << HelpText();
    return 0;
  }
  if (parsed.options.version) {
    std::cout << "ninerider " << NR_VERSION << "\n";
    return 0;
  }
  if (parsed.options.listScenes) return ListScenes(parsed.options);
  return RunGame(parsed.options);
}

}  // namespace app
