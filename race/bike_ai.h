#pragma once
// A computer rider of our own on a bike of the motorbike kit: full throttle, steering straight
// at the route points it approaches, a hard turn when its heading is far off a point's, and
// steering pulses from "Left" and "Right" triggers along the track. It acts on the physics step
// and stands still while the race is paused, lost or won.
#include <cstdint>
#include <vector>

#include "platform/bikekit/bike_physics.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"

class BikeAI : public engine::Behaviour {
 public:
  // Physics steps between two looks at the distance to the point approached (one second).
  static constexpr std::int32_t kRefreshSteps = 50;

  // --- set by the scene ---
  std::vector<engine::Ref<engine::Transform>> pointsAI;  // route points in riding order, each with an "AIPoint" trigger
  engine::Ref<engine::Transform> finalPoint;             // kept for the scene; not used
  engine::Ref<engine::Transform> pointsRL;               // kept for the scene; not used

  // --- state ---
  engine::Ref<engine::BikePhysics> bikeScript;  // own object's, taken when it starts
  engine::Ref<engine::Rigidbody> rg;            // own object's, taken when it starts
  std::int32_t count = 0;                       // steps since the last distance refresh
  std::int32_t ind = 0;                         // entry of pointsAI approached
  float dist = 0;                               // metres to that point, as of the last refresh
  float angle = 0;                              // own yaw minus the point's, degrees
  bool notCount = false;                        // a hard turn is under way: no refreshes

  void Start() override;
  void FixedUpdate() override;
  // "AIPoint": straight on to the next point. "Right" / "Left": full steer that way for 1 s.
  void OnTriggerEnter(engine::Collider& other) override;
  void StopSteer();

  ENGINE_METHODS(BikeAI, engine::Behaviour, ENGINE_METHOD(StopSteer))

 private:
  engine::Transform* PointApproached() const;
};
