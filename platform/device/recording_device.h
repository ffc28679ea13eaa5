#pragma once
// A device that only writes down what it was asked, for tests and headless runs. Like the
// desktop, it has no store application: market: links fail unless told otherwise.
#include <string>
#include <vector>

#include "platform/device/device_backend.h"

namespace engine {

class RecordingDevice final : public DeviceBackend {
 public:
  // Records url (every one that reaches the backend, taken or not); false for market: links
  // without a store application.
  bool OpenURL(const std::string& url) override;
  void Vibrate() override { ++vibrations_; }
  void Quit() override { ++quits_; }
  NetworkReachability Reachability() override { return reachability_; }

  void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }
  // With a store application, market: links are taken (as on a phone).
  void SetStoreApp(bool present) { storeApp_ = present; }

  // Valid until the backend is replaced.
  const std::vector<std::string>& openedURLs() const { return urls_; }
  int vibrations() const { return vibrations_; }
  int quits() const { return quits_; }

 private:
  std::vector<std::string> urls_;
  int vibrations_ = 0;
  int quits_ = 0;
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool storeApp_ = false;
};

// Installs a new RecordingDevice as Device's backend and returns it (valid until the next Use).
RecordingDevice& UseRecordingDevice();

}  // namespace engine
