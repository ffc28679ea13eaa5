#pragma once
// The pause screen's buttons: they slide into place one after another each time the screen is
// shown (game time runs while they do), and go back off-screen when it is hidden.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

class UIButtons : public engine::Behaviour {
 public:
  // In order: button 0 comes in from the right, button 1 from the left, the rest from below.
  std::vector<engine::Ref<engine::GameObject>> bt;
  // Delay of the next button's slide, seconds; restarts at 0.25 on each showing.
  float delay = 0.25f;
  // Loop counters (showing, hiding).
  std::int32_t i = 0;
  std::int32_t j = 0;

  // Sets the time scale to 1 and slides the buttons in, 0.2 s each, 0.25 s + 0.08 s × index from now.
  void OnEnable() override;
  // Puts the buttons back at once: button 0 at local x 6, button 1 at x -6, the rest at y -4.
  void OnDisable() override;
  // Tween completion of button 1: the time scale goes back to 0 while the game is paused.
  void Stop();

  ENGINE_METHODS(UIButtons, engine::Behaviour, ENGINE_METHOD(Stop))
};
