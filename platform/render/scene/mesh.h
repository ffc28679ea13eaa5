#pragma once
// Triangle geometry shared by any number of mesh filters (hold it in a std::shared_ptr).
//
// Front faces: for a triangle (a, b, c), Cross(b - a, c - a) points out of the surface, which in
// our left-handed axes is clockwise seen from the front. Back faces are not drawn unless the
// material is double-sided.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/bounds.h"
#include "platform/render/scene/render_asset.h"

namespace engine {

class Mesh final : public RenderAsset {
 public:
  Mesh() = default;
  // A mesh whose data make() builds at its first read or change, so that a run that never draws
  // it (a headless one) never holds its vertices. make must give the same mesh on every call
  // (its name is not taken: this one keeps `name`).
  // @warning not thread-safe: the first read may build, so share it across threads only once built.
  static std::shared_ptr<Mesh> Deferred(std::string name, std::function<std::shared_ptr<Mesh>()> make);

  std::string name;

  // A simpler stand-in the renderer draws in this mesh's place wherever this mesh's bounding
  // sphere spans less than belowScreenHeight of the view's height (far off, or small on screen).
  // It keeps this mesh's sub-meshes and attributes, so the same materials draw it, and it may
  // have a coarser level of its own. Made deferred, it is built only where it is drawn.
  struct Coarser {
    std::shared_ptr<const Mesh> mesh;  // null: always this mesh
    float belowScreenHeight = 0;
  };
  Coarser coarser;

  // Local units. Replacing the positions recomputes the bounds.
  void SetPositions(std::vector<Vector3> positions);
  // Unit vectors, one per position (or none: the renderer then treats the mesh as unlit-flat).
  void SetNormals(std::vector<Vector3> normals);
  // Texture coordinates, one per position, or none.
  void SetUVs(std::vector<Vector2> uvs);
  // Vertex colours multiplied into the material colour, one per position, or none.
  void SetColors(std::vector<Color> colors);
  // Three indices per triangle into the positions, for one sub-mesh (drawn with the renderer's
  // material of the same index). Throws std::invalid_argument when the count is not a multiple of
  // three, and std::out_of_range for a negative sub-mesh.
  void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
  // Sets the sub-mesh count, dropping the extra ones or adding empty ones (at least 1).
  void SetSubMeshCount(int count);
  // Normals from the triangles, each an area-weighted average of the faces around it (nothing
  // changes while an index is out of range).
  void RecalculateNormals();

  // References valid until the next change of the same data.
  const std::vector<Vector3>& positions() const { return data().positions; }
  const std::vector<Vector3>& normals() const { return data().normals; }
  const std::vector<Vector2>& uvs() const { return data().uvs; }
  const std::vector<Color>& colors() const { return data().colors; }
  // Throws std::out_of_range for a bad index.
  const std::vector<std::uint32_t>& triangles(int subMesh = 0) const;
  int subMeshCount() const { return static_cast<int>(data().subMeshes.size()); }
  int vertexCount() const { return static_cast<int>(data().positions.size()); }
  // Triangles over all sub-meshes.
  int triangleCount() const;
  // Local units; zero-sized at the origin for a mesh without positions.
  const Bounds& bounds() const { return data().bounds; }
  // False while a deferred mesh has not been built yet.
  bool built() const { return !make_; }

  // Empty when the mesh can be drawn; otherwise why not (an attribute count that differs from the
  // position count, an index past the last position).
  std::string Validate() const;

 private:
  struct Data {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::vector<std::uint32_t>> subMeshes{1};
    Bounds bounds;
  };

  // The data, built first when deferred (building is no change: the revision stays).
  const Data& data() const;
  Data& data() { return const_cast<Data&>(static_cast<const Mesh&>(*this).data()); }
  bool IndicesInRange() const;

  mutable Data data_;
  mutable std::function<std::shared_ptr<Mesh>()> make_;
};

}  // namespace engine
