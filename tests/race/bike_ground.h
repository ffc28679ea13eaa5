#pragma once
// Flat ground and bikes of the motorbike kit on it, for tests of what drives or shows a bike.
#include "platform/bikekit/bike_physics.h"
#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace race_test {

// Flat ground 4 km across, its top at y = 0. Call inside a build.
inline engine::GameObject& FlatGround() {
  engine::GameObject& ground = engine::GameObject::Create("ground");
  ground.transform().SetPosition({0, -1, 0});
  ground.AddComponent<engine::BoxCollider>().SetSize({4000, 2, 4000});
  return ground;
}

// A bike standing on the ground at position facing yaw: its frame's collider, its Rigidbody and
// its BikePhysics. Call inside a build.
inline engine::BikePhysics& BikeOnGround(const char* name, engine::Vector3 position = {}, float yaw = 0) {
  engine::GameObject& bike = engine::GameObject::Create(name);
  bike.transform().SetPosition(position + engine::Vector3{0, 0.1f, 0});
  bike.transform().SetEulerAngles({0, yaw, 0});
  auto& frame = bike.AddComponent<engine::BoxCollider>();
  frame.SetCenter({0, 0.75f, 0});
  frame.SetSize({0.4f, 0.5f, 1.6f});
  bike.AddComponent<engine::Rigidbody>();
  return bike.AddComponent<engine::BikePhysics>();
}

}  // namespace race_test
