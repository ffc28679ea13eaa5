/*
 * Polls reachability and raises or lowers the no-internet popup while the remote switch allows it.
 * Start saves the label's text, connects the button and begins the loop. Check alone toggles the
 * popup, for the loop and for the button when the Wi-Fi settings cannot be opened.
 */
#include "ads/internet_monitor.h"

#include <string>

#include "analytics/byte_brew_connection.h"
#include "platform/device/android_bridge.h"
#include "platform/device/device.h"

using namespace engine;

namespace {
// The engine's Android activity class, which keeps the running activity in a static field.
constexpr const char* kPlayerClass = "org.ninerider.engine.PlayerActivity";
}  // namespace

void InternetMonitor::Awake() { DontDestroyOnLoad(gameObject()); }

void InternetMonitor::Start() {
  // Saved before the loop's first Check, which writes it back whenever the popup opens.
  if (TextLabel* text = message.get()) sceneText_ = text->text;
  if (Button* button = TryAgain.get()) {
    button->onClick.AddListener([self = Ref<InternetMonitor>(this)] {
      if (InternetMonitor* monitor = self.get()) monitor->TryAgainPressed();
    });
  }
  StartCoroutine(CheckLoop());
}

void InternetMonitor::TryAgainPressed() {
  if (OpenWifiSettings()) return;
  Check();
  GameObject* popup = noInternetPopup.get();
  // Comes after Check, so the text changes only if the popup is still up.
  if (TextLabel* text = message.get(); text && popup && popup->activeSelf()) text->text = stillOfflineText;
}

Routine InternetMonitor::CheckLoop() {
  for (;;) {
    Check();
    co_await WaitForSeconds{checkInterval};
  }
}

void InternetMonitor::Check() {
  GameObject* popup = noInternetPopup.get();
  if (!popup) return;
  const ByteBrewConnection* gates = ByteBrewConnection::instance.get();
  const bool offline = Device::internetReachability() == NetworkReachability::NotReachable;
  const bool wanted = gates && gates->InternetCheckHandler() && offline;
  // Acting only on a change lets the still-offline text survive later polls. With no switch
  // holder, wanted is false and an open popup closes.
  if (popup->activeSelf() == wanted) return;
  if (TextLabel* text = message.get(); text && wanted) text->text = sceneText_;
  popup->SetActive(wanted);
}

bool InternetMonitor::OpenWifiSettings() {
  try {
    AndroidJavaObject activity = [] {
      AndroidJavaClass player(kPlayerClass);
      return player.GetStatic<AndroidJavaObject>("currentActivity");
    }();
    const std::string action = [] {
      AndroidJavaClass settings("android.provider.Settings");
      return settings.GetStatic<std::string>("ACTION_WIFI_SETTINGS");
    }();
    AndroidJavaObject intent("android.content.Intent", action);
    activity.Call("startActivity", intent);
    return true;
  } catch (...) {
    // No activity or no such screen: the player simply stays in the game.
    return false;
  }
}
