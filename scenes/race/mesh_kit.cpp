/*
 * Collects vertices and triangles in a MeshData and turns them into meshes. Append copies existing
 * meshes in, Sweep generates walls along a path, and Cone fills a MeshData of its own. Sweep and
 * Cone add their vertices first and then join them by the indices Vertex returned, while Triangle
 * settles the winding from a facing direction, so callers need not order the corners.
 * CollisionMesh goes the other way and reads a finished mesh back.
 */
#include "scenes/race/mesh_kit.h"

#include <algorithm>
#include <cmath>

namespace scenes::mesh_kit {

using engine::Color;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// The four lists grow together, so one index addresses the same vertex in each of them.
std::uint32_t MeshData::Vertex(Vector3 position, Vector3 normal, Vector2 uv, Color color) {
  positions.push_back(position);
  normals.push_back(normal);
  uvs.push_back(uv);
  colors.push_back(color);
  return static_cast<std::uint32_t>(positions.size() - 1);
}

void MeshData::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 facing, int sub) {
  std::vector<std::uint32_t>& indices = subMeshes[static_cast<std::size_t>(std::clamp(sub, 0, static_cast<int>(subMeshes.size()) - 1))];
  const Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
  // The front is the side the cross product points to. For (0,0,0), (1,0,0), (0,0,1) it points
  // down, so with facing up the last two corners are swapped.
  if (Vector3::Dot(face, facing) < 0) std::swap(b, c);
  indices.insert(indices.end(), {a, b, c});
}

std::shared_ptr<Mesh> MeshData::ToMesh(std::string name) const {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  mesh->SetPositions(positions);
  mesh->SetNormals(normals);
  mesh->SetUVs(uvs);
  mesh->SetColors(colors);
  mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
  for (std::size_t i = 0; i < subMeshes.size(); ++i) mesh->SetTriangles(subMeshes[i], static_cast<int>(i));
  return mesh;
}

namespace {

// Normals move by the inverse transpose, so that scaled shapes keep them square to the surface.
Vector3 MoveNormal(const Matrix4x4& inverse, Vector3 n) {
  // Reading the inverse by columns applies its transpose. With x stretched by 2 the normal (1, 1,
  // 0) becomes (0.5, 1, 0) before normalizing, which leans away from the stretched axis as the
  // surface does.
  const Vector3 moved{inverse.at(0, 0) * n.x + inverse.at(1, 0) * n.y + inverse.at(2, 0) * n.z,
                      inverse.at(0, 1) * n.x + inverse.at(1, 1) * n.y + inverse.at(2, 1) * n.z,
                      inverse.at(0, 2) * n.x + inverse.at(1, 2) * n.y + inverse.at(2, 2) * n.z};
  return moved.normalized();
}

// Drops the axis the normal is strongest on; ties go to x, then y. On a wall facing x with tile 4,
// a point at z = 10 gets u = 2.5.
Vector2 Projected(Vector3 p, Vector3 n, float tile) {
  const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  if (ax >= ay && ax >= az) return {p.z / tile, p.y / tile};
  if (ay >= az) return {p.x / tile, p.z / tile};
  return {p.x / tile, p.y / tile};
}

}  // namespace

void Append(MeshData& out, const Mesh& mesh, const Matrix4x4& transform, int into, Color tint, float uvTile) {
  const Matrix4x4 inverse = transform.inverse();
  const auto& positions = mesh.positions();
  const auto& normals = mesh.normals();
  const auto& uvs = mesh.uvs();
  // Indices in mesh count from its own first vertex, so they are shifted by the number already in
  // out. The order of the corners is kept, so a transform that mirrors would turn the fronts
  // inwards.
  const auto first = static_cast<std::uint32_t>(out.positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Vector3 p = transform.MultiplyPoint(positions[i]);
    const Vector3 n = i < normals.size() ? MoveNormal(inverse, normals[i]) : Vector3::up();
    const Vector2 uv = uvTile > 0 ? Projected(p, n, uvTile) : i < uvs.size() ? uvs[i] : Vector2{};
    out.Vertex(p, n, uv, tint);
  }
  std::vector<std::uint32_t>& indices =
      out.subMeshes[static_cast<std::size_t>(std::clamp(into, 0, static_cast<int>(out.subMeshes.size()) - 1))];
  for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
    for (std::uint32_t index : mesh.triangles(sub)) indices.push_back(first + index);
  }
}

void Sweep(MeshData& out, const std::vector<SweepSection>& sections, const std::vector<Vector2>& profile, bool closed,
           int sub, float uvLength) {
  const std::size_t n = sections.size();
  if (n < 2 || profile.size() < 2) return;
  const float perRepeat = uvLength > 0 ? uvLength : 1;
  // A closed path repeats section 0 as an extra row with vertices of its own, so v runs on to the
  // full length there instead of jumping back to 0. Four sections give five rows and four quads
  // for each profile edge.
  const std::size_t rows = closed ? n + 1 : n;
  for (std::size_t edge = 0; edge + 1 < profile.size(); ++edge) {
    const Vector2 a = profile[edge], b = profile[edge + 1];
    const Vector2 d = b - a;
    // An edge going straight up, from (0, 0) to (0, 1), has d = (0, 1) and across = (-1, 0), so
    // its front looks against outward. Reversing the profile's points turns the fronts round.
    const Vector2 across{-d.y, d.x};  // the front, in (out, up)
    float travelled = 0;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < rows; ++i) {
      const SweepSection& s = sections[i % n];
      if (i > 0) travelled += Vector3::Distance(s.origin, sections[(i - 1) % n].origin);
      const Vector3 out3 = s.outward.normalized();
      const Vector3 normal = (out3 * across.x + Vector3::up() * across.y).normalized();
      const float v = travelled / perRepeat;
      // Each edge adds its own pair of vertices per row, so neighbouring edges share no normals
      // and the crease between them stays sharp. Along the path the normal follows each section's
      // outward, which shades bends smoothly.
      const std::uint32_t lo = out.Vertex(s.origin + out3 * a.x + Vector3::up() * a.y, normal, {0, v});
      out.Vertex(s.origin + out3 * b.x + Vector3::up() * b.y, normal, {1, v});
      if (i > 0) {
        // Joins the last row's pair to this one's; the + 1 relies on the two Vertex calls above
        // directly following each other.
        out.Triangle(previous, previous + 1, lo, normal, sub);
        out.Triangle(previous + 1, lo + 1, lo, normal, sub);
      }
      previous = lo;
    }
  }
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
  const int count = std::max(3, segments);
  MeshData data;
  // The slant runs radius inwards for height up, so a normal that rises radius / height for each
  // unit outwards is square to it: 0.35 over 0.8 gives 0.4375. The lower bound on height avoids a
  // division by zero.
  const float slope = radius / std::max(height, 1e-3f);
  const Vector3 apex{0, height, 0};
  const std::uint32_t centre = data.Vertex({0, 0, 0}, {0, -1, 0}, {0.5f, 0.5f});
  for (int k = 0; k < count; ++k) {
    const float a0 = 2 * engine::mathf::kPi * static_cast<float>(k) / static_cast<float>(count);
    const float a1 = 2 * engine::mathf::kPi * static_cast<float>(k + 1) / static_cast<float>(count);
    const Vector3 p0{radius * std::sin(a0), 0, radius * std::cos(a0)};
    const Vector3 p1{radius * std::sin(a1), 0, radius * std::cos(a1)};
    const Vector3 mid = ((p0 + p1) * 0.5f).normalized();
    const Vector3 side = Vector3{mid.x, slope, mid.z}.normalized();
    const float u0 = static_cast<float>(k) / static_cast<float>(count), u1 = static_cast<float>(k + 1) / static_cast<float>(count);
    const std::uint32_t s0 = data.Vertex(p0, Vector3{p0.x, slope * radius, p0.z}.normalized(), {u0, 0});
    const std::uint32_t s1 = data.Vertex(p1, Vector3{p1.x, slope * radius, p1.z}.normalized(), {u1, 0});
    // The apex is added again for each segment, since each side needs its own normal and u there.
    const std::uint32_t top = data.Vertex(apex, side, {(u0 + u1) * 0.5f, 1});
    data.Triangle(s0, s1, top, side);
    // The rim points are repeated for the base because a vertex has one normal, and here it must
    // face down.
    const std::uint32_t b0 = data.Vertex(p0, {0, -1, 0}, {0.5f + 0.5f * std::sin(a0), 0.5f + 0.5f * std::cos(a0)});
    const std::uint32_t b1 = data.Vertex(p1, {0, -1, 0}, {0.5f + 0.5f * std::sin(a1), 0.5f + 0.5f * std::cos(a1)});
    data.Triangle(centre, b0, b1, {0, -1, 0});
  }
  return data.ToMesh("cone");
}

// The vertices keep their order, so the indices carry over unchanged; the sub-meshes run together
// into one list.
std::shared_ptr<const engine::TriangleMesh> CollisionMesh(const Mesh& mesh) {
  auto out = std::make_shared<engine::TriangleMesh>();
  out->vertices = mesh.positions();
  for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
    for (std::uint32_t index : mesh.triangles(sub)) out->indices.push_back(static_cast<int>(index));
  }
  return out;
}

}  // namespace scenes::mesh_kit
