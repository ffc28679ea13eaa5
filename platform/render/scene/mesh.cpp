/*
 * Stores a mesh's vertex arrays and per-sub-mesh index lists, and derives bounds and normals from
 * them. The setters take their data by value, move it in and end in Touch(). They don't compare
 * arrays with each other, so these can be filled in any order and Validate() checks the agreement
 * afterwards. RecalculateNormals() reads positions and triangles, so it has to run after both are
 * set, and again when either changes.
 */
#include "platform/render/scene/mesh.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void Mesh::SetPositions(std::vector<Vector3> positions) {
  positions_ = std::move(positions);
  if (positions_.empty()) {
    bounds_ = {};
  } else {
    // Starting from the first point, not zero, keeps the origin out of the box: x values 4 to 6
    // give 4 to 6, not 0 to 6.
    Vector3 lo = positions_.front(), hi = positions_.front();
    for (const Vector3& p : positions_) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
  Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
  uvs_ = std::move(uvs);
  Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
  if (indices.size() % 3 != 0) throw std::invalid_argument("mesh indices come in threes");
  if (subMesh < 0) throw std::out_of_range("negative sub-mesh");
  // Grows to fit, leaving skipped sub-meshes empty: index 3 on a new mesh makes four.
  if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<std::size_t>(subMesh) + 1);
  subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
  Touch();
}

void Mesh::SetSubMeshCount(int count) {
  subMeshes_.resize(static_cast<std::size_t>(std::max(count, 1)));
  Touch();
}

const std::vector<std::uint32_t>& Mesh::triangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) throw std::out_of_range("no such sub-mesh");
  return subMeshes_[static_cast<std::size_t>(subMesh)];
}

int Mesh::triangleCount() const {
  std::size_t indices = 0;
  for (const auto& s : subMeshes_) indices += s.size();
  return static_cast<int>(indices / 3);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(positions_.size());
  // The loops below index without checks, so this test must come first.
  if (!IndicesInRange()) return;
  for (const auto& indices : subMeshes_) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vector3 a = positions_[indices[i]], b = positions_[indices[i + 1]], c = positions_[indices[i + 2]];
      const Vector3 face = Vector3::Cross(b - a, c - a);  // length is twice the area
      // Summing unnormalized crosses gives the weighting: right triangles with legs 2 and 1 add
      // lengths 4 and 1.
      for (std::size_t k = 0; k < 3; ++k) normals[indices[i + k]] += face;
    }
  }
  for (Vector3& n : normals) n = n.normalized();
  SetNormals(std::move(normals));
}

std::string Mesh::Validate() const {
  const std::size_t n = positions_.size();
  if (!normals_.empty() && normals_.size() != n) return "normal count differs from position count";
  if (!uvs_.empty() && uvs_.size() != n) return "uv count differs from position count";
  if (!colors_.empty() && colors_.size() != n) return "colour count differs from position count";
  if (!IndicesInRange()) return "triangle index past the last position";
  return {};
}

bool Mesh::IndicesInRange() const {
  for (const auto& indices : subMeshes_) {
    for (std::uint32_t i : indices) {
      // Without positions, even index 0 fails, while empty index lists pass.
      if (i >= positions_.size()) return false;
    }
  }
  return true;
}

}  // namespace engine
