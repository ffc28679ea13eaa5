#include "scenes/race/race_track.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/camera.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/mesh_builder.h"
#include "platform/render/scene/mesh_filter.h"
#include "platform/render/scene/mesh_renderer.h"
#include "platform/ui/viewport_on_hud.h"
#include "scenes/race/race_layers.h"
#include "scenes/race/track_geometry.h"
#include "scenes/race/track_props.h"
#include "scenes/tracks/track_markers.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Route points span the road, walls included, and are deep enough that a rider at full speed
// is inside one for several physics steps.
const Vector3 kRoutePointSize{2 * kWallOffset, 4.0f, 3.0f};

// Metres across the pieces the track's long meshes are drawn in: culling drops the pieces out
// of view (the far side of the track, what lies behind), and the near ones draw first.
constexpr float kPiece = 120.0f;

GameObject& Shown(const std::string& name, engine::Transform& parent, std::shared_ptr<const engine::Mesh> mesh,
                  std::vector<std::shared_ptr<engine::Material>> materials) {
  GameObject& object = GameObject::Create(name, &parent);
  object.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
  object.AddComponent<engine::MeshRenderer>().materials = std::move(materials);
  return object;
}

using Pieces = std::vector<std::shared_ptr<const engine::Mesh>>;
using Squares = std::set<std::pair<long, long>>;

Squares SquaresOf(const engine::TriangleMesh& shape) {
  Squares squares;
  const std::vector<engine::Vector3>& v = shape.vertices;
  for (std::size_t t = 0; t + 2 < shape.indices.size(); t += 3) {
    const auto at = [&](std::size_t k) { return v.at(static_cast<std::size_t>(shape.indices[t + k])); };
    squares.insert(engine::MeshBuilder::ChunkSquare(at(0), at(1), at(2), kPiece));
  }
  return squares;
}

Squares SquaresOf(const PropSet& props) {
  Squares squares;
  ForEachTriangle(props, [&](Vector3 a, Vector3 b, Vector3 c) { squares.insert(engine::MeshBuilder::ChunkSquare(a, b, c, kPiece)); });
  return squares;
}

// The pieces of a mesh that may never be drawn, one per square its triangles fall in. The squares
// come from what the scene keeps anyway (the collision copy, the props' placing), and the pieces
// are cut at the first draw of one: a run that draws nothing never makes the drawn mesh. Cut once:
// the meshes live as long as the program.
template <typename Source>
const Pieces& PiecesWhenDrawn(const std::shared_ptr<const engine::Mesh>& mesh, const Source& source) {
  static std::map<const engine::Mesh*, Pieces> cut;
  auto [it, made] = cut.try_emplace(mesh.get());
  if (!made) return it->second;
  auto cutPieces = std::make_shared<std::vector<std::shared_ptr<engine::Mesh>>>();
  const std::size_t count = SquaresOf(source).size();
  for (std::size_t i = 0; i < count; ++i) {
    it->second.push_back(engine::Mesh::Deferred(mesh->name, [mesh, cutPieces, i, count]() -> std::shared_ptr<engine::Mesh> {
      if (cutPieces->empty()) *cutPieces = engine::MeshBuilder::Chunks(*mesh, kPiece);
      // A mesh Chunks cannot cut comes back whole: the first piece draws it.
      if (cutPieces->size() != count) return i == 0 ? std::make_shared<engine::Mesh>(*mesh) : std::make_shared<engine::Mesh>();
      return std::exchange((*cutPieces)[i], nullptr);
    }));
  }
  return it->second;
}

// An object drawing the pieces, one child each.
GameObject& ShownInPieces(const std::string& name, engine::Transform& parent, const Pieces& pieces,
                          const std::vector<std::shared_ptr<engine::Material>>& materials) {
  GameObject& object = GameObject::Create(name, &parent);
  for (const std::shared_ptr<const engine::Mesh>& piece : pieces) Shown(name + " piece", object.transform(), piece, materials);
  return object;
}

GameObject& Solid(const std::string& name, engine::Transform& parent, std::shared_ptr<const engine::Mesh> mesh,
                  std::shared_ptr<engine::Material> material, std::shared_ptr<const engine::TriangleMesh> collider) {
  GameObject& object = ShownInPieces(name, parent, PiecesWhenDrawn(mesh, *collider), {std::move(material)});
  object.AddComponent<engine::MeshCollider>().SetMesh(std::move(collider));
  return object;
}

engine::WaypointContainer& Route(engine::Transform& parent, const tracks::Track& track) {
  GameObject& route = GameObject::Create("Waypoints", &parent);
  int k = 0;
  for (const tracks::Pose& pose : tracks::RoutePoints(track)) {
    GameObject& point = GameObject::Create("AIPoint" + std::to_string(k++), &route.transform());
    point.SetTag("AIPoint");
    // Only yaw is applied, so the volume stays upright on slopes, with its width across the road
    // and its depth along it.
    point.transform().SetPositionAndRotation(pose.position, engine::Quaternion::Euler(0, pose.yaw, 0));
    auto& volume = point.AddComponent<engine::BoxCollider>();
    volume.SetTrigger(true);
    // Raises the box by half its height so that it stands on the route point: 4 high with its
    // centre at 2 covers 0 to 4 above the point.
    volume.SetCenter({0, kRoutePointSize.y / 2, 0});
    volume.SetSize(kRoutePointSize);
  }
  // The route has its own inactive flag, so activating the track alone does not switch it on. The
  // container is added after its points exist as children.
  route.SetActive(false);
  return route.AddComponent<engine::WaypointContainer>();
}

// The mini-map: the whole track from high above, drawing only the map layer (the road's outline
// and the riders' icons) into a box at the right edge of the screen, under the pause button, where
// ShowMapIn puts it at any screen shape.
void MapCam(engine::Transform& parent, const TrackGeometry& ground) {
  GameObject& object = GameObject::Create("MapCam", &parent);
  object.transform().SetPositionAndRotation(ground.terrainCenter + Vector3{0, 600, 0}, engine::Quaternion::Euler(90, 0, 0));
  auto& camera = object.AddComponent<engine::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = std::max(ground.extent.x, ground.extent.y) / 2;
  camera.farClipPlane = 1200;
  camera.depth = 2;  // over the follow camera and the start cameras
  camera.clearFlags = engine::CameraClearFlags::SolidColor;
  camera.backgroundColor = {0.06f, 0.08f, 0.12f, 1};
  camera.cullingMask = 1u << race_layers::kMiniMap;
  camera.rect = {0.805f, 0.36f, 0.17f, 0.3f};
  auto outline = std::make_shared<engine::Material>();
  outline->color = {0.55f, 0.58f, 0.62f, 1};
  outline->unlit = true;
  Shown("MapRoad", parent, ground.road, {std::move(outline)}).SetLayer(race_layers::kMiniMap);
}

}  // namespace

BuiltTrack BuildTrack(const std::string& name, tracks::Layout layout, tracks::Group group, const RaceLook& look) {
  const TrackGeometry& ground = GeometryFor(layout, group, look.environment);
  const PropSet& props = PropsFor(layout, group, look.environment);
  GameObject& track = GameObject::Create(name);
  engine::Transform& root = track.transform();

  Solid("Road", root, ground.road, look.road, ground.roadCollider).SetTag("roads");
  Solid("Walls", root, ground.walls, look.walls, ground.wallsCollider);
  GameObject& terrain = Solid("Terrain", root, ground.terrain, look.ground, ground.terrainCollider);
  terrain.transform().SetPosition(ground.terrainCenter);
  std::vector<std::shared_ptr<engine::Material>> propMaterials;
  for (PropKind kind : props.kinds) propMaterials.push_back(look.PropMaterial(kind));
  ShownInPieces("Props", root, PiecesWhenDrawn(props.mesh, props), propMaterials);

  engine::WaypointContainer& route = Route(root, tracks::TrackFor(layout, group));
  MapCam(root, ground);
  track.SetActive(false);
  return {track, route};
}

void ShowMapIn(const BuiltTrack& built, GameObject& box, Vector2 size) {
  GameObject* track = built.track.get();
  engine::Transform* camera = track ? track->transform().Find("MapCam") : nullptr;
  if (!camera) return;
  auto& fit = camera->gameObject().AddComponent<engine::ViewportOnHud>();
  fit.box = box;
  fit.size = size;
}

}  // namespace scenes
