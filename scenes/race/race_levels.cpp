/*
 * Builds the levels' gates, cameras and barrels, and the finish, for one track layout. BuildLevels
 * makes a switched-off root object for every level, then places the finish of the one level it is
 * given. Poses come from the track markers and materials from the RaceLook; the small helpers turn
 * them into meshes and trigger volumes. The race flow later looks up each level's "ForFinish"
 * child and puts its scripts on the gates there, so that name and the gates' order matter.
 */
#include "scenes/race/race_levels.h"

#include <string>

#include "platform/bikekit/mini_map_icon.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/scene/mesh_builder.h"
#include "platform/render/scene/mesh_filter.h"
#include "platform/render/scene/mesh_renderer.h"
#include "race/level_table.h"
#include "scenes/race/race_layers.h"
#include "scenes/race/track_geometry.h"
#include "scenes/tracks/track_markers.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Gate volumes span the road and its walls; deep enough for a bike at full speed to be seen in one.
const Vector3 kGateSize{2 * kWallOffset + 1, 5, 3};

// Unit-sized meshes shared by every piece; a piece gets its real size from its transform's scale,
// so the meshes themselves stay unchanged.
struct Shapes {
  std::shared_ptr<const engine::Mesh> box = engine::MeshBuilder::Box({1, 1, 1});
  std::shared_ptr<const engine::Mesh> barrel = engine::MeshBuilder::Cylinder(0.5f, 1, 14);
};
const Shapes& shapes() {
  static const Shapes s;
  return s;
}

GameObject& Piece(const std::string& name, engine::Transform& parent, std::shared_ptr<const engine::Mesh> mesh, Vector3 at,
                  Vector3 scale, std::shared_ptr<engine::Material> material) {
  GameObject& piece = GameObject::Create(name, &parent);
  piece.transform().SetLocalPosition(at);
  piece.transform().SetLocalScale(scale);
  piece.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
  piece.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
  return piece;
}

// Two posts beyond the walls and a banner across the road.
void Arch(engine::Transform& parent, const std::shared_ptr<engine::Material>& banner, const RaceLook& look) {
  const float half = kWallOffset + 0.9f;
  for (float side : {-1.0f, 1.0f}) Piece("Post", parent, shapes().box, {side * half, 2.8f, 0}, {0.4f, 5.6f, 0.4f}, look.gatePost);
  Piece("Banner", parent, shapes().box, {0, 5.2f, 0}, {2 * half, 0.9f, 0.15f}, banner);
}

// The centre is raised by half the height, so the 5-high box spans 0 to 5 above the pose instead
// of sinking half into the road.
void Volume(GameObject& gate) {
  auto& volume = gate.AddComponent<engine::BoxCollider>();
  volume.SetTrigger(true);
  volume.SetCenter({0, kGateSize.y / 2, 0});
  volume.SetSize(kGateSize);
}

// Sets the world pose, whatever the parent. Only yaw is applied, so arches and volumes stand
// upright on a slope too.
void SetPose(GameObject& object, const tracks::Pose& pose) {
  object.transform().SetPositionAndRotation(pose.position, Quaternion::Euler(0, pose.yaw, 0));
}

GameObject& Level(tracks::Layout layout, int level, const RaceLook& look) {
  GameObject& root = GameObject::Create("Level" + std::to_string(level));
  GameObject& chain = GameObject::Create("ForFinish", &root.transform());
  const std::vector<tracks::Pose> gates = tracks::ChainedGates(layout, level);
  for (std::size_t k = 0; k < gates.size(); ++k) {
    GameObject& gate = GameObject::Create("P" + std::to_string(k + 1), &chain.transform());
    SetPose(gate, gates[k]);
    Volume(gate);
    Arch(gate.transform(), look.gateBanner, look);
    // Only the first gate starts active; the later ones stay off until the chain reaches them.
    gate.SetActive(k == 0);
  }
  GameObject& view = GameObject::Create("Camera", &root.transform());
  if (!gates.empty()) {
    const Quaternion facing = Quaternion::Euler(0, gates[0].yaw, 0);
    // The offset turns with the gate: for a gate at the origin with yaw 0 the eye is at (6, 6,
    // -22), behind and to the right, looking at a point 2 above the road. A level without gates
    // leaves the camera unposed.
    const Vector3 eye = gates[0].position + facing * Vector3{6, 6, -22};
    view.transform().SetPositionAndRotation(eye, Quaternion::LookRotation(gates[0].position + Vector3{0, 2, 0} - eye));
  }
  auto& camera = view.AddComponent<engine::Camera>();
  camera.depth = 2;
  camera.farClipPlane = 2500;
  camera.cullingMask = race_layers::kWorldMask;
  view.SetActive(false);

  GameObject& obstacles = GameObject::Create("Obstacles", &root.transform());
  int k = 0;
  for (const Vector3& spot : tracks::ObstacleSpots(layout, level)) {
    // The barrel is 1.2 high, so lifting its centre by 0.6 stands it on the spot. The spot serves
    // as a local position because neither parent is moved from the origin.
    GameObject& barrel = Piece("Barrel" + std::to_string(++k), obstacles.transform(), shapes().barrel, spot + Vector3{0, 0.6f, 0},
                               {1.0f, 1.2f, 1.0f}, look.obstacle);
    barrel.SetTag("gameover");
    barrel.AddComponent<engine::BoxCollider>();
  }
  root.SetActive(false);
  return root;
}

// The line painted across the road and the arch over it; scenery only, the race's gates count.
void FinishLine(const tracks::Pose& pose, const RaceLook& look) {
  GameObject& line = GameObject::Create("FinishLine");
  SetPose(line, pose);
  Piece("Stripe", line.transform(), shapes().box, {0, 0.01f, 0}, {2 * kWallOffset, 0.02f, 1.6f}, look.checker);
  Arch(line.transform(), look.finishBanner, look);
}

}  // namespace

LevelObjects BuildLevels(tracks::Layout layout, int level, const RaceLook& look) {
  LevelObjects out;
  // Kept in level order without gaps, because the race flow reads level n at index n - 1.
  for (int l = 1; l <= race::kLevelCount; ++l) out.hurdles.emplace_back(Level(layout, l, look));

  // Without a finish for this level no line is painted, but both finish volumes are still made, at
  // a default pose, so the returned references are set.
  const tracks::Pose finish = tracks::FinishFor(layout, level).value_or(tracks::Pose{});
  if (tracks::FinishFor(layout, level)) FinishLine(finish, look);

  GameObject& point = GameObject::Create("FinishPoint");
  point.SetTag("Finish");
  SetPose(point, finish);
  Volume(point);
  GameObject& icon = GameObject::Create("Icon", &point.transform());
  // On the map's layer, which kWorldMask leaves out, so the slab 40 above the finish stays out of
  // the level cameras' view.
  icon.SetLayer(race_layers::kMiniMap);
  icon.transform().SetLocalPosition({0, 40, 0});
  icon.transform().SetLocalScale({30, 1, 30});
  icon.AddComponent<engine::MiniMapIcon>();
  icon.AddComponent<engine::MeshFilter>().mesh = shapes().box;
  icon.AddComponent<engine::MeshRenderer>().SetMaterial(look.checker);

  // Same place and size as the finish point; only the tag tells the two volumes apart.
  GameObject& oppo = GameObject::Create("FinishOppo");
  oppo.SetTag("Oppo");
  SetPose(oppo, finish);
  Volume(oppo);

  out.finishPoint = point;
  out.finishOppo = oppo;
  return out;
}

}  // namespace scenes
