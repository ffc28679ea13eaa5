#pragma once
// The device on a desktop: links go to the desktop's opener, vibration to a game controller's
// rumble, reachability from the network interfaces. There is no store application.
#include <functional>
#include <string>
#include <vector>

#include "platform/device/device_backend.h"

struct ifaddrs;

namespace engine {

class DesktopDevice final : public DeviceBackend {
 public:
  // Starts argv[0] (looked up on PATH) with exactly these arguments, no shell, and does not
  // wait for it. Returns whether it started.
  using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
  static bool SpawnDetached(const std::vector<std::string>& argv);

  // spawner: how the opener is started (tests record the argument vector instead).
  explicit DesktopDevice(Spawner spawner = &DesktopDevice::SpawnDetached);
  ~DesktopDevice() override;
  DesktopDevice(const DesktopDevice&) = delete;
  DesktopDevice& operator=(const DesktopDevice&) = delete;

  // http and https links: `xdg-open <url>`, the url one argument. market: links fail with one
  // log line (no store application). Other links are refused.
  bool OpenURL(const std::string& url) override;
  // Rumbles the first game controller that the input layer has open, else one log line.
  void Vibrate() override;
  void Quit() override {}
  // Local area network while an interface other than loopback is up with an address. Asked
  // every frame, so the answer is kept and looked at again only when the kernel reports a
  // change of links or addresses (or, without that report, once a second).
  NetworkReachability Reachability() override;
  // The same rule over a getifaddrs list (which stays the caller's).
  static NetworkReachability ReachabilityOf(const ifaddrs* interfaces);

 private:
  // Whether the interfaces may have changed since the last look.
  bool InterfacesMayHaveChanged();

  Spawner spawner_;
  int changes_ = -1;  // a netlink socket hearing link and address changes, or -1
  bool known_ = false;
  NetworkReachability reachability_ = NetworkReachability::NotReachable;
  double lastLook_ = 0;  // steady seconds, when there is no netlink socket
};

}  // namespace engine
