/*
 * Puts one object named MainMenu into the scene; its single component writes one line to the log
 * when it starts.
 */
#include "scenes/main_menu_placeholder.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace scenes {
namespace {

class MainMenuPlaceholder : public engine::Behaviour {
 public:
  void Start() override { engine::Log("main menu: not built yet; this scene is a placeholder"); }
};

}  // namespace

void BuildMainMenuPlaceholder() { engine::GameObject::Create("MainMenu").AddComponent<MainMenuPlaceholder>(); }

}  // namespace scenes
