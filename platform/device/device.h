#pragma once
// The device as the game sees it: addresses opened in the system, quitting, vibration, screen
// settings, network reachability and the app's pause. Process-wide, main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "platform/device/device_backend.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// "http", "https" or "market" when url is a link of those schemes (any letter case) with no
// control characters; empty otherwise.
std::string_view OpenableScheme(std::string_view url);

class Device {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleepSetting = -2;

  // Hands url to the system: the browser, or the store application for market: links. Only
  // http:, https: and market: links are taken; others are logged and refused. Returns whether
  // the system took it: a market: link fails on desktop, so callers can offer the web page.
  static bool OpenURL(const std::string& url);
  // Tells the backend, then asks the running engine to stop after this frame.
  static void Quit();
  static void Vibrate();

  // NotReachable while offline is set (the app's --offline), reachable over a local network while
  // online is set (the app's --online, for runs that must not depend on the machine's network),
  // else what the backend sees. Offline wins over online.
  static NetworkReachability internetReachability();
  static void SetOffline(bool offline);
  static bool offline();
  static void SetOnline(bool online);

  // Plain values that the window layer may follow; landscape-left and system sleep at start.
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation orientation);
  // Seconds of idle before the screen sleeps, or kNeverSleep / kSystemSleepSetting.
  static int sleepTimeout();
  static void SetSleepTimeout(int seconds);

  // The window layer's report that the app was minimised (paused) or came back. Pausing takes
  // the focus first; resuming gives it back after. Repeated reports of the same state are
  // ignored. Behaviours hear OnApplicationFocus and OnApplicationPause.
  static void NotifyPause(bool paused);
  // Focus lost or regained without a pause (another window came in front).
  static void NotifyFocus(bool focused);
  static bool paused();

  // Replaces the backend (null: a new RecordingDevice, the default, so nothing leaves the
  // process until the app installs a DesktopDevice).
  static void Use(std::unique_ptr<DeviceBackend> backend);
  // The current backend; the reference lives until the next Use.
  static DeviceBackend& Backend();
  // Every value back to its start-up state, with a new RecordingDevice. For tests.
  static void Reset();
};

}  // namespace engine
