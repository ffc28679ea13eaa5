/*
 * Turns button numbers into a drive mode and an environment, then requests the scenes whose table
 * entry matches both. The Select methods only set fields that StartGameButton reads later, so
 * without a choice the scene's own values apply.
 */
#include "levels/menu_controller.h"

#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"

using namespace engine;

std::string ToString(DriveMode mode) {
  switch (mode) {
    case DriveMode::NORMAL: return "NORMAL";
    case DriveMode::RAGE: return "RAGE";
  }
  return std::to_string(static_cast<int>(mode));
}

std::string ToString(ScenesEnvironment environment) {
  switch (environment) {
    case ScenesEnvironment::DESERT: return "DESERT";
    case ScenesEnvironment::CITY: return "CITY";
    case ScenesEnvironment::SNOW: return "SNOW";
  }
  return std::to_string(static_cast<int>(environment));
}

// The buttons do not follow the enumeration's order: button 0 means CITY, whose value is 1, so the
// number cannot simply be cast.
void MenuController::SelectEnvironment(int x) {
  if (x == 0) envi = ScenesEnvironment::CITY;
  if (x == 1) envi = ScenesEnvironment::SNOW;
  if (x == 2) envi = ScenesEnvironment::DESERT;
}

void MenuController::SelectDriveMode(int x) {
  if (x == 0 || x == 1) driveMode = static_cast<DriveMode>(x);
}

void MenuController::StartGameButton() {
  // Every match, not just the first: the table may hold more than one.
  for (const SceneSpec& entry : scenespecs) {
    if (entry.driveMode != driveMode || entry.envio != envi) continue;
    Log(ToString(entry.driveMode) + " " + ToString(entry.envio));
    SceneManager::LoadScene(entry.sceneIndex);
  }
}
