#include "app/backends.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ads_sdk/simulated_ad_network.h"
#include "platform/ads_sdk/simulated_ad_screen.h"
#include "platform/ads_sdk/simulated_ad_settings.h"
#include "platform/analytics_sdk/analytics.h"
#include "platform/analytics_sdk/local_analytics.h"
#include "platform/audio/audio_system.h"
#include "platform/device/desktop_device.h"
#include "platform/device/device.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/net/http.h"

namespace app {
namespace {

// A headless run is a test or a server: it says what it would open and opens nothing.
bool LogInsteadOfOpening(const std::vector<std::string>& argv) {
  // argv[0], the program, is left out: {"open", "page"} logs "headless: not opening page".
  std::string line = "headless: not opening";
  for (std::size_t i = 1; i < argv.size(); ++i) line += " " + argv[i];
  engine::Log(line);
  return true;
}

// The remote configuration's GETs: started on the engine's HTTP client, each answer handed on
// between frames once its request is done.
class RemoteConfigFetches final : public engine::EngineService, public engine::FrameSystem {
 public:
  explicit RemoteConfigFetches(engine::Engine& engine) : engine_(engine) {
    engine_.AddSystem(engine::FramePhase::BeforeFrame, *this);
  }
  ~RemoteConfigFetches() override { engine_.RemoveSystem(*this); }

  // The entry stays in pending_ until its request is done, and its callback then runs once, from
  // RunPhase.
  void Start(const std::string& url, engine::RemoteFetchDone done) {
    pending_.push_back({engine_.Service<engine::Http>().Get(url), std::move(done)});
  }

  void RunPhase(engine::FramePhase phase, float) override {
    if (phase != engine::FramePhase::BeforeFrame) return;
    // Moves unfinished requests to the front and finished ones to the back. Being stable, it keeps
    // both in the order they were started, which is also the order of the callbacks.
    const auto done = std::stable_partition(pending_.begin(), pending_.end(),
                                            [](const Pending& p) { return !p.request->isDone(); });
    // The finished entries get a vector of their own because a callback that calls Start can
    // reallocate pending_ during the loop.
    std::vector<Pending> finished(std::make_move_iterator(done), std::make_move_iterator(pending_.end()));
    pending_.erase(done, pending_.end());
    // A done callback may start the next fetch: pending_ is consistent before any runs.
    for (Pending& p : finished) {
      engine::RemoteFetchResult result;
      if (p.request->succeeded()) {
        result.body = p.request->text();
      } else {
        // On failure the body stays empty and the error reads as the result's name, a colon and
        // the request's message.
        result.error = std::string(engine::ToString(p.request->result())) + ": " + p.request->error();
      }
      p.done(std::move(result));
    }
  }

 private:
  struct Pending {
    std::shared_ptr<engine::HttpRequest> request;
    engine::RemoteFetchDone done;
  };
  engine::Engine& engine_;
  std::vector<Pending> pending_;
};

// Handed to the advertisements as a function, so the state is read whenever they ask, not once at
// installation.
bool Reachable() { return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable; }

void InstallAds(engine::Engine& engine, const Options& options) {
  engine::SimulatedAdSettings settings;
  // In a window the player closes a full-screen advertisement on its card, unless told otherwise.
  settings.autoClose = options.headless;
  // Checked when the command line was read.
  engine::ApplyAdSettings(options.adsSettings, settings);
  if (options.headless && !settings.autoClose) {
    engine::Log("headless: full-screen advertisements close by themselves (nobody can press close)");
    settings.autoClose = true;
  }
  settings.reachable = Reachable;
  // Through the device, so its paused state and the focus follow the advertisement too.
  settings.notifyPause = [](bool paused) { engine::Device::NotifyPause(paused); };
  engine::SimulatedAdNetwork::Install(engine, std::move(settings));
  if (!options.headless) engine::SimulatedAdScreen::Install(engine);
}

void InstallAnalytics(engine::Engine& engine, const Options& options, const std::filesystem::path& stateFolder) {
  engine::LocalAnalyticsSettings settings;
  settings.folder = stateFolder;
  settings.remoteConfig = options.remoteConfig;
  // Holds the engine by reference, so the engine must outlive the analytics backend.
  settings.fetch = [&engine](const std::string& url, engine::RemoteFetchDone done) {
    engine.Service<RemoteConfigFetches>().Start(url, std::move(done));
  };
  engine.Service<engine::Analytics>().SetBackend(std::make_unique<engine::LocalAnalytics>(std::move(settings)));
}

}  // namespace

void InstallBackends(engine::Engine& engine, const Options& options, const std::filesystem::path& stateFolder) {
  engine.Service<engine::InputSystem>();
  if (options.headless) {
    engine::Device::Use(std::make_unique<engine::DesktopDevice>(LogInsteadOfOpening));
  } else {
    engine::Device::Use(std::make_unique<engine::DesktopDevice>());
    engine.Service<engine::AudioSystem>().OpenDevice(engine::AudioBackend::Sdl);
  }
  engine::Device::SetOffline(options.offline);
  // Offline means no network at all: whatever asks, no request leaves the game.
  engine.Service<engine::Http>().SetOffline(options.offline);
  engine::Device::SetOnline(options.online);
  InstallAds(engine, options);
  InstallAnalytics(engine, options, stateFolder);
}

}  // namespace app
