/*
 * Answers the static Device calls from one shared record: the backend, the two network overrides,
 * screen settings, pause and focus. Links, vibration and quitting go on to the backend, links only
 * after OpenableScheme has accepted them. Window reports are compared with the stored state, and
 * just the changes reach the engine, if one exists.
 */
#include "platform/device/device.h"

#include <algorithm>
#include <cctype>

#include "platform/device/recording_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

struct DeviceState {
  std::unique_ptr<DeviceBackend> backend = std::make_unique<RecordingDevice>();
  bool offline = false;
  bool online = false;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  int sleepTimeout = Device::kSystemSleepSetting;
  bool paused = false;
  bool focused = true;
};

// Built at the first call, so Device can be used from other static initialisers whatever order
// they run in.
DeviceState& State() {
  static DeviceState state;
  return state;
}

// Only a is lowered, so b must already be lower case: "HTTP" matches "http", but not the other way
// round.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == y;
         });
}

}  // namespace

std::string_view OpenableScheme(std::string_view url) {
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
    return {};
  }
  const auto colon = url.find(':');
  if (colon == std::string_view::npos) return {};
  const std::string_view scheme = url.substr(0, colon);
  for (std::string_view known : {"http", "https", "market"}) {
    if (SameLetters(scheme, known)) return known;
  }
  return {};
}

bool Device::OpenURL(const std::string& url) {
  if (OpenableScheme(url).empty()) {
    constexpr std::size_t kShown = 200;  // a refused link may be long or odd: enough to find it
    Log("not opening \"" + url.substr(0, kShown) + (url.size() > kShown ? "…" : "") +
        "\": only http, https and market links are opened");
    return false;
  }
  return State().backend->OpenURL(url);
}

void Device::Quit() {
  State().backend->Quit();
  if (Engine* engine = Engine::CurrentOrNull()) engine->RequestQuit();
}

void Device::Vibrate() { State().backend->Vibrate(); }

NetworkReachability Device::internetReachability() {
  if (State().offline) return NetworkReachability::NotReachable;
  if (State().online) return NetworkReachability::ReachableViaLocalAreaNetwork;
  return State().backend->Reachability();
}

void Device::SetOffline(bool offline) { State().offline = offline; }
void Device::SetOnline(bool online) { State().online = online; }
bool Device::offline() { return State().offline; }

ScreenOrientation Device::orientation() { return State().orientation; }
void Device::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }
int Device::sleepTimeout() { return State().sleepTimeout; }
void Device::SetSleepTimeout(int seconds) { State().sleepTimeout = seconds; }

void Device::NotifyFocus(bool focused) {
  DeviceState& state = State();
  if (state.focused == focused) return;
  // Stored before the engine is told, so a callback that reports the same state again ends at the
  // check above.
  state.focused = focused;
  if (Engine* engine = Engine::CurrentOrNull()) engine->NotifyApplicationFocus(focused);
}

void Device::NotifyPause(bool paused) {
  DeviceState& state = State();
  if (paused) NotifyFocus(false);
  if (state.paused != paused) {
    state.paused = paused;
    if (Engine* engine = Engine::CurrentOrNull()) engine->NotifyApplicationPause(paused);
  }
  // Outside the check: with focus lost but no pause, a resume report still gives focus back and
  // sends no pause callback.
  if (!paused) NotifyFocus(true);
}

bool Device::paused() { return State().paused; }

void Device::Use(std::unique_ptr<DeviceBackend> backend) {
  State().backend = backend ? std::move(backend) : std::make_unique<RecordingDevice>();
}

DeviceBackend& Device::Backend() { return *State().backend; }

// The engine hears nothing: pause and focus return to their defaults without callbacks.
void Device::Reset() { State() = DeviceState{}; }

}  // namespace engine
