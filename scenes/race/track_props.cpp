#include "scenes/race/track_props.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

#include "platform/render/scene/mesh_builder.h"
#include "scenes/race/mesh_kit.h"
#include "scenes/race/track_geometry.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

// The ground under a prop in the flat band beside the road (as the terrain lays it), a little
// deeper so that nothing floats.
constexpr float kSink = 0.3f;
constexpr float kGroundRadius = 70.0f;
constexpr float kUnderRoad = 0.6f;

// A deterministic number in [0, 1) for the k-th prop of a stream.
float Jitter(int k, int stream) {
  std::uint32_t h = static_cast<std::uint32_t>(k) * 0x9e3779b1u ^ static_cast<std::uint32_t>(stream) * 0x85ebca77u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// Shared shapes, made once.
struct Shapes {
  std::shared_ptr<const engine::Mesh> box = MeshBuilder::Box({1, 1, 1});
  std::shared_ptr<const engine::Mesh> rock = MeshBuilder::Sphere(0.5f, 8, 5);
  std::shared_ptr<const engine::Mesh> post = MeshBuilder::Cylinder(0.5f, 1, 8);
  std::shared_ptr<const engine::Mesh> cone = mesh_kit::Cone(0.5f, 1, 8);
};
const Shapes& shapes() {
  static const Shapes s;
  return s;
}

// Where a prop goes, on the ground, and the road's heading there.
struct Spot {
  Vector3 position;
  float yaw;
  bool ok;  // it stands clear of every stretch of road and its walls
};

// Props keep this far from the centreline of any stretch of road: the walls and a little more.
constexpr float kClear = kWallOffset + 0.8f;

class Placer {
 public:
  Placer(const tracks::Track& track, const RoadIndex& index) : track_(track), index_(index) {}

  // lateral: metres right of the centreline at distance (negative: left); reach: metres the prop
  // spans from its centre.
  Spot At(float distance, float lateral, float reach) const {
    const tracks::TrackPoint p = track_.At(distance);
    const Vector3 right = Vector3{p.tangent.z, 0, -p.tangent.x}.normalized();
    Vector3 at = p.position + right * lateral;
    const float clear = index_.Distance(at.x, at.z, reach + kClear);
    at.y = index_.LowestWithin(at.x, at.z, kGroundRadius, p.position.y) - kUnderRoad - kSink;
    return {at, p.heading, clear >= reach + kClear};
  }

 private:
  const tracks::Track& track_;
  const RoadIndex& index_;
};

Matrix4x4 Pose(Vector3 at, float yaw, Vector3 scale) { return Matrix4x4::TRS(at, Quaternion::Euler(0, yaw, 0), scale); }

using Placements = std::vector<PlacedShape>;

void Place(Placements& out, const std::shared_ptr<const engine::Mesh>& shape, const Matrix4x4& pose, int sub, Color tint,
           float uvTile = 0) {
  out.push_back({shape, pose, sub, tint, uvTile});
}

void Cactus(Placements& out, Vector3 at, float yaw, float height, int k, int sub) {
  const Color green{0.30f, 0.52f + 0.1f * Jitter(k, 9), 0.25f};
  Place(out, shapes().post, Pose(at + Vector3{0, height / 2, 0}, yaw, {0.7f, height, 0.7f}), sub, green);
  for (int arm = 0; arm < 2; ++arm) {
    if (arm == 1 && Jitter(k, 10) < 0.4f) break;
    const float side = arm == 0 ? 1.0f : -1.0f, up = height * (0.45f + 0.2f * Jitter(k, 11 + arm));
    const Quaternion turn = Quaternion::Euler(0, yaw, 0);
    const Vector3 out3 = turn * Vector3{side, 0, 0};
    Place(out, shapes().post,
          Matrix4x4::TRS(at + Vector3{0, up, 0} + out3 * 0.5f, turn * Quaternion::Euler(0, 0, 90), {0.45f, 1.0f, 0.45f}), sub,
          green);
    Place(out, shapes().post, Pose(at + Vector3{0, up + 0.6f, 0} + out3 * 1.0f, yaw, {0.45f, 1.3f, 0.45f}), sub, green);
  }
}

void Pine(Placements& out, Vector3 at, float size, int needles, int trunk) {
  Place(out, shapes().post, Pose(at + Vector3{0, 1.0f * size, 0}, 0, {0.5f * size, 2.0f * size, 0.5f * size}), trunk,
        {0.40f, 0.27f, 0.15f});
  for (int tier = 0; tier < 3; ++tier) {
    const float width = (4.2f - 1.1f * static_cast<float>(tier)) * size;
    Place(out, shapes().cone,
          Pose(at + Vector3{0, (1.6f + 1.9f * static_cast<float>(tier)) * size, 0}, 0, {width, 3.2f * size, width}), needles,
          {0.16f, 0.34f, 0.22f});
  }
}

void Desert(Placements& out, const tracks::Track& track, const Placer& place) {
  int k = 0;
  for (float d = 0; d < track.length(); d += 22.0f, ++k) {
    const float side = Jitter(k, 1) < 0.5f ? -1.0f : 1.0f;
    const float lateral = side * (14.0f + 26.0f * Jitter(k, 2));
    if (Jitter(k, 3) < 0.55f) {
      const Vector3 size{2 + 4 * Jitter(k, 4), 1.2f + 2.2f * Jitter(k, 5), 2 + 4 * Jitter(k, 6)};
      const Spot s = place.At(d, lateral, std::max(size.x, size.z));
      if (s.ok) Place(out, shapes().rock, Pose(s.position + Vector3{0, size.y * 0.35f, 0}, 360 * Jitter(k, 7), size), 0,
                      {0.62f + 0.1f * Jitter(k, 8), 0.45f, 0.32f});
    } else {
      const Spot s = place.At(d, lateral, 2);
      if (s.ok) Cactus(out, s.position, 360 * Jitter(k, 7), 3 + 2.5f * Jitter(k, 8), k, 1);
    }
  }
}

void Snow(Placements& out, const tracks::Track& track, const Placer& place) {
  int k = 0;
  for (float d = 0; d < track.length(); d += 16.0f, ++k) {
    for (float side : {-1.0f, 1.0f}) {
      if (Jitter(k, side > 0 ? 1 : 2) < 0.35f) continue;
      const Spot s = place.At(d + 8 * Jitter(k, 3), side * (13.0f + 30.0f * Jitter(k, side > 0 ? 4 : 5)), 3);
      if (s.ok) Pine(out, s.position, 0.8f + 0.7f * Jitter(k, 6), 0, 1);
    }
    // Banks ploughed up against the walls.
    if (k % 2 == 0) {
      const float side = Jitter(k, 7) < 0.5f ? -1.0f : 1.0f;
      const Vector3 size{2.6f, 1.4f + 0.6f * Jitter(k, 8), 7 + 5 * Jitter(k, 9)};
      const Spot s = place.At(d, side * (kClear + 1.4f), 1.3f);
      if (s.ok) Place(out, shapes().rock, Pose(s.position + Vector3{0, 0.2f, 0}, s.yaw, size), 2, {0.94f, 0.96f, 1.0f});
    }
  }
}

void City(Placements& out, const tracks::Track& track, const Placer& place) {
  int k = 0;
  for (float d = 0; d < track.length(); d += 27.0f, ++k) {
    for (float side : {-1.0f, 1.0f}) {
      const int stream = side > 0 ? 0 : 20;
      if (Jitter(k, stream + 1) < 0.15f) continue;  // a gap between blocks
      const Vector3 size{14 + 8 * Jitter(k, stream + 2), 12 + 38 * Jitter(k, stream + 3), 14 + 8 * Jitter(k, stream + 4)};
      const float reach = 0.71f * std::max(size.x, size.z);
      const Spot s = place.At(d, side * (kClear + 1.5f + reach), reach);
      if (!s.ok) continue;
      const float shade = 0.75f + 0.25f * Jitter(k, stream + 5);
      Place(out, shapes().box, Pose(s.position + Vector3{0, size.y / 2, 0}, s.yaw, size), 0,
            {shade, shade * (0.9f + 0.1f * Jitter(k, stream + 6)), shade}, 12.0f);
      Place(out, shapes().box, Pose(s.position + Vector3{0, size.y + 0.3f, 0}, s.yaw, {size.x + 0.6f, 0.6f, size.z + 0.6f}), 1,
            {0.35f, 0.35f, 0.38f});
    }
    if (k % 2 == 0) {
      for (float side : {-1.0f, 1.0f}) {
        const Spot s = place.At(d, side * (kClear + 0.4f), 0.3f);
        if (!s.ok) continue;
        Place(out, shapes().post, Pose(s.position + Vector3{0, 3.5f, 0}, s.yaw, {0.25f, 7, 0.25f}), 2, {0.3f, 0.3f, 0.32f});
        const Vector3 arm = Quaternion::Euler(0, s.yaw, 0) * Vector3{-side * 1.2f, 0, 0};
        Place(out, shapes().box, Pose(s.position + Vector3{0, 7.0f, 0} + arm, s.yaw, {1.6f, 0.25f, 0.6f}), 3, Color::white());
      }
    }
  }
}

PropSet Make(tracks::Layout layout, tracks::Group group, Enviornments environment) {
  const tracks::Track& track = tracks::TrackFor(layout, group);
  const TrackGeometry& ground = GeometryFor(layout, group, environment);  // both live as long as the program
  PropSet set;
  switch (environment) {
    case Enviornments::Desert: set.kinds = {PropKind::Rock, PropKind::Cactus}; break;
    case Enviornments::Snow: set.kinds = {PropKind::PineNeedles, PropKind::Trunk, PropKind::SnowBank}; break;
    case Enviornments::City: set.kinds = {PropKind::Building, PropKind::Roof, PropKind::LampPost, PropKind::LampHead}; break;
  }
  // The placing is kept (under a megabyte); only drawing needs the merged mesh, which is made at
  // its first draw.
  auto placed = std::make_shared<Placements>();
  const Placer place(track, *ground.index);
  switch (environment) {
    case Enviornments::Desert: Desert(*placed, track, place); break;
    case Enviornments::Snow: Snow(*placed, track, place); break;
    case Enviornments::City: City(*placed, track, place); break;
  }
  set.placed = placed;
  set.mesh = engine::Mesh::Deferred("props", [placed, kinds = set.kinds.size()] {
    mesh_kit::MeshData data(static_cast<int>(kinds));
    for (const PlacedShape& p : *placed) mesh_kit::Append(data, *p.shape, p.pose, p.sub, p.tint, p.uvTile);
    return data.ToMesh("props");
  });
  return set;
}

}  // namespace

void ForEachTriangle(const PropSet& props, const std::function<void(Vector3, Vector3, Vector3)>& corners) {
  for (const PlacedShape& p : *props.placed) {
    const std::vector<Vector3>& positions = p.shape->positions();
    for (int sub = 0; sub < p.shape->subMeshCount(); ++sub) {
      const std::vector<std::uint32_t>& indices = p.shape->triangles(sub);
      for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        // As mesh_kit::Append moves them, so the corners are the merged mesh's to the bit.
        corners(p.pose.MultiplyPoint(positions.at(indices[t])), p.pose.MultiplyPoint(positions.at(indices[t + 1])),
                p.pose.MultiplyPoint(positions.at(indices[t + 2])));
      }
    }
  }
}

const PropSet& PropsFor(tracks::Layout layout, tracks::Group group, Enviornments environment) {
  static std::map<std::tuple<int, int, int>, PropSet> built;
  const auto key = std::make_tuple(static_cast<int>(layout), static_cast<int>(group), static_cast<int>(environment));
  if (auto found = built.find(key); found != built.end()) return found->second;
  (void)GeometryFor(layout, group, environment);  // throws for a bad value before anything is kept
  return built.emplace(key, Make(layout, group, environment)).first->second;
}

}  // namespace scenes
