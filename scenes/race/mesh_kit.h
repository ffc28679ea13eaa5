#pragma once
// Geometry the race scenes need beyond the platform's mesh builder: meshes merged into one
// (props, bike bodies), profiles swept along a path (the walls), cones (pines), and the
// collision copy of a drawn mesh. Units are metres.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/scene/mesh.h"

namespace scenes::mesh_kit {

// Vertices and sub-meshes being put together; every vertex has a normal, a uv and a colour.
struct MeshData {
  std::vector<engine::Vector3> positions;
  std::vector<engine::Vector3> normals;
  std::vector<engine::Vector2> uvs;
  std::vector<engine::Color> colors;
  std::vector<std::vector<std::uint32_t>> subMeshes;

  explicit MeshData(int subMeshCount = 1) : subMeshes(static_cast<std::size_t>(subMeshCount < 1 ? 1 : subMeshCount)) {}
  // Index of the new vertex.
  std::uint32_t Vertex(engine::Vector3 position, engine::Vector3 normal, engine::Vector2 uv,
                       engine::Color color = engine::Color::white());
  // A triangle of sub-mesh sub (clamped to the sub-meshes), wound so that its front faces along facing.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, engine::Vector3 facing, int sub = 0);
  // A new mesh of these vertices and sub-meshes.
  std::shared_ptr<engine::Mesh> ToMesh(std::string name) const;
};

// Appends every sub-mesh of mesh, moved by transform and tinted by tint, into sub-mesh `into`.
// uvTile > 0 replaces the mesh's uvs by the transformed positions projected on the plane the
// normal faces most, one repeat every uvTile metres (walls of buildings keep their scale).
void Append(MeshData& out, const engine::Mesh& mesh, const engine::Matrix4x4& transform, int into,
            engine::Color tint = engine::Color::white(), float uvTile = 0);

// A cross-section of a sweep: where the profile's origin lies and which way "out" is (horizontal).
struct SweepSection {
  engine::Vector3 origin;
  engine::Vector3 outward;
};
// Sweeps a profile, points (out, up) in metres, along the sections (closed joins the last to the
// first). Each profile edge becomes a flat-shaded face; its front is to the right of the edge's
// direction in the (out, up) plane. v runs along the path, one repeat every uvLength metres.
void Sweep(MeshData& out, const std::vector<SweepSection>& sections, const std::vector<engine::Vector2>& profile,
           bool closed, int sub = 0, float uvLength = 10);

// A cone standing on its base at the origin, apex height metres up, segments around (at least 3).
std::shared_ptr<engine::Mesh> Cone(float radius, float height, int segments);

// The triangles of every sub-mesh of mesh, for a MeshCollider.
std::shared_ptr<const engine::TriangleMesh> CollisionMesh(const engine::Mesh& mesh);

}  // namespace scenes::mesh_kit
