#pragma once
// The eight-tile level map: tiles "L1".."L8" fly into two rows of four, the locks "l1".."l8" of
// the unlocked levels (up to the saved "Level") are hidden, and a tap on an open tile loads
// "playscreen" at once. Holding the back key loads "menu".
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class LevelsScript : public engine::Behaviour {
 public:
  // The screen has this many tiles; a saved "Level" beyond them opens all of them.
  static constexpr int kTiles = 8;

  // --- set by the scene ---
  float delay = 0.5f;                          // held for the scene
  engine::Ref<engine::GameObject> loadingMenu;  // the loading panel
  bool btnPress = false;                       // cleared on start, never set

  // Set to 1 on start; nothing reads them. Defined beside their reset (core/statics.h).
  static std::int32_t Level;
  static std::int32_t levelConditions;

  // Level tile num (1-based): ignored while btnPress is set or above the saved "Level";
  // otherwise saves it as "levelConditions", shows the loading panel and loads "playscreen".
  void btnLevel(int num);
  // End-of-tween calls of the tiles' first moves: each settles its tile along y over 0.5 s.
  void position1();
  void position2();
  void position3();
  void position4();
  void position5();
  void position6();
  void position7();
  void position8();

  // Starts the tiles' entrance, repairs "Level" (0 becomes 1) and hides the open levels' locks.
  void Start() override;
  // Loads "menu" while the back key is held.
  void Update() override;

  ENGINE_METHODS(LevelsScript, engine::Behaviour, ENGINE_METHOD(btnLevel), ENGINE_METHOD(position1),
                 ENGINE_METHOD(position2), ENGINE_METHOD(position3), ENGINE_METHOD(position4),
                 ENGINE_METHOD(position5), ENGINE_METHOD(position6), ENGINE_METHOD(position7),
                 ENGINE_METHOD(position8))

 private:
  // Tile n's second move (n 1 to 8).
  void Settle(int n);
};
