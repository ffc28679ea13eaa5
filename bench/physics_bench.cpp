// Cost of one physics step of a race-sized world: a 5 km road as one triangle mesh (a 14 m
// ribbon along a closed, gently hilly loop), 200 trigger gates along it and 10 bikes riding it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/heap_count.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/vehicle_ai.h"
#include "platform/vehicles/waypoint_container.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kLength = 5000.0f;  // metres round the loop
constexpr float kWidth = 14.0f;
constexpr int kSamples = 2500;      // one every 2 m
constexpr int kGates = 200;
constexpr int kBikes = 10;

// The loop: an ellipse of 5 km perimeter (radii 1000 m and 590 m), rising and falling 8 m.
struct Track {
  std::vector<Vector3> centre;
  std::vector<Vector3> tangent;
  Track() {
    const float a = 1000.0f, b = 590.0f;
    for (int i = 0; i < kSamples; ++i) {
      const float t = 2.0f * engine::mathf::kPi * static_cast<float>(i) / kSamples;
      centre.push_back({a * std::cos(t), 8.0f * std::sin(3.0f * t), b * std::sin(t)});
    }
    for (int i = 0; i < kSamples; ++i) tangent.push_back((centre[(i + 1) % kSamples] - centre[i]).normalized());
  }
  // The sample nearest p, searched near the last one found.
  int Nearest(Vector3 p, int from) const {
    int best = from;
    float bestD = 1e30f;
    for (int k = -20; k <= 20; ++k) {
      const int i = (from + k + kSamples) % kSamples;
      const float d = (centre[i] - p).sqrMagnitude();
      if (d < bestD) bestD = d, best = i;
    }
    return best;
  }
};

std::shared_ptr<engine::TriangleMesh> RoadMesh(const Track& track) {
  auto mesh = std::make_shared<engine::TriangleMesh>();
  for (int i = 0; i < kSamples; ++i) {
    const Vector3 side = Vector3::Cross(Vector3::up(), track.tangent[i]).normalized() * (kWidth * 0.5f);
    mesh->vertices.push_back(track.centre[i] - side);
    mesh->vertices.push_back(track.centre[i] + side);
  }
  for (int i = 0; i < kSamples; ++i) {
    const int a = 2 * i, b = 2 * ((i + 1) % kSamples);
    mesh->indices.insert(mesh->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
  }
  return mesh;
}

struct RaceWorld {
  // 50 frames a second: one physics step per frame.
  engine::Engine engine{std::make_unique<engine::VirtualClock>(50.0)};
  Track track;
  std::vector<engine::Rigidbody*> bikes;
  std::vector<int> along;
  std::vector<float> compression = std::vector<float>(2 * kBikes, 0.0f);

  // riders: the bikes are computer riders (CarController and VehicleAI along the gates);
  // otherwise plain bodies that Ride() holds on springs and steers.
  explicit RaceWorld(bool riders = false) {
    GameObject::Create("road").AddComponent<engine::MeshCollider>().SetMesh(RoadMesh(track));
    GameObject& route = GameObject::Create("route");
    auto& waypoints = route.AddComponent<engine::WaypointContainer>();
    for (int g = 0; g < kGates; ++g) {
      const int i = g * kSamples / kGates;
      GameObject& gate = GameObject::Create("gate");
      gate.transform().SetPosition(track.centre[i] + Vector3{0, 2, 0});
      gate.transform().SetRotation(engine::Quaternion::LookRotation(track.tangent[i]));
      auto& box = gate.AddComponent<engine::BoxCollider>();
      box.SetSize({kWidth, 4, 1});
      box.SetTrigger(true);
      waypoints.waypoints.emplace_back(gate.transform());
    }
    for (int k = 0; k < kBikes; ++k) {
      const int i = riders ? k * 40 : k * 7;  // riders spread out, 80 m apart, at one top speed
      GameObject& bike = GameObject::Create("bike");
      bike.transform().SetPosition(track.centre[i] + Vector3{(k % 3 - 1) * 3.0f, 1.2f, 0});
      bike.transform().SetRotation(engine::Quaternion::LookRotation(track.tangent[i]));
      auto& body = bike.AddComponent<engine::BoxCollider>();  // the frame, above the wheels' reach
      body.SetSize({0.4f, 0.6f, 1.9f});
      body.SetCenter({0, riders ? 0.75f : 0.3f, 0});
      auto& rb = bike.AddComponent<engine::Rigidbody>();
      if (riders) {
        auto& car = bike.AddComponent<engine::CarController>();
        car.canControl = true;
        car.maxSpeed = 180.0f;
        bike.AddComponent<engine::VehicleAI>().waypointsContainer = &waypoints;
      } else {
        rb.SetMass(150);
        rb.SetFreezeRotation(true);
      }
      // A kick receiver riding on the bike: a trigger child, as the race scenes have.
      GameObject& receiver = GameObject::Create("receiver", &bike.transform());
      auto& trigger = receiver.AddComponent<engine::BoxCollider>();
      trigger.SetSize({1.2f, 1.2f, 1.2f});
      trigger.SetTrigger(true);
      bikes.push_back(&rb);
      along.push_back(i);
    }
    if (riders) {
      engine.RunFor(20.0);  // up to racing speed
      return;
    }
    for (int step = 0; step < 50; ++step) {  // settle on the springs
      Ride(false);
      engine::PhysicsWorld::Get().Step(engine::Engine::kFixedStep);
    }
  }

  // What a rider's controller does each step: a spring under each wheel holds the bike off the
  // road (found by a ray), and it rides on along the road at 30 m/s.
  void Ride(bool steer = true) {
    for (std::size_t k = 0; k < bikes.size(); ++k) {
      engine::Rigidbody& rb = *bikes[k];
      const Vector3 p = rb.position();
      if (steer) {
        along[k] = track.Nearest(p, along[k]);
        const Vector3 ahead = track.centre[(along[k] + 10) % kSamples] - p;
        Vector3 v = Vector3{ahead.x, 0, ahead.z}.normalized() * 30.0f;
        v.y = rb.velocity().y;
        rb.SetVelocity(v);
      }
      const Vector3 forward = rb.rotation() * Vector3::forward();
      for (int w = 0; w < 2; ++w) {
        const Vector3 wheel = p + forward * (w ? 0.7f : -0.7f);
        engine::RaycastHit hit;
        float& last = compression[2 * k + w];
        if (!engine::Physics::RaycastExcept(rb, wheel, {0, -1, 0}, 1.0f, &hit)) {
          last = 0;
          continue;
        }
        const float now = 1.0f - hit.distance;  // 0.3 m of 1 m holds the bike's weight
        const float rate = (now - last) / engine::Engine::kFixedStep;
        last = now;
        rb.AddForceAtPosition({0, 150 * 9.81f * 0.5f / 0.3f * now + 1200.0f * rate, 0}, wheel);
      }
    }
  }
};

void BM_RaceStep(benchmark::State& state) {
  RaceWorld race;
  auto& world = engine::PhysicsWorld::Get();
  for (auto _ : state) {
    race.Ride();
    world.Step(engine::Engine::kFixedStep);
  }
  state.counters["pairs"] = world.stats().pairs;
  state.counters["bodies"] = world.stats().bodies;
}
BENCHMARK(BM_RaceStep)->Unit(benchmark::kMicrosecond);

// A whole frame of ten computer riders racing: their drivers and riding models, then the step;
// and the heap allocations such a frame makes (none, in a steady race).
void BM_RaceFrameWithRiders(benchmark::State& state) {
  RaceWorld race(true);
  race.engine.RunFrames(30);
  const std::uint64_t before = app::HeapAllocations();
  for (auto _ : state) race.engine.RunFrame();
  state.counters["allocs_per_frame"] = static_cast<double>(app::HeapAllocations() - before) / static_cast<double>(state.iterations());
  float speed = 0;
  for (auto* rb : race.bikes) speed += rb->velocity().magnitude() * 3.6f / kBikes;
  state.counters["kmh"] = speed;
}
BENCHMARK(BM_RaceFrameWithRiders)->Unit(benchmark::kMicrosecond);

// Ten bikes lying on the road after a crash: their frames touch the mesh.
void BM_RaceStepBikesDown(benchmark::State& state) {
  RaceWorld race;
  auto& world = engine::PhysicsWorld::Get();
  for (int step = 0; step < 100; ++step) world.Step(engine::Engine::kFixedStep);
  for (auto _ : state) world.Step(engine::Engine::kFixedStep);
  state.counters["pairs"] = world.stats().pairs;
}
BENCHMARK(BM_RaceStepBikesDown)->Unit(benchmark::kMicrosecond);

// Bringing Bullet up to date before a step, against the number of bodies: n kinematic bodies
// (as a rider's limbs are) beside n static props. Moved: every body's object is moved before
// each step, so each is copied into Bullet; still: nothing moved, so nothing should be.
void SyncWorld(int n, std::vector<engine::Transform*>& moving) {
  for (int i = 0; i < n; ++i) {
    GameObject& prop = GameObject::Create("prop");
    prop.transform().SetPosition({static_cast<float>(i % 50) * 4.0f, 0.5f, static_cast<float>(i / 50) * 4.0f});
    prop.AddComponent<engine::BoxCollider>();
    GameObject& limb = GameObject::Create("limb");
    limb.transform().SetPosition({static_cast<float>(i % 50) * 4.0f, 3.0f, static_cast<float>(i / 50) * 4.0f});
    limb.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.4f, 0.2f});
    limb.AddComponent<engine::Rigidbody>().SetKinematic(true);
    moving.push_back(&limb.transform());
  }
  engine::PhysicsWorld::Get().Step(engine::Engine::kFixedStep);
}

void BM_SyncMovedBodies(benchmark::State& state) {
  engine::Engine engine;
  std::vector<engine::Transform*> limbs;
  SyncWorld(static_cast<int>(state.range(0)), limbs);
  auto& world = engine::PhysicsWorld::Get();
  float sway = 0;
  for (auto _ : state) {
    sway = sway > 1.0f ? 0.0f : sway + 0.01f;
    for (engine::Transform* t : limbs) t->SetPosition(t->position() + Vector3{0, 0, sway > 0.5f ? 0.01f : -0.01f});
    world.Step(engine::Engine::kFixedStep);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SyncMovedBodies)->Arg(100)->Arg(400)->Arg(1600)->Complexity()->Unit(benchmark::kMicrosecond);

void BM_SyncStillBodies(benchmark::State& state) {
  engine::Engine engine;
  std::vector<engine::Transform*> limbs;
  SyncWorld(static_cast<int>(state.range(0)), limbs);
  auto& world = engine::PhysicsWorld::Get();
  for (auto _ : state) world.Step(engine::Engine::kFixedStep);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SyncStillBodies)->Arg(100)->Arg(400)->Arg(1600)->Complexity()->Unit(benchmark::kMicrosecond);

// Walls along both edges of the road, offset metres from its middle, from 1 m below it to 2 m above.
std::shared_ptr<engine::TriangleMesh> WallsMesh(const Track& track, float offset) {
  auto mesh = std::make_shared<engine::TriangleMesh>();
  for (float sideOf : {-1.0f, 1.0f}) {
    const int first = static_cast<int>(mesh->vertices.size());
    for (int i = 0; i < kSamples; ++i) {
      const Vector3 side = Vector3::Cross(Vector3::up(), track.tangent[i]).normalized() * (offset * sideOf);
      mesh->vertices.push_back(track.centre[i] + side - Vector3{0, 1, 0});
      mesh->vertices.push_back(track.centre[i] + side + Vector3{0, 2, 0});
    }
    for (int i = 0; i < kSamples; ++i) {
      const int a = first + 2 * i, b = first + 2 * ((i + 1) % kSamples);
      mesh->indices.insert(mesh->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  return mesh;
}

// A wheel's ray onto the road beside n wall meshes whose boxes hold it (as the track's walls
// and terrain do) but whose triangles are metres away: each should cost a look at its
// footprint, not a walk down its tree.
void BM_RayBesideMeshes(benchmark::State& state) {
  engine::Engine engine;
  const Track track;
  GameObject::Create("road").AddComponent<engine::MeshCollider>().SetMesh(RoadMesh(track));
  for (int k = 0; k < state.range(0); ++k) {
    GameObject::Create("walls").AddComponent<engine::MeshCollider>().SetMesh(WallsMesh(track, 8.0f + 0.5f * static_cast<float>(k)));
  }
  engine::PhysicsWorld::Get().Step(engine::Engine::kFixedStep);
  engine::RaycastHit hit;
  int i = 0;
  for (auto _ : state) {
    i = (i + 7) % kSamples;
    benchmark::DoNotOptimize(engine::Physics::Raycast(track.centre[i] + Vector3{0, 0.6f, 0}, {0, -1, 0}, 1.0f, &hit));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RayBesideMeshes)->Arg(1)->Arg(4)->Arg(16)->Complexity();

// A wheel's ray onto the road among n props beside it and n trigger gates over it, and ten
// riders of ten kinematic bones each passing: each ray should cost what it passes, not what the
// world holds. /1 answers from the index, /0 by the broadphase's walk.
void BM_RayAmongPropsAndTriggers(benchmark::State& state) {
  engine::Engine engine;
  const Track track;
  GameObject::Create("road").AddComponent<engine::MeshCollider>().SetMesh(RoadMesh(track));
  const int n = static_cast<int>(state.range(0));
  for (int k = 0; k < n; ++k) {
    const int i = k * kSamples / n;
    const Vector3 side = Vector3::Cross(Vector3::up(), track.tangent[i]).normalized();
    GameObject& prop = GameObject::Create("prop");
    prop.transform().SetPosition(track.centre[i] + side * (kWidth * 0.5f + 2) + Vector3{0, 1, 0});
    prop.AddComponent<engine::BoxCollider>().SetSize({1, 2, 1});
    GameObject& gate = GameObject::Create("gate");
    gate.transform().SetPosition(track.centre[i] + Vector3{0, 2, 0});
    auto& box = gate.AddComponent<engine::BoxCollider>();
    box.SetSize({kWidth, 4, 1});
    box.SetTrigger(true);
  }
  for (int r = 0; r < 10; ++r) {
    for (int bone = 0; bone < 10; ++bone) {
      GameObject& o = GameObject::Create("bone");
      o.transform().SetPosition(track.centre[r * 7] + Vector3{0.3f * static_cast<float>(bone % 3), 1.0f + 0.2f * static_cast<float>(bone), 0});
      o.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
      o.AddComponent<engine::Rigidbody>().SetKinematic(true);
    }
  }
  auto& world = engine::PhysicsWorld::Get();
  world.Step(engine::Engine::kFixedStep);
  const bool indexed = state.range(1) != 0;
  engine::RaycastHit hit;
  int i = 0;
  for (auto _ : state) {
    i = (i + 1) % 70;
    const Vector3 from = track.centre[i] + Vector3{0.5f, 0.6f, 0};
    benchmark::DoNotOptimize(indexed ? world.Raycast(nullptr, from, {0, -1, 0}, 1.0f, &hit, engine::kDefaultRaycastLayers)
                                     : world.RaycastByWalk(nullptr, from, {0, -1, 0}, 1.0f, &hit, engine::kDefaultRaycastLayers));
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_RayAmongPropsAndTriggers)->ArgsProduct({{25, 100, 400, 1600}, {0, 1}});

// n kick receivers (box triggers riding on kinematic bodies) 0.6 m over the road, never in
// it: a step asks the road about each, and the answer should come without a look at its triangles.
void BM_TriggersOverARoad(benchmark::State& state) {
  engine::Engine engine;
  const Track track;
  GameObject::Create("road").AddComponent<engine::MeshCollider>().SetMesh(RoadMesh(track));
  const int n = static_cast<int>(state.range(0));
  for (int k = 0; k < n; ++k) {
    const int i = k * kSamples / n;
    GameObject& rider = GameObject::Create("rider");
    rider.transform().SetPosition(track.centre[i] + Vector3{0, 1.2f, 0});
    auto& box = rider.AddComponent<engine::BoxCollider>();
    box.SetSize({1.2f, 1.2f, 1.2f});
    box.SetTrigger(true);
    rider.AddComponent<engine::Rigidbody>().SetKinematic(true);
  }
  auto& world = engine::PhysicsWorld::Get();
  world.Step(engine::Engine::kFixedStep);
  for (auto _ : state) world.Step(engine::Engine::kFixedStep);
  state.SetComplexityN(n);
}
BENCHMARK(BM_TriggersOverARoad)->Arg(25)->Arg(100)->Arg(400)->Complexity()->Unit(benchmark::kMicrosecond);

// n riders' kick receivers (box triggers on kinematic bodies) each resting in a gate, every
// rider carrying a dozen behaviours of which one listens for stays: a step delivers n enters
// once, then n stays a step, each to the one behaviour that listens.
struct StayListener final : engine::Behaviour {
  void OnTriggerStay(engine::Collider&) override { ++stays; }
  int stays = 0;
};
struct Bystander final : engine::Behaviour {
  void FixedUpdate() override {}
};

void BM_TriggerStaysDelivered(benchmark::State& state) {
  engine::Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int k = 0; k < n; ++k) {
    const Vector3 at{3.0f * static_cast<float>(k), 0, 0};
    GameObject& gate = GameObject::Create("gate");
    gate.transform().SetPosition(at);
    gate.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    GameObject& rider = GameObject::Create("rider");
    rider.transform().SetPosition(at + Vector3{0, 0.5f, 0});
    auto& box = rider.AddComponent<engine::BoxCollider>();
    box.SetSize({1, 1, 1});
    box.SetTrigger(true);
    rider.AddComponent<engine::Rigidbody>().SetKinematic(true);
    for (int b = 0; b < 11; ++b) rider.AddComponent<Bystander>();
    rider.AddComponent<StayListener>();
  }
  auto& world = engine::PhysicsWorld::Get();
  world.Step(engine::Engine::kFixedStep);
  for (auto _ : state) world.Step(engine::Engine::kFixedStep);
  state.SetComplexityN(n);
}
BENCHMARK(BM_TriggerStaysDelivered)->Arg(25)->Arg(100)->Arg(400)->Complexity()->Unit(benchmark::kMicrosecond);

// What a rider's controller reads and writes of its body, many times a step: each goes through
// the engine's physics service, which must be found at the cost of a comparison.
void BM_BodyReadsAndForces(benchmark::State& state) {
  RaceWorld race;
  engine::Rigidbody& rb = *race.bikes[0];
  for (auto _ : state) {
    benchmark::DoNotOptimize(rb.velocity());
    benchmark::DoNotOptimize(rb.GetPointVelocity(rb.position()));
    rb.AddForce({0, 1, 0});
  }
}
BENCHMARK(BM_BodyReadsAndForces);

}  // namespace

BENCHMARK_MAIN();
