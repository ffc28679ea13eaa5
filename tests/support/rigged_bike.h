#pragma once
// A bike rigged with its rider as the race scenes rig them, floating (no gravity on the bike or,
// when floating is asked, on the ragdoll), for tests of kicks and falls in a test's own engine.
#include <string>

#include "core/game_settings.h"
#include "platform/bikekit/bike_physics.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/vehicle_ai.h"
#include "scenes/race/bike_models.h"
#include "scenes/race/race_look.h"
#include "scenes/race/rider_rig.h"

namespace testsupport {

struct RiggedBike {
  engine::Ref<engine::GameObject> bike;
  scenes::RiderRig rig;
};

// The player's bike ("Player", BikePhysics) or a computer rider's ("enemy", CarController and
// VehicleAI), at a world position, with the race's frame box, body and rider figure.
inline RiggedBike MakeRiggedBike(const std::string& name, bool player, engine::Vector3 at, bool rage = true,
                                   bool floatingRagdoll = true) {
  static const scenes::RaceLook look = scenes::LookFor(Enviornments::Desert);
  engine::GameObject& bike = engine::GameObject::Create(name);
  bike.transform().SetPosition(at);
  bike.SetTag(player ? "Player" : "enemy");
  bike.AddComponent<engine::Rigidbody>().SetUseGravity(false);
  auto& frame = bike.AddComponent<engine::BoxCollider>();
  frame.SetCenter({0, 0.78f, 0});
  frame.SetSize({0.45f, 0.55f, 1.7f});
  if (player) {
    bike.AddComponent<engine::BikePhysics>();
  } else {
    bike.AddComponent<engine::CarController>();
    bike.AddComponent<engine::VehicleAI>();
  }
  engine::GameObject& seat = scenes::BuildBikeBody(bike, 0, engine::Color::red(), look);
  if (auto* physics = bike.GetComponent<engine::BikePhysics>()) physics->settings.seat = seat.transform();
  scenes::BuildRiderFigure(seat, engine::Color::white(), engine::Color::red(), look);
  RiggedBike out{bike, scenes::RigRider(bike, player, rage)};
  // A floating ragdoll stays in view when it falls.
  if (floatingRagdoll && out.rig.rider) {
    for (engine::Rigidbody* part : out.rig.rider->GetComponentsInChildren<engine::Rigidbody>(true)) {
      part->SetUseGravity(false);
    }
  }
  return out;
}

}  // namespace testsupport
