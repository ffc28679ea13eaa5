#include "scenes/race/qa_bike_ai.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/bikekit/bike_camera.h"
#include "platform/bikekit/bike_physics.h"
#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/scene/light.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/mesh_builder.h"
#include "platform/render/scene/mesh_filter.h"
#include "platform/render/scene/mesh_renderer.h"
#include "platform/render/scene/render_settings.h"
#include "race/bike_ai.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace mathf = engine::mathf;

// The loop: a straight along x at z = +kRadius ridden east, a half circle about (kHalfStraight, 0),
// the straight at z = -kRadius ridden west, and a half circle about (-kHalfStraight, 0). The riders
// turn right all the way round.
constexpr float kHalfStraight = 100;
constexpr float kRadius = 150;
constexpr float kStraight = 2 * kHalfStraight;
constexpr float kBend = mathf::kPi * kRadius;
constexpr float kLoop = 2 * (kStraight + kBend);
// A full-steer pulse turns a bike at 120 km/h some 18 degrees: a "Right" trigger every 50 m of
// bend (more than a second apart, so that no pulse is cut short by the one before) about keeps it
// on the circle, and the strips along the lane's edges make up the rest.
constexpr float kPulseEvery = 50;
constexpr float kLaneHalfWidth = 18;            // from the line to the middle of each edge strip
constexpr float kStripWidth = 4;
constexpr float kWallOffset = 28;               // low walls keep a rider that drifts too far on the loop
constexpr float kPieceEvery = 20;               // strips and walls come in pieces this long
constexpr float kTriggerDepth = 4;              // along the road
constexpr float kPointWidth = 2 * kWallOffset;  // route points span the whole road
constexpr int kRiders = 3;

const Color kPointColor{0.9f, 0.9f, 0.9f};
const Color kRightColor{0.2f, 0.4f, 0.9f};
const Color kLeftColor{0.95f, 0.8f, 0.1f};
const Color kWallColor{0.6f, 0.6f, 0.62f};

struct Pose {
  Vector3 position;
  float yaw;  // the direction of travel
};

// The line at distance metres round the loop from the start of the north straight.
Pose At(float distance) {
  float s = std::fmod(distance, kLoop);
  if (s < 0) s += kLoop;
  if (s < kStraight) return {{-kHalfStraight + s, 0, kRadius}, 90};
  s -= kStraight;
  if (s < kBend) {
    const float around = s / kRadius;  // radians, clockwise from the bend's north end
    return {{kHalfStraight + kRadius * std::sin(around), 0, kRadius * std::cos(around)}, 90 + around * mathf::kRad2Deg};
  }
  s -= kBend;
  if (s < kStraight) return {{kHalfStraight - s, 0, -kRadius}, 270};
  const float around = (s - kStraight) / kRadius;
  return {{-kHalfStraight - kRadius * std::sin(around), 0, -kRadius * std::cos(around)},
          270 + around * mathf::kRad2Deg};
}

// metres to the right of the line at pose.
Vector3 Beside(const Pose& pose, float right) {
  const float yaw = pose.yaw * mathf::kDeg2Rad;
  return pose.position + Vector3{std::cos(yaw), 0, -std::sin(yaw)} * right;
}

GameObject& Block(const std::string& name, Vector3 at, float yaw, Vector3 size, Color color) {
  GameObject& block = GameObject::Create(name);
  block.transform().SetPosition(at);
  block.transform().SetEulerAngles({0, yaw, 0});
  block.AddComponent<engine::MeshFilter>().mesh = engine::MeshBuilder::Box(size);
  auto material = std::make_shared<engine::Material>();
  material->color = color;
  block.AddComponent<engine::MeshRenderer>().SetMaterial(material);
  return block;
}

// A trigger at at facing yaw, size across by along the road, tagged tag; a flat marker shows it.
GameObject& Trigger(const std::string& name, const char* tag, Vector3 at, float yaw, Vector2 size, Color color) {
  GameObject& trigger = Block(name, at, yaw, {size.x, 0.05f, size.y}, color);
  trigger.SetTag(tag);
  auto& box = trigger.AddComponent<engine::BoxCollider>();
  box.SetSize({size.x, 6, size.y});
  box.SetCenter({0, 3, 0});
  box.SetTrigger(true);
  return trigger;
}

// Four points on each straight, facing the travel.
std::vector<engine::Ref<engine::Transform>> RoutePoints() {
  std::vector<engine::Ref<engine::Transform>> points;
  for (float straightStart : {0.0f, kStraight + kBend}) {
    for (float along : {25.0f, 75.0f, 125.0f, 175.0f}) {
      const Pose pose = At(straightStart + along);
      points.emplace_back(Trigger("AIPoint" + std::to_string(points.size()), "AIPoint", pose.position, pose.yaw,
                                  {kPointWidth, kTriggerDepth}, kPointColor)
                              .transform());
    }
  }
  return points;
}

void BendPulses() {
  int n = 0;
  for (float bendStart : {kStraight, 2 * kStraight + kBend}) {
    for (float along = 0; along < kBend - kPulseEvery / 2; along += kPulseEvery) {
      const Pose pose = At(bendStart + along);
      Trigger("Bend" + std::to_string(n++), "Right", pose.position, pose.yaw, {2 * kLaneHalfWidth, kTriggerDepth},
              kRightColor);
    }
  }
}

// The length of a piece of strip or wall that far beside the line: long enough to leave no gap
// on the outside of a bend.
float PieceLength(float beside) { return kPieceEvery * (kRadius + beside) / kRadius + 1; }

// The lane's edges all round, in pieces: a strip each side (the one on a rider's right steers it
// left, the one on its left steers it right) and a low wall beyond it.
void Edges() {
  const Vector3 wallSize{1, 1.2f, PieceLength(kWallOffset)};
  int n = 0;
  for (float along = 0; along < kLoop; along += kPieceEvery, ++n) {
    const Pose pose = At(along + kPieceEvery / 2);
    for (float side : {1.0f, -1.0f}) {
      const std::string piece = std::to_string(n) + (side > 0 ? "R" : "L");
      Trigger("Edge" + piece, side > 0 ? "Left" : "Right", Beside(pose, side * kLaneHalfWidth), pose.yaw,
              {kStripWidth, PieceLength(kLaneHalfWidth + kStripWidth / 2)}, side > 0 ? kLeftColor : kRightColor);
      GameObject& wall = Block("Wall" + piece, Beside(pose, side * kWallOffset) + Vector3{0, wallSize.y / 2, 0},
                               pose.yaw, wallSize, kWallColor);
      wall.AddComponent<engine::BoxCollider>().SetSize(wallSize);
    }
  }
}

GameObject& Rider(int index, const std::vector<engine::Ref<engine::Transform>>& route) {
  // Side by side and a little staggered, at the start of the north straight.
  const Pose start = At(10 - 3.0f * static_cast<float>(index));
  const Color colors[] = {{0.85f, 0.1f, 0.1f}, {0.1f, 0.6f, 0.2f}, {0.95f, 0.6f, 0.05f}};
  GameObject& bike = GameObject::Create("Rider" + std::to_string(index));
  bike.transform().SetPosition(Beside(start, static_cast<float>(index - 1) * 4.0f) + Vector3{0, 0.1f, 0});
  bike.transform().SetEulerAngles({0, start.yaw, 0});
  const Vector3 frameSize{0.4f, 0.5f, 1.6f}, frameCentre{0, 0.75f, 0};
  auto& frame = bike.AddComponent<engine::BoxCollider>();
  frame.SetCenter(frameCentre);
  frame.SetSize(frameSize);
  GameObject& body = Block("Body", {}, 0, frameSize, colors[index % 3]);
  body.transform().SetParent(&bike.transform(), false);
  body.transform().SetLocalPosition(frameCentre);
  // Two gears hold the riders to about 120 km/h, where a steering pulse still turns them briskly.
  bike.AddComponent<engine::BikePhysics>().settings.gearRatios = {2.3f, 1.89f};
  bike.AddComponent<BikeAI>().pointsAI = route;
  return bike;
}

}  // namespace

void BuildQaBikeAi() {
  auto& look = GameObject::Create("Look").AddComponent<engine::RenderSettings>();
  look.skyTop = {0.2f, 0.4f, 0.8f};
  look.skyHorizon = {0.8f, 0.85f, 0.9f};
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<engine::Light>().intensity = 0.9f;

  const Vector3 groundSize{2 * (kHalfStraight + kRadius) + 600, 2, 2 * kRadius + 600};
  Block("Ground", {0, -1, 0}, 0, groundSize, {0.55f, 0.5f, 0.42f}).AddComponent<engine::BoxCollider>().SetSize(groundSize);

  const auto route = RoutePoints();
  BendPulses();
  Edges();
  GameObject* first = nullptr;
  for (int i = 0; i < kRiders; ++i) {
    GameObject& rider = Rider(i, route);
    if (!first) first = &rider;
  }

  GameObject& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<engine::Camera>().farClipPlane = 2000;
  auto& follow = eye.AddComponent<engine::BikeCamera>();
  follow.target = first->transform();
  follow.distance = 8;
  follow.height = 3;
}

}  // namespace scenes
