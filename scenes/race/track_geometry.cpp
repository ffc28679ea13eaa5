#include "scenes/race/track_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "platform/render/scene/mesh_builder.h"
#include "scenes/race/mesh_kit.h"

namespace scenes {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kRoadStep = 3.0f;      // metres between road sections
constexpr float kCell = 25.0f;         // metres per terrain cell
constexpr float kMargin = 350.0f;      // metres of terrain beyond the track's farthest point
// Every road point lies in terrain cells whose corners are within 7 m + a cell's diagonal of the
// centreline; up to here the ground stays under the road.
constexpr float kFlat = 45.0f;
constexpr float kRise = 90.0f;         // metres over which the ground climbs to its full relief
constexpr float kUnderRoad = 0.6f;     // metres the ground lies below the lowest road nearby

struct Relief {
  float height;  // metres of the tallest hills
  float scale;   // metres across a hill
  std::uint32_t seed;
};

Relief ReliefOf(Enviornments environment) {
  switch (environment) {
    case Enviornments::Desert: return {14, 160, 11};   // dunes
    case Enviornments::Snow: return {45, 260, 23};     // mountains
    case Enviornments::City: return {1.5f, 90, 37};    // lots, nearly flat
  }
  throw std::out_of_range("no such environment");
}

float Hash01(int x, int z, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(z) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// Smooth value noise in [0, 1), two octaves.
float Hills(float x, float z, const Relief& relief) {
  float sum = 0, weight = 1, total = 0, scale = relief.scale;
  for (int octave = 0; octave < 2; ++octave) {
    const float fx = x / scale, fz = z / scale;
    const float ix = std::floor(fx), iz = std::floor(fz);
    const float tx = fx - ix, tz = fz - iz;
    const float sx = tx * tx * (3 - 2 * tx), sz = tz * tz * (3 - 2 * tz);
    const int i = static_cast<int>(ix), k = static_cast<int>(iz);
    const std::uint32_t seed = relief.seed + static_cast<std::uint32_t>(octave) * 7u;
    const float a = Hash01(i, k, seed), b = Hash01(i + 1, k, seed), c = Hash01(i, k + 1, seed), d = Hash01(i + 1, k + 1, seed);
    sum += weight * (a + (b - a) * sx + (c - a + (a - b + d - c) * sx) * sz);
    total += weight;
    weight *= 0.4f;
    scale *= 0.45f;
  }
  return sum / total;
}

std::vector<tracks::TrackPoint> Sections(const tracks::Track& track) {
  const int count = std::max(8, static_cast<int>(std::lround(track.length() / kRoadStep)));
  std::vector<tracks::TrackPoint> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) out.push_back(track.At(track.length() * static_cast<float>(k) / static_cast<float>(count)));
  return out;
}

Vector3 RightOf(const tracks::TrackPoint& p) { return Vector3{p.tangent.z, 0, -p.tangent.x}.normalized(); }

std::shared_ptr<engine::Mesh> Road(const std::vector<tracks::TrackPoint>& sections, float width) {
  std::vector<engine::RibbonPoint> ribbon;
  ribbon.reserve(sections.size());
  for (const tracks::TrackPoint& p : sections) {
    const Vector3 half = RightOf(p) * (width / 2);
    ribbon.push_back({p.position, p.position - half, p.position + half});
  }
  auto mesh = engine::MeshBuilder::Ribbon(ribbon, true, width);
  mesh->name = "road";
  return mesh;
}

// Walls half a metre thick, reaching down into the ground, and taller than the point a bike's
// wheels feel for the ground from (about a metre up): a bike pushed against them slides along
// them instead of climbing onto them.
std::shared_ptr<engine::Mesh> Walls(const std::vector<tracks::TrackPoint>& sections) {
  const std::vector<Vector2> profile = {{0, -0.8f}, {0, 1.5f}, {0.5f, 1.5f}, {0.5f, -0.8f}};
  mesh_kit::MeshData data;
  for (float side : {-1.0f, 1.0f}) {
    std::vector<mesh_kit::SweepSection> path;
    path.reserve(sections.size());
    for (const tracks::TrackPoint& p : sections) {
      const Vector3 out = RightOf(p) * side;
      path.push_back({p.position + out * kWallOffset, out});
    }
    mesh_kit::Sweep(data, path, profile, true, 0, 4);
  }
  return data.ToMesh("walls");
}

struct Terrain {
  std::shared_ptr<engine::Mesh> mesh;
  Vector3 center;
  Vector2 extent;
};

Terrain Ground(const RoadIndex& index, Enviornments environment) {
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, lowest = 1e9f;
  for (const Vector3& p : index.samples()) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    lowest = std::min(lowest, p.y);
  }
  const int cellsX = static_cast<int>(std::ceil((maxX - minX + 2 * kMargin) / kCell));
  const int cellsZ = static_cast<int>(std::ceil((maxZ - minZ + 2 * kMargin) / kCell));
  const Vector2 extent{static_cast<float>(cellsX) * kCell, static_cast<float>(cellsZ) * kCell};
  const Vector3 center{(minX + maxX) / 2, 0, (minZ + maxZ) / 2};
  const Relief relief = ReliefOf(environment);
  const float base = lowest - kUnderRoad;

  // Heights at the grid's nodes, worked out once; the mesh builder reads them back.
  std::vector<float> heights(static_cast<std::size_t>((cellsX + 1) * (cellsZ + 1)));
  for (int i = 0; i <= cellsX; ++i) {
    for (int j = 0; j <= cellsZ; ++j) {
      const float x = center.x - extent.x / 2 + static_cast<float>(i) * kCell;
      const float z = center.z - extent.y / 2 + static_cast<float>(j) * kCell;
      const float road = index.Distance(x, z, kFlat + kRise);
      const float under = index.LowestWithin(x, z, kFlat + kCell, lowest) - kUnderRoad;
      const float t = std::clamp((road - kFlat) / kRise, 0.0f, 1.0f);
      const float rise = t * t * (3 - 2 * t);
      heights[static_cast<std::size_t>(i * (cellsZ + 1) + j)] =
          road <= kFlat ? under : base + (under - base) * (1 - rise) + rise * relief.height * Hills(x, z, relief);
    }
  }
  auto at = [&](float lx, float lz) {
    const float fi = std::clamp((lx + extent.x / 2) / kCell, 0.0f, static_cast<float>(cellsX));
    const float fj = std::clamp((lz + extent.y / 2) / kCell, 0.0f, static_cast<float>(cellsZ));
    const int i = std::min(static_cast<int>(fi), cellsX - 1), j = std::min(static_cast<int>(fj), cellsZ - 1);
    const float ti = fi - static_cast<float>(i), tj = fj - static_cast<float>(j);
    auto h = [&](int a, int b) { return heights[static_cast<std::size_t>(a * (cellsZ + 1) + b)]; };
    return (h(i, j) * (1 - ti) + h(i + 1, j) * ti) * (1 - tj) + (h(i, j + 1) * (1 - ti) + h(i + 1, j + 1) * ti) * tj;
  };
  auto mesh = engine::MeshBuilder::Terrain(extent, cellsX, cellsZ, at, 12);
  mesh->name = "terrain";
  return {mesh, center, extent};
}

// Physics needs the collision copy of `now` at once; the drawn mesh is made again by `make` at its
// first draw, so that a run which draws nothing keeps none of its vertices.
std::shared_ptr<engine::Mesh> DrawnLater(std::shared_ptr<const engine::TriangleMesh>& collider,
                                         const std::shared_ptr<engine::Mesh>& now,
                                         std::function<std::shared_ptr<engine::Mesh>()> make) {
  collider = mesh_kit::CollisionMesh(*now);
  return engine::Mesh::Deferred(now->name, std::move(make));
}

TrackGeometry Make(tracks::Layout layout, tracks::Group group, Enviornments environment) {
  const tracks::Track& track = tracks::TrackFor(layout, group);  // lives as long as the program
  const std::vector<tracks::TrackPoint> sections = Sections(track);
  TrackGeometry g;
  g.index = std::make_shared<const RoadIndex>(track);
  g.road = DrawnLater(g.roadCollider, Road(sections, track.width()), [&track] { return Road(Sections(track), track.width()); });
  g.walls = DrawnLater(g.wallsCollider, Walls(sections), [&track] { return Walls(Sections(track)); });
  const Terrain ground = Ground(*g.index, environment);
  g.terrainCenter = ground.center;
  g.extent = ground.extent;
  g.terrain = DrawnLater(g.terrainCollider, ground.mesh, [index = g.index, environment] { return Ground(*index, environment).mesh; });
  return g;
}

}  // namespace

const TrackGeometry& GeometryFor(tracks::Layout layout, tracks::Group group, Enviornments environment) {
  ReliefOf(environment);  // refuses an environment outside the enumeration before anything is built
  static std::map<std::tuple<int, int, int>, TrackGeometry> built;
  const auto key = std::make_tuple(static_cast<int>(layout), static_cast<int>(group), static_cast<int>(environment));
  if (auto found = built.find(key); found != built.end()) return found->second;
  return built.emplace(key, Make(layout, group, environment)).first->second;
}

}  // namespace scenes
