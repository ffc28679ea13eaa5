// What the riders cost a frame apart from physics: computer riders steering along a route of n
// points (a step should cost the few points ahead, not the whole route), n animated figures
// (state, clip time and the IK pass of the behaviours that pin their limbs), and the chase camera
// keeping its sight of the bike past riders standing by the road.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animator/animator.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/vehicle_ai.h"
#include "platform/vehicles/waypoint_container.h"
#include "scenes/race/race_cameras.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kRiders = 10;

// Ten riders on a circle of n route points, 4 m apart, with nothing under them: the steps are
// the drivers' and the controllers' work.
void BM_RidersAlongRoute(benchmark::State& state) {
  engine::Engine engine;
  const int n = static_cast<int>(state.range(0));
  GameObject& route = GameObject::Create("route");
  auto& waypoints = route.AddComponent<engine::WaypointContainer>();
  const float radius = 4.0f * static_cast<float>(n) / (2.0f * engine::mathf::kPi);
  for (int i = 0; i < n; ++i) {
    const float a = 2.0f * engine::mathf::kPi * static_cast<float>(i) / static_cast<float>(n);
    GameObject::Create("point", &route.transform())
        .transform()
        .SetLocalPosition({radius * std::cos(a), 0, radius * std::sin(a)});
  }
  for (int r = 0; r < kRiders; ++r) {
    GameObject& bike = GameObject::Create("bike");
    bike.transform().SetPosition({radius + static_cast<float>(r), 0, 0});
    bike.AddComponent<engine::BoxCollider>();
    auto& body = bike.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    bike.AddComponent<engine::CarController>().canControl = true;
    bike.AddComponent<engine::VehicleAI>().waypointsContainer = &waypoints;
  }
  engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
  state.SetComplexityN(n);
}
BENCHMARK(BM_RidersAlongRoute)->Arg(125)->Arg(500)->Arg(2000)->Complexity()->Unit(benchmark::kMicrosecond);

// A figure's IK pass: pins a limb to a target, as the riders' poses do.
class PinsALimb : public engine::Behaviour {
 public:
  void OnAnimatorIK(int) override {
    if (auto* animator = GetComponent<engine::Animator>()) {
      animator->SetIKPositionWeight(engine::AvatarIKGoal::RightHand, 1);
      animator->SetIKPosition(engine::AvatarIKGoal::RightHand, transform().position());
    }
  }
  void Kicked() { ++kicks; }
  int kicks = 0;
  ENGINE_METHODS(PinsALimb, engine::Behaviour, ENGINE_METHOD(Kicked))
};

class Idle : public engine::Behaviour {
 public:
  void Update() override {}
};

// n figures with a looping clip, a kick state with an event and a few behaviours each; every
// fourth one is kicked each frame.
void BM_AnimatedFigures(benchmark::State& state) {
  engine::Engine engine;
  const int n = static_cast<int>(state.range(0));
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < n; ++i) {
    GameObject& figure = GameObject::Create("figure " + std::to_string(i));
    figure.AddComponent<Idle>();
    auto& animator = figure.AddComponent<engine::Animator>();
    animator.AddState("Ride", {"ride", 1.0f, true, {}});
    animator.AddState("Kick", {"kick", 0.5f, false, {{0.25f, "Kicked"}}}, "Ride");
    animator.AddTransition(std::string(engine::Animator::kAnyState), "kick", "Kick");
    animator.AddParameter("speed", engine::AnimatorParameterType::Float);
    figure.AddComponent<PinsALimb>();
    figure.AddComponent<Idle>();
    animators.push_back(&animator);
  }
  engine.RunFrame();
  long long frame = 0;
  for (auto _ : state) {
    for (int i = static_cast<int>(frame++ % 4); i < n; i += 4) animators[static_cast<std::size_t>(i)]->SetTrigger("kick");
    engine.RunFrame();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_AnimatedFigures)->Arg(50)->Arg(200)->Arg(800)->Complexity()->Unit(benchmark::kMicrosecond);

// The race's chase camera behind a bike riding at 30 m/s past a standing rider every n metres,
// on a ground box: each rider it passes raises the view, which then eases back down. A frame
// should cost a sweep or two once the raise has eased back, not one for every raise tried.
void BM_ChaseCamera(benchmark::State& state) {
  engine::Engine engine;
  const int spacing = static_cast<int>(state.range(0));
  GameObject& ground = GameObject::Create("ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().SetSize({20, 1, 100000});
  for (int z = spacing; z < 60000; z += spacing) {
    GameObject& rider = GameObject::Create("rider");
    rider.transform().SetPosition({0.3f, 1, static_cast<float>(z)});
    rider.AddComponent<engine::BoxCollider>().SetSize({0.5f, 2, 0.5f});
  }
  GameObject& bike = GameObject::Create("bike");
  scenes::BuildFollowCamera(bike);
  float z = 0;
  for (auto _ : state) {
    z = z < 59000 ? z + 0.5f : 0;
    bike.transform().SetPosition({0, 0, z});
    engine.RunFrame();
  }
}
BENCHMARK(BM_ChaseCamera)->Arg(50)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
