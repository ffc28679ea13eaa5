#pragma once
// One of the four touch buttons of the race ("Gas", "Brake", "Left" or "Right", by its object's
// name): a finger on it ramps its input up, a finger off ramps it down, and every frame the ramp
// is written to the bikes it drives. Needs a hit box on its object (an Image or a PointerTarget).
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/pointer_handler.h"

class Controller_bike_zee : public engine::Behaviour, public engine::IPointerHandler {
 public:
  // --- set by the scene ---
  std::vector<engine::Ref<engine::GameObject>> PLAYER;  // bikes driven; each carries a BikePhysics
  float sensitivity = 5;                                // ramp per second

  // --- state ---
  float input = 0;  // the ramp, 0 to 1
  bool pressing = false;
  bool steer_bool = false;  // this steering button is past its threshold
  bool valL = false;        // the "Left" ramp is below 0.1
  bool valR = false;        // the "Right" ramp is below 0.1

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
  void OnEnable() override;
  // The ramp drops to 0 and the finger is forgotten (the controls layer was hidden).
  void OnDisable() override;
  void Update() override;

  // The enabled button on an active object of that name, or null; valid for the current frame.
  // Buttons are looked up among themselves, so a trigger or prop of the same name never answers.
  static Controller_bike_zee* Named(std::string_view name);

 private:
  static inline std::vector<engine::Ref<Controller_bike_zee>> live_;  // enabled on active objects
};
