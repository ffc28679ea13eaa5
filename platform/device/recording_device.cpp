/*
 * Keeps every URL before judging it, and hands a fresh recorder to Device while returning a
 * reference to that same object.
 */
#include "platform/device/recording_device.h"

#include <memory>

#include "platform/device/device.h"

namespace engine {

bool RecordingDevice::OpenURL(const std::string& url) {
  urls_.push_back(url);
  return storeApp_ || OpenableScheme(url) != "market";
}

RecordingDevice& UseRecordingDevice() {
  auto owned = std::make_unique<RecordingDevice>();
  // Taken before the move, which leaves owned null.
  RecordingDevice& device = *owned;
  Device::Use(std::move(owned));
  return device;
}

}  // namespace engine
