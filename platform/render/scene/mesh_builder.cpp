#include "platform/render/scene/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <type_traits>
#include <utility>

namespace engine {
namespace {

// Vertex arrays under construction.
struct Arrays {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;

  std::uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 &pa = positions[a], &pb = positions[b], &pc = positions[c];
    if (pa == pb || pb == pc || pa == pc) return;  // poles and cap centres
    indices.insert(indices.end(), {a, b, c});
  }
  // Two triangles per cell of a grid of vertices from base, index(r, c) = base + r*strideR +
  // c*strideC; the front face is where Cross(along r, along c) points.
  void Grid(std::uint32_t base, int rows, int cols, std::uint32_t strideR, std::uint32_t strideC) {
    for (int r = 0; r + 1 < rows; ++r) {
      for (int c = 0; c + 1 < cols; ++c) {
        const std::uint32_t a = base + static_cast<std::uint32_t>(r) * strideR + static_cast<std::uint32_t>(c) * strideC;
        const std::uint32_t b = a + strideR, cc = a + strideC, d = a + strideR + strideC;
        Triangle(a, b, cc);
        Triangle(b, d, cc);
      }
    }
  }
  std::shared_ptr<Mesh> Finish() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    return mesh;
  }
};

// A point of a lathe profile: radius and height, the outward normal in that plane, and v.
struct ProfilePoint {
  float r, y;
  float nr, ny;
  float v;
};

// Turns each strip of profile points (running from the bottom of the surface to its top) about
// the y axis. Planar strips (flat caps) get uvs from x and z.
void Turn(Arrays& out, const std::vector<std::vector<ProfilePoint>>& strips, int segments, bool planarCaps, float capRadius) {
  const int columns = segments + 1;  // the seam is duplicated for the uvs
  for (const auto& strip : strips) {
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    const bool flat = planarCaps && strip.size() >= 2 && strip.front().y == strip.back().y;
    for (const ProfilePoint& p : strip) {
      for (int k = 0; k < columns; ++k) {
        const float a = 2.0f * mathf::kPi * static_cast<float>(k % segments) / static_cast<float>(segments);
        const float s = std::sin(a), c = std::cos(a);
        const Vector3 position{p.r * s, p.y, p.r * c};
        const Vector2 uv = flat ? Vector2{0.5f + position.x / (2 * capRadius), 0.5f + position.z / (2 * capRadius)}
                                : Vector2{static_cast<float>(k) / static_cast<float>(segments), p.v};
        out.Add(position, Vector3{p.nr * s, p.ny, p.nr * c}.normalized(), uv);
      }
    }
    out.Grid(base, columns, static_cast<int>(strip.size()), 1, static_cast<std::uint32_t>(columns));
  }
}

// Quarter circles of a capsule or sphere: from angle a0 to a1 (radians, 0 at the equator) about
// a centre at height cy.
void Arc(std::vector<ProfilePoint>& out, float radius, float cy, float a0, float a1, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    // Poles exactly on the axis, so their triangles are found degenerate and dropped.
    const float c = std::fabs(std::fabs(a) - mathf::kPi / 2) < 1e-6f ? 0.0f : std::cos(a);
    out.push_back({radius * c, cy + radius * std::sin(a), c, std::sin(a), 0});
  }
}

// v from 0 to 1 by distance along the profile.
void ArcLengthV(std::vector<ProfilePoint>& profile) {
  float total = 0;
  for (std::size_t i = 1; i < profile.size(); ++i) {
    total += std::hypot(profile[i].r - profile[i - 1].r, profile[i].y - profile[i - 1].y);
    profile[i].v = total;
  }
  for (ProfilePoint& p : profile) p.v = total > 0 ? p.v / total : 0;
}

int Segments(int requested, int least) { return std::clamp(requested, least, MeshBuilder::kMaxSegments); }

// Any unit vector square to d.
Vector3 Perpendicular(Vector3 d) {
  const Vector3 hint = std::fabs(d.y) < 0.9f ? Vector3::up() : Vector3::right();
  return Vector3::Cross(d, hint).normalized();
}

// A flat disc closing a tube's end: centre, ring of radius r in the plane (u, w), facing along n.
void Cap(Arrays& out, Vector3 centre, Vector3 u, Vector3 w, Vector3 n, float r, int sides) {
  const auto middle = out.Add(centre, n, {0.5f, 0.5f});
  for (int k = 0; k <= sides; ++k) {
    const float a = 2.0f * mathf::kPi * static_cast<float>(k % sides) / static_cast<float>(sides);
    out.Add(centre + (u * std::cos(a) + w * std::sin(a)) * r, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int k = 0; k < sides; ++k) {
    const std::uint32_t a = middle + 1 + static_cast<std::uint32_t>(k), b = a + 1;
    if (Vector3::Dot(Vector3::Cross(out.positions[a] - centre, out.positions[b] - centre), n) > 0) {
      out.Triangle(middle, a, b);
    } else {
      out.Triangle(middle, b, a);
    }
  }
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(Vector3 size) {
  const Vector3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  // Each face: its normal n and up direction v; u = n x v, so Cross(v, u) = n is the front.
  const Vector3 faces[6][2] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                               {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}}};
  Arrays out;
  for (const auto& face : faces) {
    const Vector3 n = face[0], v = face[1], u = Vector3::Cross(n, v);
    const Vector3 center = Vector3::Scale(n, half), du = Vector3::Scale(u, half), dv = Vector3::Scale(v, half);
    const auto a = out.Add(center - du - dv, n, {0, 0});
    const auto b = out.Add(center - du + dv, n, {0, 1});
    const auto c = out.Add(center + du - dv, n, {1, 0});
    const auto d = out.Add(center + du + dv, n, {1, 1});
    out.Triangle(a, b, c);
    out.Triangle(b, d, c);
  }
  return out.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
  const float r = std::fabs(radius), h = std::fabs(height) * 0.5f;
  const std::vector<std::vector<ProfilePoint>> strips = {
      {{0, -h, 0, -1, 0}, {r, -h, 0, -1, 0}},
      {{r, -h, 1, 0, 0}, {r, h, 1, 0, 1}},
      {{r, h, 0, 1, 0}, {0, h, 0, 1, 0}},
  };
  Arrays out;
  Turn(out, strips, Segments(segments, 3), true, r > 0 ? r : 1);
  return out.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
  std::vector<ProfilePoint> profile;
  Arc(profile, std::fabs(radius), 0, -mathf::kPi / 2, mathf::kPi / 2, Segments(rings, 2));
  ArcLengthV(profile);
  Arrays out;
  Turn(out, {profile}, Segments(segments, 3), false, 1);
  return out.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, int ringsPerCap) {
  const float r = std::fabs(radius);
  const float straight = std::max(std::fabs(height) - 2 * r, 0.0f) * 0.5f;
  const int steps = Segments(ringsPerCap, 1);
  std::vector<ProfilePoint> profile;
  Arc(profile, r, -straight, -mathf::kPi / 2, 0, steps);
  Arc(profile, r, straight, 0, mathf::kPi / 2, steps);
  ArcLengthV(profile);
  Arrays out;
  Turn(out, {profile}, Segments(segments, 3), false, 1);
  return out.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Lathe(const std::vector<Vector2>& profile, int segments) {
  Arrays out;
  const std::size_t n = profile.size();
  if (n < 2) return out.Finish();
  const bool ring = n > 2 && profile.front() == profile.back();
  std::vector<ProfilePoint> points;
  for (std::size_t i = 0; i < n; ++i) {
    // The tangent from the neighbours (wrapping round a ring); the outside is to its right.
    const Vector2 before = i > 0 ? profile[i - 1] : ring ? profile[n - 2] : profile[i];
    const Vector2 after = i + 1 < n ? profile[i + 1] : ring ? profile[1] : profile[i];
    const Vector2 tangent = after - before;
    const float length = std::hypot(tangent.x, tangent.y);
    const float nr = length > 0 ? tangent.y / length : 1, ny = length > 0 ? -tangent.x / length : 0;
    // Ends on the axis sit exactly there, so their triangles are found degenerate and dropped.
    points.push_back({std::max(profile[i].x, 0.0f), profile[i].y, nr, ny, 0});
  }
  ArcLengthV(points);
  Turn(out, {points}, Segments(segments, 3), false, 1);
  return out.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Tube(const std::vector<Vector3>& path, const std::vector<float>& radii, int sides) {
  Arrays out;
  const std::size_t n = path.size();
  if (n < 2 || radii.empty()) return out.Finish();
  const int count = Segments(sides, 3);
  auto radius = [&](std::size_t i) { return std::fabs(radii[std::min(i, radii.size() - 1)]); };
  auto tangent = [&](std::size_t i) { return (path[std::min(i + 1, n - 1)] - path[i == 0 ? 0 : i - 1]).normalized(); };
  // The ring's frame is carried along the path (parallel transport), so the tube never twists.
  Vector3 u = Perpendicular(tangent(0));
  float travelled = 0;
  std::vector<Vector3> us, ws;
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3 t = tangent(i);
    u = (u - t * Vector3::Dot(u, t)).normalized();
    if (u == Vector3::zero()) u = Perpendicular(t);
    const Vector3 w = Vector3::Cross(t, u);
    us.push_back(u);
    ws.push_back(w);
    if (i > 0) travelled += Vector3::Distance(path[i], path[i - 1]);
    // A tapering tube's surface leans back: its normal tilts by the slope of the radius.
    const std::size_t a = i == 0 ? 0 : i - 1, b = std::min(i + 1, n - 1);
    const float span = Vector3::Distance(path[a], path[b]);
    const float slope = span > 0 ? (radius(b) - radius(a)) / span : 0;
    for (int k = 0; k <= count; ++k) {
      const float angle = 2.0f * mathf::kPi * static_cast<float>(k % count) / static_cast<float>(count);
      const Vector3 radial = u * std::cos(angle) + w * std::sin(angle);
      out.Add(path[i] + radial * radius(i), (radial - t * slope).normalized(),
              {static_cast<float>(k) / static_cast<float>(count), travelled});
    }
  }
  // Cross(around, along) points out: around is +angle (u to w), along is +t, and Cross(w, t) = u.
  out.Grid(0, count + 1, static_cast<int>(n), 1, static_cast<std::uint32_t>(count + 1));
  if (radius(0) > 0) Cap(out, path[0], us.front(), ws.front(), tangent(0) * -1.0f, radius(0), count);
  if (radius(n - 1) > 0) Cap(out, path[n - 1], us.back(), ws.back(), tangent(n - 1), radius(n - 1), count);
  return out.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Ribbon(const std::vector<RibbonPoint>& sections, bool closed, float uvLength) {
  Arrays out;
  const std::size_t n = sections.size();
  if (n < 2) return out.Finish();
  const float perRepeat = uvLength > 0 ? uvLength : 1;
  const std::size_t rows = closed ? n + 1 : n;
  float distance = 0;
  for (std::size_t i = 0; i < rows; ++i) {
    const RibbonPoint& s = sections[i % n];
    if (i > 0) distance += Vector3::Distance(s.center, sections[i - 1].center);
    const std::size_t next = closed ? (i + 1) % n : std::min(i + 1, n - 1);
    const std::size_t prev = closed ? (i + n - 1) % n : (i == 0 ? 0 : i - 1);
    const Vector3 along = sections[next].center - sections[prev].center;
    Vector3 normal = Vector3::Cross(along, s.right - s.left).normalized();
    if (normal == Vector3::zero()) normal = Vector3::up();
    const float v = distance / perRepeat;
    out.Add(s.left, normal, {0, v});
    out.Add(s.center, normal, {0.5f, v});
    out.Add(s.right, normal, {1, v});
  }
  out.Grid(0, static_cast<int>(rows), 3, 3, 1);
  return out.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Terrain(Vector2 size, int cellsX, int cellsZ, const std::function<float(float, float)>& height,
                                           float uvTile) {
  const int nx = std::clamp(cellsX, 1, kMaxCells), nz = std::clamp(cellsZ, 1, kMaxCells);
  const float dx = std::fabs(size.x) / static_cast<float>(nx), dz = std::fabs(size.y) / static_cast<float>(nz);
  const float tile = uvTile > 0 ? uvTile : 1;
  auto h = [&](float x, float z) { return height ? height(x, z) : 0.0f; };
  Arrays out;
  for (int i = 0; i <= nx; ++i) {
    for (int j = 0; j <= nz; ++j) {
      const float x = -std::fabs(size.x) * 0.5f + static_cast<float>(i) * dx;
      const float z = -std::fabs(size.y) * 0.5f + static_cast<float>(j) * dz;
      const float ex = dx > 0 ? dx : 1, ez = dz > 0 ? dz : 1;
      const float slopeX = (h(x + ex, z) - h(x - ex, z)) / (2 * ex);
      const float slopeZ = (h(x, z + ez) - h(x, z - ez)) / (2 * ez);
      out.Add({x, h(x, z), z}, Vector3{-slopeX, 1, -slopeZ}.normalized(), {x / tile, z / tile});
    }
  }
  // Rows along x, columns along z: Cross(x, z) points down, so walk z first.
  out.Grid(0, nz + 1, nx + 1, 1, static_cast<std::uint32_t>(nz + 1));
  return out.Finish();
}

std::pair<long, long> MeshBuilder::ChunkSquare(Vector3 a, Vector3 b, Vector3 c, float size) {
  const Vector3 centre = (a + b + c) / 3.0f;
  return {std::lround(std::floor(centre.x / size)), std::lround(std::floor(centre.z / size))};
}

std::vector<std::shared_ptr<Mesh>> MeshBuilder::Chunks(const Mesh& mesh, float size) {
  if (size <= 0 || !mesh.Validate().empty()) return {std::make_shared<Mesh>(mesh)};
  const std::vector<Vector3>& positions = mesh.positions();
  // The square of each triangle, per sub-mesh, in the order of the triangles.
  std::map<std::pair<long, long>, std::vector<std::vector<std::uint32_t>>> squares;
  for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
    const std::vector<std::uint32_t>& indices = mesh.triangles(sub);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
      auto& piece = squares[ChunkSquare(positions[indices[t]], positions[indices[t + 1]], positions[indices[t + 2]], size)];
      piece.resize(static_cast<std::size_t>(mesh.subMeshCount()));
      piece[static_cast<std::size_t>(sub)].insert(piece[static_cast<std::size_t>(sub)].end(), indices.begin() + static_cast<std::ptrdiff_t>(t),
                                                   indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
    }
  }
  std::vector<std::shared_ptr<Mesh>> pieces;
  for (auto& [key, subMeshes] : squares) {
    // The piece's vertices, in the order its triangles first use them.
    std::vector<std::uint32_t> used;
    std::map<std::uint32_t, std::uint32_t> renumbered;
    for (auto& indices : subMeshes) {
      for (std::uint32_t& i : indices) {
        auto [it, made] = renumbered.try_emplace(i, static_cast<std::uint32_t>(used.size()));
        if (made) used.push_back(i);
        i = it->second;
      }
    }
    auto pick = [&](const auto& all) {
      std::remove_cvref_t<decltype(all)> out;
      if (all.empty()) return out;
      out.reserve(used.size());
      for (std::uint32_t i : used) out.push_back(all[i]);
      return out;
    };
    auto piece = std::make_shared<Mesh>();
    piece->name = mesh.name;
    piece->SetPositions(pick(positions));
    piece->SetNormals(pick(mesh.normals()));
    piece->SetUVs(pick(mesh.uvs()));
    piece->SetColors(pick(mesh.colors()));
    piece->SetSubMeshCount(mesh.subMeshCount());
    for (std::size_t sub = 0; sub < subMeshes.size(); ++sub) piece->SetTriangles(std::move(subMeshes[sub]), static_cast<int>(sub));
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace engine
