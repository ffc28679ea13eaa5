#include "app/backends.h"

#include "platform/audio/audio_system.h"
#include "platform/device/desktop_device.h"
#include "platform/device/device.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"

namespace app {
namespace {

// A headless run is a test or a server: it says what it would open and opens nothing.
bool LogInsteadOfOpening(const std::vector<std::string>& argv) {
  std::string line = "headless: not opening";
  for (std::size_t i = 1; i < argv.size(); ++i) line += " " + argv[i];
  engine::Log(line);
  return true;
}

}  // namespace

void InstallBackends(engine::Engine& engine, const Options& options) {
  engine.Service<engine::InputSystem>();
  if (options.headless) {
    engine::Device::Use(std::make_unique<engine::DesktopDevice>(LogInsteadOfOpening));
  } else {
    engine::Device::Use(std::make_unique<engine::DesktopDevice>());
    engine.Service<engine::AudioSystem>().OpenDevice(engine::AudioBackend::Sdl);
  }
  engine::Device::SetOffline(options.offline);
}

}  // namespace app
