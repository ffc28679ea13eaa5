#pragma once
// The bike's engine note: the pitch of the AudioSource on this object follows the revolutions
// of the bike it belongs to, from idle (minPitch) to the rev limiter (maxPitch).
#include "platform/bikekit/bike_physics.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class EngineSound : public engine::Behaviour {
 public:
  // --- set by the scene ---
  engine::Ref<engine::BikePhysics> bike;  // unset: the nearest one on this object or its parents, when it starts
  float minPitch = 0.6f;                  // playback speed at idle
  float maxPitch = 1.8f;                  // playback speed at the rev limiter

  void Start() override;
  void Update() override;
};
