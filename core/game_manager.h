#pragma once
// Flags the race and the menus share, and the drive mode chosen on the mode screen.
#include <memory>

#include "platform/engine/game_object.h"

class GameManager {
 public:
  // The one manager, made on first use with mode 1 and everything else zero; it lives for the
  // rest of the process and scene loads leave it alone.
  static GameManager& Instance();

  // 1 normal, 2 rage. 1 selects the first-series level keys, anything else the second.
  float mode = 1.0f;
  bool pause = false;
  bool game_over = false;
  bool level_completed = false;
  int rings_collected = 0;
  int totalenemyVehicles = 0;
  bool wrongWay = false;
  // A rate-us prompt is open: the end-screen buttons ignore presses.
  bool pressed = false;
  int rateUsCount = 0;
  engine::Ref<engine::GameObject> AdIcons;
  bool SelectBike = false;

  // Drops the instance so the next Instance() makes a fresh one. Tests only.
  static void ResetForTests();

 private:
  GameManager() = default;
  static std::unique_ptr<GameManager>& Slot();
};
