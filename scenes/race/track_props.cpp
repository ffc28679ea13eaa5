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
// Matches kFlat + kCell (45 + 25) in track_geometry.cpp, as kUnderRoad matches its namesake there;
// change them together, or props float above the ground or sink into it.
constexpr float kGroundRadius = 70.0f;
constexpr float kUnderRoad = 0.6f;

// A deterministic number in [0, 1) for the k-th prop of a stream.
float Jitter(int k, int stream) {
  // A stream stands for one trait of a prop. Two traits sharing a stream at the same k would vary
  // in step.
  std::uint32_t h = static_cast<std::uint32_t>(k) * 0x9e3779b1u ^ static_cast<std::uint32_t>(stream) * 0x85ebca77u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  // The 24 bits left fit a float exactly, so the result cannot round up to 1.
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// Shared shapes, made once.
struct Shapes {
  std::shared_ptr<const engine::Mesh> box = MeshBuilder::Box({1, 1, 1});
  std::shared_ptr<const engine::Mesh> rock = MeshBuilder::Sphere(0.5f, 8, 5);
  std::shared_ptr<const engine::Mesh> mound = MeshBuilder::Sphere(0.5f, 14, 6);  // dunes and drifts: smooth at their size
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

// Holds references, so the track and the index must outlive it.
class Placer {
 public:
  Placer(const tracks::Track& track, const RoadIndex& index) : track_(track), index_(index) {}

  // lateral: metres right of the centreline at distance (negative: left); reach: metres the prop
  // spans from its centre.
  Spot At(float distance, float lateral, float reach) const {
    const tracks::TrackPoint p = track_.At(distance);
    // The tangent turned a quarter in the ground plane, so a slope does not tilt it: heading +z
    // gives +x.
    const Vector3 right = Vector3{p.tangent.z, 0, -p.tangent.x}.normalized();
    Vector3 at = p.position + right * lateral;
    // Distance returns its radius when no sample is nearer, so a free spot gets exactly reach +
    // kClear and passes the >= below. A prop with reach 2 needs 10 m.
    const float clear = index_.Distance(at.x, at.z, reach + kClear);
    at.y = index_.LowestWithin(at.x, at.z, kGroundRadius, p.position.y) - kUnderRoad - kSink;
    return {at, p.heading, clear >= reach + kClear};
  }

 private:
  const tracks::Track& track_;
  const RoadIndex& index_;
};

// Turns about the vertical alone, so props stand upright on sloping roads.
Matrix4x4 Pose(Vector3 at, float yaw, Vector3 scale) { return Matrix4x4::TRS(at, Quaternion::Euler(0, yaw, 0), scale); }

using Placements = std::vector<PlacedShape>;

void Place(Placements& out, const std::shared_ptr<const engine::Mesh>& shape, const Matrix4x4& pose, int sub, Color tint,
           float uvTile = 0) {
  out.push_back({shape, pose, sub, tint, uvTile});
}

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

// A post of the given thickness from a to b.
void Limb(Placements& out, Vector3 a, Vector3 b, float thickness, int sub, Color color) {
  const Vector3 d = b - a;
  const float length = d.magnitude();
  if (length < 1e-3f) return;
  const Vector3 dir = d / length, axis = Vector3::Cross(Vector3::up(), dir);
  const Quaternion along = axis.sqrMagnitude() < 1e-8f
                               ? Quaternion::Euler(dir.y < 0 ? 180.0f : 0.0f, 0, 0)
                               : Quaternion::AngleAxis(std::acos(std::clamp(dir.y, -1.0f, 1.0f)) * engine::mathf::kRad2Deg, axis);
  Place(out, shapes().post, Matrix4x4::TRS((a + b) * 0.5f, along, {thickness, length, thickness}), sub, color);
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
                     Matrix4x4::TRS(at + Vector3{0, up, 0} + out3 * 0.5f, turn * Quaternion::Euler(0, 0, 90), {0.45f, 1.0f, 0.45f}),
                     sub, green);
    Place(out, shapes().post, Pose(at + Vector3{0, up + 0.6f, 0} + out3 * 1.0f, yaw, {0.45f, 1.3f, 0.45f}), sub,
                     green);
  }
}

// A bare, wind-bent tree: a leaning trunk forking into a few crooked branches, about 3 m across.
void DeadTree(Placements& out, Vector3 at, float height, int k, int sub) {
  const Color bark = Shade({0.46f, 0.38f, 0.30f}, 0.8f + 0.3f * Jitter(k, 20));
  const float lean = 12 * (Jitter(k, 21) - 0.5f), yaw = 360 * Jitter(k, 22);
  const Quaternion turn = Quaternion::Euler(lean, yaw, 0);
  const Vector3 fork = at + turn * Vector3{0, height * 0.55f, 0};
  Limb(out, at, fork, 0.32f, sub, bark);
  const int branches = 3 + static_cast<int>(Jitter(k, 23) * 2);
  for (int b = 0; b < branches; ++b) {
    const float around = yaw + 360.0f * static_cast<float>(b) / static_cast<float>(branches) + 40 * Jitter(k, 24 + b);
    const Quaternion way = Quaternion::Euler(-35 - 25 * Jitter(k, 30 + b), around, 0);
    const Vector3 tip = fork + way * Vector3{0, height * (0.35f + 0.2f * Jitter(k, 36 + b)), 0};
    Limb(out, fork, tip, 0.16f, sub, bark);
    // A twig off the branch's end.
    Limb(out, tip, tip + Quaternion::Euler(-60, around + 50, 0) * Vector3{0, height * 0.15f, 0}, 0.08f, sub, bark);
  }
}

// Rocks come in three shapes: a rounded boulder, a flat tilted slab, a cluster of stones.
void Rock(Placements& out, Vector3 at, float size, int k, int sub, Color color) {
  const float yaw = 360 * Jitter(k, 7), shape = Jitter(k, 40);
  const Color tint = Shade(color, 0.85f + 0.3f * Jitter(k, 8));
  if (shape < 0.4f) {
    const Vector3 scale{size * (0.9f + 0.5f * Jitter(k, 4)), size * (0.5f + 0.5f * Jitter(k, 5)), size * (0.8f + 0.4f * Jitter(k, 6))};
    Place(out, shapes().rock, Pose(at + Vector3{0, scale.y * 0.3f, 0}, yaw, scale), sub, tint);
  } else if (shape < 0.7f) {
    const Vector3 scale{size * 1.2f, size * 0.35f, size * 0.8f};
    Place(out, shapes().box,
                     Matrix4x4::TRS(at + Vector3{0, scale.y * 0.3f, 0}, Quaternion::Euler(8 + 14 * Jitter(k, 41), yaw, 10 * Jitter(k, 42)), scale),
                     sub, tint);
  } else {
    for (int i = 0; i < 3; ++i) {
      const float s = size * (0.7f - 0.2f * static_cast<float>(i));
      const Vector3 off = Quaternion::Euler(0, yaw + 120.0f * static_cast<float>(i), 0) * Vector3{0, 0, i == 0 ? 0 : size * 0.55f};
      Place(out, shapes().rock, Pose(at + off + Vector3{0, s * 0.25f, 0}, yaw + 70.0f * static_cast<float>(i), {s, s * 0.75f, s}),
                       sub, Shade(tint, 1 - 0.08f * static_cast<float>(i)));
    }
  }
}

// A pine of a few tiers (three or four), size 1 about 9 m tall; snow on its tiers when snowSub >= 0.
void Pine(Placements& out, Vector3 at, float size, int tiers, int needles, int trunk, int snowSub = -1) {
  Place(out, shapes().post, Pose(at + Vector3{0, 1.0f * size, 0}, 0, {0.5f * size, 2.0f * size, 0.5f * size}),
                   trunk, {0.40f, 0.27f, 0.15f});
  const float step = 5.7f / static_cast<float>(tiers);
  for (int tier = 0; tier < tiers; ++tier) {
    const float width = (4.2f - 3.3f * static_cast<float>(tier) / static_cast<float>(tiers)) * size;
    const Vector3 base = at + Vector3{0, (1.6f + step * static_cast<float>(tier)) * size, 0};
    Place(out, shapes().cone, Pose(base, 0, {width, 3.2f * size, width}), needles, {0.16f, 0.34f, 0.22f});
    if (snowSub >= 0) {
      // A white cap over the upper half of the tier.
      Place(out, shapes().cone, Pose(base + Vector3{0, 1.55f * size, 0}, 0, {width * 0.53f, 1.7f * size, width * 0.53f}),
                       snowSub, {0.95f, 0.97f, 1.0f});
    }
  }
}

// A street tree: a trunk under two overlapping rounds of leaves.
void StreetTree(Placements& out, Vector3 at, float size, int k, int leaves, int trunk) {
  Place(out, shapes().post, Pose(at + Vector3{0, 1.5f * size, 0}, 0, {0.3f * size, 3.0f * size, 0.3f * size}), trunk,
                   {0.36f, 0.26f, 0.18f});
  const Color green = Shade({0.24f, 0.46f, 0.20f}, 0.8f + 0.35f * Jitter(k, 50));
  Place(out, shapes().rock, Pose(at + Vector3{0, 3.8f * size, 0}, 0, {3.2f * size, 2.8f * size, 3.2f * size}), leaves,
                   green);
  Place(out, shapes().rock, Pose(at + Vector3{0.5f * size, 4.9f * size, 0.3f * size}, 45, {2.2f * size, 2.0f * size, 2.2f * size}),
                   leaves, Shade(green, 1.15f));
}

// Sub-meshes of each environment's props, in the order of its kinds.
enum DesertSub { kDesertRock, kDesertCactus, kDesertWood, kDesertDune };
enum SnowSub { kSnowNeedles, kSnowTrunk, kSnowWhite, kSnowRock };
enum CitySub { kCityBrick, kCityRoof, kCityPost, kCityLamp, kCityTower, kCityLeaves, kCityTrunk };

void Desert(Placements& out, const tracks::Track& track, const Placer& place) {
  int k = 0;
  for (float d = 0; d < track.length(); d += 22.0f, ++k) {
    const float side = Jitter(k, 1) < 0.5f ? -1.0f : 1.0f;
    const float lateral = side * (14.0f + 26.0f * Jitter(k, 2));
    const float pick = Jitter(k, 3);
    if (pick < 0.42f) {
      const float size = 1.5f + 4.5f * Jitter(k, 4) * Jitter(k, 5);  // mostly small, a few big
      const Spot s = place.At(d, lateral, size);
      if (s.ok) Rock(out, s.position, size, k, kDesertRock, {0.62f + 0.1f * Jitter(k, 8), 0.45f, 0.32f});
    } else if (pick < 0.72f) {
      const Spot s = place.At(d, lateral, 2);
      if (s.ok) Cactus(out, s.position, 360 * Jitter(k, 7), 3 + 2.5f * Jitter(k, 8), k, kDesertCactus);
    } else if (pick < 0.86f) {
      const float height = 3 + 2.5f * Jitter(k, 9);
      const Spot s = place.At(d, lateral, height * 0.8f);
      if (s.ok) DeadTree(out, s.position, height, k, kDesertWood);
    }
    // Dunes further out, every few stretches.
    if (k % 3 == 1) {
      const Vector3 size{16 + 14 * Jitter(k, 12), 3 + 4 * Jitter(k, 13), 10 + 8 * Jitter(k, 14)};
      const float reach = 0.5f * std::max(size.x, size.z);
      const Spot s = place.At(d + 11, -side * (kClear + 10 + reach + 20 * Jitter(k, 15)), reach);
      if (s.ok) Place(out, shapes().mound, Pose(s.position, s.yaw + 30 * (Jitter(k, 16) - 0.5f), size), kDesertDune,
                                 Color::white(), 6.0f);
    }
  }
}

void Snow(Placements& out, const tracks::Track& track, const Placer& place) {
  int k = 0;
  for (float d = 0; d < track.length(); d += 16.0f, ++k) {
    for (float side : {-1.0f, 1.0f}) {
      const int stream = side > 0 ? 0 : 60;
      if (Jitter(k, stream + 1) < 0.35f) continue;
      // Mostly middling pines, some saplings and a few tall ones.
      const float size = 0.5f + 1.4f * Jitter(k, stream + 6) * Jitter(k, stream + 7);
      const Spot s = place.At(d + 8 * Jitter(k, stream + 3), side * (13.0f + 30.0f * Jitter(k, stream + 4)), 2.1f * size + 1);
      if (s.ok) Pine(out, s.position, size, Jitter(k, stream + 8) < 0.5f ? 3 : 4, kSnowNeedles, kSnowTrunk,
                     Jitter(k, stream + 9) < 0.6f ? kSnowWhite : -1);
    }
    // Banks ploughed up against the walls.
    if (k % 2 == 0) {
      const float side = Jitter(k, 17) < 0.5f ? -1.0f : 1.0f;
      const Vector3 size{2.6f, 1.4f + 0.6f * Jitter(k, 18), 7 + 5 * Jitter(k, 19)};
      const Spot s = place.At(d, side * (kClear + 1.4f), 1.3f);
      if (s.ok) Place(out, shapes().rock, Pose(s.position + Vector3{0, 0.2f, 0}, s.yaw, size), kSnowWhite,
                                 {0.94f, 0.96f, 1.0f});
    }
    // Rocks under a cap of snow, and drifts further out.
    if (k % 3 == 1) {
      const float side = Jitter(k, 20) < 0.5f ? -1.0f : 1.0f, size = 1.4f + 2.5f * Jitter(k, 21);
      const Spot s = place.At(d + 5, side * (11.0f + 20.0f * Jitter(k, 22)), size);
      if (s.ok) {
        Rock(out, s.position, size, k, kSnowRock, {0.50f, 0.50f, 0.54f});
        Place(out, shapes().rock, Pose(s.position + Vector3{0, size * 0.55f, 0}, 360 * Jitter(k, 23), {size * 1.05f, size * 0.3f, size * 0.9f}),
                         kSnowWhite, {0.95f, 0.97f, 1.0f});
      }
    } else if (k % 3 == 2) {
      const Vector3 size{10 + 10 * Jitter(k, 24), 1.5f + 2 * Jitter(k, 25), 6 + 6 * Jitter(k, 26)};
      const float reach = 0.5f * std::max(size.x, size.z);
      const Spot s = place.At(d, (Jitter(k, 27) < 0.5f ? -1.0f : 1.0f) * (kClear + 6 + reach + 15 * Jitter(k, 28)), reach);
      if (s.ok) Place(out, shapes().mound, Pose(s.position, s.yaw, size), kSnowWhite, {0.93f, 0.95f, 1.0f});
    }
  }
}

// Facade tints: the brick's own red, sand, grey stone; and for the towers' concrete, white,
// blue-grey and warm grey.
constexpr Color kBrickTints[] = {{1, 1, 1}, {1.15f, 1.1f, 0.95f}, {0.85f, 0.9f, 1.0f}};
constexpr Color kTowerTints[] = {{1, 1, 1}, {0.78f, 0.86f, 1.0f}, {1.0f, 0.92f, 0.82f}};

void City(Placements& out, const tracks::Track& track, const Placer& place) {
  int k = 0;
  for (float d = 0; d < track.length(); d += 27.0f, ++k) {
    for (float side : {-1.0f, 1.0f}) {
      const int stream = side > 0 ? 0 : 20;
      if (Jitter(k, stream + 1) < 0.15f) continue;  // a gap between blocks
      // Low brick blocks, and towers of concrete and glass now and then.
      const bool tower = Jitter(k, stream + 7) < 0.35f;
      const float height = tower ? 35 + 40 * Jitter(k, stream + 3) : 8 + 24 * Jitter(k, stream + 3);
      const Vector3 size{14 + 8 * Jitter(k, stream + 2), height, 14 + 8 * Jitter(k, stream + 4)};
      const float reach = 0.71f * std::max(size.x, size.z);
      const Spot s = place.At(d, side * (kClear + 1.5f + reach), reach);
      if (!s.ok) continue;
      const int tint = static_cast<int>(Jitter(k, stream + 5) * 2.999f);
      const float shade = 0.82f + 0.18f * Jitter(k, stream + 6);
      Place(out, shapes().box, Pose(s.position + Vector3{0, size.y / 2, 0}, s.yaw, size), tower ? kCityTower : kCityBrick,
                       Shade(tower ? kTowerTints[tint] : kBrickTints[tint], shade), tower ? 16.0f : 12.0f);
      Place(out, shapes().box, Pose(s.position + Vector3{0, size.y + 0.3f, 0}, s.yaw, {size.x + 0.6f, 0.6f, size.z + 0.6f}),
                       kCityRoof, {0.35f, 0.35f, 0.38f});
    }
    for (float side : {-1.0f, 1.0f}) {
      // Lamps on every other stretch, trees between them.
      if (k % 2 == 0) {
        const Spot s = place.At(d, side * (kClear + 0.4f), 0.3f);
        if (!s.ok) continue;
        Place(out, shapes().post, Pose(s.position + Vector3{0, 3.5f, 0}, s.yaw, {0.25f, 7, 0.25f}), kCityPost,
                         {0.3f, 0.3f, 0.32f});
        const Vector3 arm = Quaternion::Euler(0, s.yaw, 0) * Vector3{-side * 1.2f, 0, 0};
        Place(out, shapes().box, Pose(s.position + Vector3{0, 7.0f, 0} + arm, s.yaw, {1.6f, 0.25f, 0.6f}), kCityLamp,
                         Color::white());
      } else if (Jitter(k, side > 0 ? 44 : 45) < 0.7f) {
        const float size = 0.8f + 0.4f * Jitter(k, side > 0 ? 46 : 47);
        const Spot s = place.At(d + 3, side * (kClear + 0.9f + 1.6f * size), 1.6f * size);
        if (s.ok) StreetTree(out, s.position, size, k * 2 + (side > 0 ? 1 : 0), kCityLeaves, kCityTrunk);
      }
    }
  }
}

PropSet Make(tracks::Layout layout, tracks::Group group, Enviornments environment) {
  const tracks::Track& track = tracks::TrackFor(layout, group);
  const TrackGeometry& ground = GeometryFor(layout, group, environment);  // both live as long as the program
  PropSet set;
  switch (environment) {
    case Enviornments::Desert: set.kinds = {PropKind::Rock, PropKind::Cactus, PropKind::Trunk, PropKind::Dune}; break;
    case Enviornments::Snow: set.kinds = {PropKind::PineNeedles, PropKind::Trunk, PropKind::SnowBank, PropKind::Rock}; break;
    case Enviornments::City:
      set.kinds = {PropKind::Building, PropKind::Roof, PropKind::LampPost, PropKind::LampHead, PropKind::Tower, PropKind::Leaves,
                   PropKind::Trunk};
      break;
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
  // Map entries stay put as others are added, so references handed out earlier remain valid.
  static std::map<std::tuple<int, int, int>, PropSet> built;
  const auto key = std::make_tuple(static_cast<int>(layout), static_cast<int>(group), static_cast<int>(environment));
  if (auto found = built.find(key); found != built.end()) return found->second;
  (void)GeometryFor(layout, group, environment);  // throws for a bad value before anything is kept
  return built.emplace(key, Make(layout, group, environment)).first->second;
}

}  // namespace scenes
