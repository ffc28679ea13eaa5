#pragma once
// One level button: locked until the level before it has been won in the current race mode and
// environment (the first level never is). The button (an engine::Button) is on the same object.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class LevelDetails : public engine::Behaviour {
 public:
  // --- set by the scene ---
  std::int32_t levelIndex = 0;                  // 0-based: the button of level n carries n - 1
  engine::Ref<engine::GameObject> lockSprite;   // shown while locked
  engine::Ref<engine::GameObject> selectionImage;

  // Shows the selection frame.
  void SelectedButton();
  // Whether the level is open now: levelIndex 0, or the level-completion key of the level
  // before it (current raceMode and enviornmentSelected) is non-zero.
  bool Unlocked() const;

  // Hides the selection frame and shows the lock state (lock picture, button interactable).
  void OnEnable() override;

  ENGINE_METHODS(LevelDetails, engine::Behaviour, ENGINE_METHOD(SelectedButton))
};
