#pragma once
// A QA aid: while the engine writes a trace, every `interval` seconds of game time it adds one
// line per computer rider, {"ev":"rider","name":…,"x":…,"y":…,"z":…,"speed":…,"peak":…,
// "maxSpeed":…,"control":…} (metres; km/h, peak being the highest speed of any physics step
// since the rider's previous line), so that a test can follow the pack from outside the
// process. Does nothing without a trace.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace scenes {

class RiderTrace final : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> riders;  // set by the scene
  float interval = 0.5f;                                // seconds of game time

  void FixedUpdate() override;
  void Update() override;

 private:
  std::vector<float> peaks_;  // per rider, km/h
  float due_ = 0;
};

}  // namespace scenes
