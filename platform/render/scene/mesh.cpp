/*
 * Holds a mesh's vertex arrays, index lists and bounds, and can put off building them until they
 * are first read. Setters replace a whole array and then call Touch. They do not compare arrays
 * with each other, so they may be called in any order, and Validate checks the finished result.
 */
#include "platform/render/scene/mesh.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

// The name is set at once, so it can be read without running make.
std::shared_ptr<Mesh> Mesh::Deferred(std::string name, std::function<std::shared_ptr<Mesh>()> make) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  mesh->make_ = std::move(make);
  return mesh;
}

const Mesh::Data& Mesh::data() const {
  if (make_) {
    // make_ is emptied before the maker runs, so it runs at most once, even if it throws or
    // returns null; after null, data_ stays as it was. Though const, this first call changes the
    // mesh.
    const std::shared_ptr<Mesh> made = std::exchange(make_, {})();
    if (made) data_ = std::move(made->data());
  }
  return data_;
}

void Mesh::SetPositions(std::vector<Vector3> positions) {
  Data& d = data();
  d.positions = std::move(positions);
  if (d.positions.empty()) {
    d.bounds = {};
  } else {
    // Starts from a real point, not zero: x values 2 and 5 give 2 to 5, not 0 to 5.
    Vector3 lo = d.positions.front(), hi = d.positions.front();
    for (const Vector3& p : d.positions) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    d.bounds = Bounds::FromMinMax(lo, hi);
  }
  Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  data().normals = std::move(normals);
  Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
  data().uvs = std::move(uvs);
  Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
  data().colors = std::move(colors);
  Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
  if (indices.size() % 3 != 0) throw std::invalid_argument("mesh indices come in threes");
  if (subMesh < 0) throw std::out_of_range("negative sub-mesh");
  Data& d = data();
  // Setting sub-mesh 2 on a mesh that has one grows the list to three and leaves sub-mesh 1 empty.
  if (subMesh >= subMeshCount()) d.subMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
  d.subMeshes[static_cast<std::size_t>(subMesh)] = std::move(indices);
  Touch();
}

void Mesh::SetSubMeshCount(int count) {
  // At least one sub-mesh remains; shrinking discards the last ones' indices.
  data().subMeshes.resize(static_cast<std::size_t>(std::max(count, 1)));
  Touch();
}

const std::vector<std::uint32_t>& Mesh::triangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) throw std::out_of_range("no such sub-mesh");
  return data().subMeshes[static_cast<std::size_t>(subMesh)];
}

int Mesh::triangleCount() const {
  std::size_t indices = 0;
  for (const auto& s : data().subMeshes) indices += s.size();
  return static_cast<int>(indices / 3);
}

void Mesh::RecalculateNormals() {
  const Data& d = data();
  std::vector<Vector3> normals(d.positions.size());
  // Must come before the indexing below; on a bad index the old normals stay.
  if (!IndicesInRange()) return;
  for (const auto& indices : d.subMeshes) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vector3 a = d.positions[indices[i]], b = d.positions[indices[i + 1]], c = d.positions[indices[i + 2]];
      const Vector3 face = Vector3::Cross(b - a, c - a);  // length is twice the area
      // Adding unnormalized cross products lets larger triangles weigh more at shared vertices.
      for (std::size_t k = 0; k < 3; ++k) normals[indices[i + k]] += face;
    }
  }
  for (Vector3& n : normals) n = n.normalized();
  SetNormals(std::move(normals));
}

// An empty result means valid. Normals, uvs and colours are optional, so empty arrays pass.
std::string Mesh::Validate() const {
  const Data& d = data();
  const std::size_t n = d.positions.size();
  if (!d.normals.empty() && d.normals.size() != n) return "normal count differs from position count";
  if (!d.uvs.empty() && d.uvs.size() != n) return "uv count differs from position count";
  if (!d.colors.empty() && d.colors.size() != n) return "colour count differs from position count";
  if (!IndicesInRange()) return "triangle index past the last position";
  return {};
}

bool Mesh::IndicesInRange() const {
  const Data& d = data();
  for (const auto& indices : d.subMeshes) {
    for (std::uint32_t i : indices) {
      if (i >= d.positions.size()) return false;
    }
  }
  return true;
}

}  // namespace engine
