/*
 * Leaves a screen: the click first, then the scene load.
 */
#include "scenes/menus/scene_exit.h"

#include "core/bg_sound_controller.h"
#include "platform/engine/scene_manager.h"

void SceneExit::Leave() {
  PlayClickIfSoundOn();
  engine::SceneManager::LoadScene(sceneName);
}
