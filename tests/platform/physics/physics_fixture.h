#pragma once
// A fresh engine per test, and small builders for the scenes the physics tests use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace engine::testing {

// Writes every physics callback it receives as "enter:other", "stay:other", "exit:other", "hit:other".
class Probe : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override { log.push_back("enter:" + other.gameObject().name()); }
  void OnTriggerStay(Collider& other) override { log.push_back("stay:" + other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { log.push_back("exit:" + other.gameObject().name()); }
  void OnCollisionEnter(Collision& c) override {
    log.push_back("hit:" + c.gameObject->name());
    last = c;
  }
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += e == entry;
    return n;
  }
  // Index of the first entry equal to it, or -1.
  int First(const std::string& entry) const {
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (log[i] == entry) return static_cast<int>(i);
    }
    return -1;
  }
  std::vector<std::string> log;
  Collision last;
};

class PhysicsTest : public ::testing::Test {
 public:
  Engine engine;

  GameObject& Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false,
                  Transform* parent = nullptr) {
    GameObject& o = GameObject::Create(name, parent);
    o.transform().SetPosition(position);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return o;
  }

  // A 200 m square of flat ground whose top is at y = 0, as a triangle mesh.
  GameObject& MeshGround(float halfSize = 100.0f) {
    GameObject& o = GameObject::Create("ground");
    auto& mesh = o.AddComponent<MeshCollider>();
    mesh.SetMesh({{-halfSize, 0, -halfSize}, {halfSize, 0, -halfSize}, {halfSize, 0, halfSize}, {-halfSize, 0, halfSize}},
                 {0, 2, 1, 0, 3, 2});
    return o;
  }

  Rigidbody& Body(GameObject& o, float mass = 1.0f, bool kinematic = false) {
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    rb.SetKinematic(kinematic);
    return rb;
  }
};

inline void ExpectNear(Vector3 a, Vector3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace engine::testing
