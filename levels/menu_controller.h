#pragma once
// A one-screen test menu: pick a drive mode and an environment, then start every race scene of
// the scene's table that matches them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/input_field.h"

enum class DriveMode { NORMAL = 0, RAGE = 1 };
// Not the order of Enviornments.
enum class ScenesEnvironment { DESERT = 0, CITY = 1, SNOW = 2 };

// "NORMAL", "RAGE"; "DESERT", "CITY", "SNOW"; the number for a value outside the enumeration.
std::string ToString(DriveMode mode);
std::string ToString(ScenesEnvironment environment);

// One race scene of the test menu: the build index to load for a drive mode and environment.
struct SceneSpec {
  DriveMode driveMode = DriveMode::NORMAL;
  ScenesEnvironment envio = ScenesEnvironment::DESERT;
  std::int32_t sceneIndex = 0;
};

class MenuController : public engine::Behaviour {
 public:
  // --- set by the scene ---
  std::int32_t levelNumber = 0;                       // held for the scene
  engine::Ref<engine::InputField> levelInputField;    // held for the scene
  ScenesEnvironment envi = ScenesEnvironment::DESERT;
  DriveMode driveMode = DriveMode::NORMAL;
  std::vector<SceneSpec> scenespecs;

  // Buttons 0, 1, 2 pick CITY, SNOW, DESERT; other numbers change nothing.
  void SelectEnvironment(int x);
  // 0 NORMAL, 1 RAGE; other numbers change nothing.
  void SelectDriveMode(int x);
  // For every entry of scenespecs matching driveMode and envi, in order: logs "<mode> <environment>"
  // and asks for its scene by build index (a later request replaces an earlier one in the frame).
  void StartGameButton();

  ENGINE_METHODS(MenuController, engine::Behaviour, ENGINE_METHOD(SelectEnvironment), ENGINE_METHOD(SelectDriveMode),
                 ENGINE_METHOD(StartGameButton))
};
