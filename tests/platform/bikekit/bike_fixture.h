#pragma once
// A fresh engine with flat ground, and bikes to put on it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/bikekit/bike_physics.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"

namespace engine::testing {

enum class Ground { Box, Mesh };

class BikeTest : public ::testing::Test {
 public:
  Engine engine;

  // Flat ground 4 km across, its top at y = 0.
  void MakeGround(Ground kind) {
    GameObject& ground = GameObject::Create("ground");
    if (kind == Ground::Box) {
      ground.transform().SetPosition({0, -1, 0});
      ground.AddComponent<BoxCollider>().SetSize({4000, 2, 4000});
    } else {
      const float h = 2000;
      ground.AddComponent<MeshCollider>().SetMesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, 2, 1, 0, 3, 2});
    }
  }

  // A bike's object: its frame's collider, a Rigidbody; the caller adds its controller.
  static GameObject& BikeBody(const char* name, Vector3 position, float yaw) {
    GameObject& bike = GameObject::Create(name);
    bike.transform().SetPosition(position);
    bike.transform().SetEulerAngles({0, yaw, 0});
    auto& frame = bike.AddComponent<BoxCollider>();
    frame.SetCenter({0, 0.75f, 0});
    frame.SetSize({0.4f, 0.5f, 1.6f});
    return bike;
  }

  BikePhysics& Bike(Vector3 position = {0, 0.1f, 0}, float yaw = 0) {
    return BikeBody("bike", position, yaw).AddComponent<BikePhysics>();
  }

  // Runs whole frames until t seconds pass, calling each(frame) after every frame.
  template <class F>
  void Ride(double seconds, F&& each) {
    const double until = engine.time() + seconds - 1e-9;
    while (engine.time() < until) {
      engine.RunFrame();
      each();
    }
  }
};

}  // namespace engine::testing
