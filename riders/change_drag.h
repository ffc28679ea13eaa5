#pragma once
// Air drag for the bike while it is airborne, so jumps do not carry it too far.
#include "platform/bikekit/bike_physics.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/physics/rigidbody.h"

class ChangeDrag : public engine::Behaviour {
 public:
  static constexpr float kAirDrag = 0.51f;  // per second

  engine::Ref<engine::BikePhysics> bikeScript;  // on this object, taken when it starts
  engine::Ref<engine::Rigidbody> rg;            // idem

  void Start() override;
  // Linear drag 0 while the bike is grounded, kAirDrag while airborne.
  void Update() override;
};
