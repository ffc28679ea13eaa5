#include "scenes/boot_scene.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace scenes {
namespace {

class BootPlaceholder : public engine::Behaviour {
 public:
  void Start() override { engine::Log("boot scene: the menus and services are not built yet"); }
};

}  // namespace

void BuildBoot() {
  auto& boot = engine::GameObject::Create("Boot");
  boot.AddComponent<BootPlaceholder>();
}

}  // namespace scenes
