#pragma once
// What the device facade asks of the system; the app picks the backend (see Device::Use).
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;
  // url has passed Device::OpenURL's scheme check. Returns whether the system took it.
  virtual bool OpenURL(const std::string& url) = 0;
  virtual void Vibrate() = 0;
  // Called by Device::Quit before the engine is asked to stop.
  virtual void Quit() = 0;
  virtual NetworkReachability Reachability() = 0;
};

}  // namespace engine
