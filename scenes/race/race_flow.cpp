#include "scenes/race/race_flow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/physics/box_collider.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/mesh_builder.h"
#include "platform/render/scene/mesh_filter.h"
#include "platform/render/scene/mesh_renderer.h"
#include "platform/ui/text_label.h"
#include "race/check_direction.h"
#include "race/environment_table.h"
#include "race/collision_script.h"
#include "race/ground_checker.h"
#include "race/handle_position.h"
#include "race/on_finish_point.h"
#include "race/rings_collect.h"
#include "scenes/race/hud_kit.h"
#include "scenes/race/mesh_kit.h"
#include "scenes/race/race_hud.h"
#include "scenes/race/track_geometry.h"
#include "scenes/tracks/track_markers.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Checkpoints span the road and its walls, deep enough to hold a bike at full speed for a step.
const Vector3 kCheckpointSize{2 * kWallOffset + 1, 5, 3};
// The fall zone: this far under the lowest road, this thick, and this much wider than the ground.
constexpr float kFallDepth = 40;
constexpr float kFallThickness = 20;
constexpr float kFallMargin = 3;
// The hoop that marks a ring: radius and tube, metres.
constexpr float kHoopRadius = 3.4f;
constexpr float kHoopTube = 0.35f;
constexpr int kHoopPieces = 20;

tracks::Layout LayoutOf(const play& race) {
  return race::LayoutFor(race.presentEnvoirnment);
}

// The scene's look for the ground: environments past the three named ones dress as the desert.
Enviornments LookOf(const play& race) {
  return race::EnvironmentFor(race.presentEnvoirnment) ? race.presentEnvoirnment : Enviornments::Desert;
}

// The box is raised by half its height so that it stands on the object's origin: a checkpoint 5 m
// high has its centre at 2.5 and reaches from 0 to 5. AddFallZone relies on this when it works out
// its depth.
void TriggerBox(GameObject& object, Vector3 size) {
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetCenter({0, size.y / 2, 0});
  box.SetSize(size);
}

// A ring of short bars standing across the road, built once and shared.
std::shared_ptr<const engine::Mesh> HoopMesh() {
  static const std::shared_ptr<const engine::Mesh> hoop = [] {
    mesh_kit::MeshData data;
    // Each bar lies along the hoop at its place, a little longer than its share so they meet.
    const float length = 2 * engine::mathf::kPi * kHoopRadius / kHoopPieces * 1.1f;
    const std::shared_ptr<engine::Mesh> bar = engine::MeshBuilder::Box({length, kHoopTube, kHoopTube});
    for (int k = 0; k < kHoopPieces; ++k) {
      const float degrees = 360.0f * static_cast<float>(k) / kHoopPieces;
      const float radians = degrees * engine::mathf::kDeg2Rad;
      const Vector3 at{kHoopRadius * std::sin(radians), kHoopRadius * std::cos(radians), 0};
      mesh_kit::Append(data, *bar, engine::Matrix4x4::TRS(at, Quaternion::Euler(0, 0, -degrees), Vector3::one()), 0);
    }
    return data.ToMesh("Hoop");
  }();
  return hoop;
}

// Each call makes a new material; MakeRingChain calls it once and shares the result among the
// rings of its chain.
std::shared_ptr<engine::Material> HoopMaterial() {
  auto material = std::make_shared<engine::Material>();
  material->name = "ring";
  material->color = Color(1.0f, 0.8f, 0.1f);
  material->emission = Color(0.45f, 0.3f, 0.0f);
  return material;
}

// The gate's old pieces are hidden, not destroyed, and this must come before the hoop is made, or
// the hoop would be hidden with them. The hoop's centre is 3.7 m up, which leaves its lowest bar
// about 0.13 m clear of the gate's origin.
void DressAsRing(GameObject& gate, const std::shared_ptr<engine::Material>& material) {
  for (engine::Transform* piece : gate.transform().children()) piece->gameObject().SetActive(false);
  GameObject& hoop = GameObject::Create("Hoop", &gate.transform());
  hoop.transform().SetLocalPosition({0, kHoopRadius + 0.3f, 0});
  hoop.AddComponent<engine::MeshFilter>().mesh = HoopMesh();
  hoop.AddComponent<engine::MeshRenderer>().SetMaterial(material);
}

// The level's objective speaks of rings where it spoke of gates.
void RingsInStory(play& race, int level) {
  // Levels count from 1 and the list from 0; a level without a text is left alone.
  if (level < 1 || level > static_cast<int>(race.storyTexts.size())) return;
  GameObject* story = race.storyTexts[static_cast<std::size_t>(level - 1)].get();
  auto* label = story ? story->GetComponent<engine::TextLabel>() : nullptr;
  if (!label) return;
  // Replaces the first match only, and the leading space keeps words that merely end in "gates"
  // out of it. "Ride 5 gates" becomes "Ride 5 rings".
  if (const std::size_t at = label->text.find(" gates"); at != std::string::npos) label->text.replace(at, 6, " rings");
}

}  // namespace

void AddRaceFlow(play& race, GameObject& hud) {
  if (hud.transform().Find("BikeUI/WrongWay") || hud.transform().Find("WrongWay")) return;  // added already
  AddBikeJudges(race, hud);
  for (int level = 1; level <= static_cast<int>(race.levels_hurdles.size()); ++level) {
    GameObject* object = race.levels_hurdles[static_cast<std::size_t>(level - 1)].get();
    if (!object) continue;
    if (level == kRingLevel) {
      MakeRingChain(*object, true);
      RingsInStory(race, level);
    } else {
      ChainGates(*object);
    }
  }
  const tracks::Layout layout = LayoutOf(race);
  const std::pair<GameObject*, tracks::Group> tracksByGroup[] = {
      {race.track1.get(), tracks::Group::A}, {race.track2.get(), tracks::Group::B}, {race.track3.get(), tracks::Group::C}};
  for (const auto& [track, group] : tracksByGroup) {
    if (!track) continue;
    AddCheckpoints(*track, layout, group);
    AddFallZone(*track, layout, group, LookOf(race));
  }
}

void AddBikeJudges(play& race, GameObject& hud) {
  // With the controls, so it hides when they do and is drawn under the race's screens.
  engine::Transform* controls = hud.transform().Find("BikeUI");
  engine::TextLabel& warning = hud::Label("WrongWay", controls ? *controls : hud.transform(),
                                          {0, 2.2f, controls ? 0 : kHudDepth}, "WRONG WAY", 0.7f, Color(1.0f, 0.2f, 0.15f));
  hud::MoveToHudLayer(warning.gameObject());
  warning.gameObject().SetActive(false);
  for (const engine::Ref<GameObject>& bike : race.bikes) {
    if (!bike) continue;
    bike->AddComponent<CollisionScript>();
    bike->AddComponent<checkDirection>().wrongWayText = warning.gameObject();
  }
  for (const engine::Ref<GameObject>& rider : race.aiBikes) {
    if (rider) rider->AddComponent<CollisionScript>();
  }
}

// Does nothing for a level without "ForFinish". It doesn't look for openers already there, so
// calling it twice on a level would give each gate two.
void ChainGates(GameObject& level) {
  engine::Transform* chain = level.transform().Find("ForFinish");
  if (!chain) return;
  for (engine::Transform* gate : chain->children()) gate->gameObject().AddComponent<OnFinishPoint>();
}

// Turns the level's gates into rings and returns them in chain order, or an empty list when there
// is no "ForFinish". With three gates and lastOpensFinish set, "Ring (1)" and "Ring (2)" are
// tagged "point" and "Ring (3)" "pointEnd"; without it all three are "point".
std::vector<engine::Ref<GameObject>> MakeRingChain(GameObject& level, bool lastOpensFinish) {
  std::vector<engine::Ref<GameObject>> rings;
  engine::Transform* chain = level.transform().Find("ForFinish");
  if (!chain) return rings;
  // A copy: the gates leave the chain as they become rings.
  const std::vector<engine::Transform*> gates = chain->children();
  const std::shared_ptr<engine::Material> material = HoopMaterial();
  for (std::size_t k = 0; k < gates.size(); ++k) {
    GameObject& ring = gates[k]->gameObject();
    // Moves the ring out from under "ForFinish" to the level itself, keeping its place in the
    // world.
    ring.transform().SetParent(&level.transform(), true);
    ring.SetName("Ring (" + std::to_string(k + 1) + ")");
    ring.SetTag(lastOpensFinish && k + 1 == gates.size() ? "pointEnd" : "point");
    // A ring counts in the ring chain only: a chained gate's own opener goes.
    if (auto* opener = ring.GetComponent<OnFinishPoint>()) engine::Destroy(*opener);
    ring.AddComponent<rings_collect>();
    DressAsRing(ring, material);
    // Only the first ring starts active; the others wait their turn.
    ring.SetActive(k == 0);
    rings.emplace_back(ring);
  }
  return rings;
}

// The volumes are named from "Checkpoint1" upwards in the order PositionCheckpoints gives them,
// and each is turned to its checkpoint's yaw so that the wide side spans the road.
void AddCheckpoints(GameObject& track, tracks::Layout layout, tracks::Group group) {
  GameObject& holder = GameObject::Create("Checkpoints", &track.transform());
  int k = 0;
  for (const tracks::Checkpoint& checkpoint : tracks::PositionCheckpoints(tracks::TrackFor(layout, group))) {
    GameObject& volume = GameObject::Create("Checkpoint" + std::to_string(++k), &holder.transform());
    volume.transform().SetPositionAndRotation(checkpoint.pose.position, Quaternion::Euler(0, checkpoint.pose.yaw, 0));
    TriggerBox(volume, kCheckpointSize);
    volume.AddComponent<handlePosition>();
  }
}

void AddFallZone(GameObject& track, tracks::Layout layout, tracks::Group group, Enviornments environment) {
  const TrackGeometry& ground = GeometryFor(layout, group, environment);
  // The terrain centre's height is the starting value, and the final one when the track has no
  // index to sample.
  float lowest = ground.terrainCenter.y;
  if (ground.index) {
    for (const Vector3& sample : ground.index->samples()) lowest = std::min(lowest, sample.y);
  }
  GameObject& zone = GameObject::Create("FallZone", &track.transform());
  // The box stands on this point, so the thickness is taken off as well to leave the full drop
  // above it. With the lowest road at 5 the zone starts at -55 and its top is at -35, 40 m below
  // the road.
  zone.transform().SetPosition({ground.terrainCenter.x, lowest - kFallDepth - kFallThickness, ground.terrainCenter.z});
  TriggerBox(zone, {ground.extent.x * kFallMargin, kFallThickness, ground.extent.y * kFallMargin});
  zone.AddComponent<GroundChecker>();
}

}  // namespace scenes
