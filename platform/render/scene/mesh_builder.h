#pragma once
// Procedural meshes: the shapes scenes build their geometry from. Sizes are local units; each
// mesh has normals (unit length, facing out) and uvs, front faces as Mesh describes, and is
// centred on the origin unless said otherwise. A new mesh is made for each call.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/scene/mesh.h"

namespace engine {

// A cross-section of a ribbon: a centreline point and the two edges there.
struct RibbonPoint {
  Vector3 center;
  Vector3 left;
  Vector3 right;
};

class MeshBuilder {
 public:
  // Segment, ring and cell counts above these are taken as these.
  static constexpr int kMaxSegments = 1024;
  static constexpr int kMaxCells = 2048;

  // 24 vertices, 12 triangles; each face's uvs run 0 to 1. Negative sizes count as positive.
  static std::shared_ptr<Mesh> Box(Vector3 size);
  // Axis along y, with flat caps (planar uvs on the caps). At least 3 segments.
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);
  // At least 3 segments around and 2 rings from pole to pole.
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 12);
  // Axis along y; height is the full length, caps included (at least 2 * radius).
  static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 24, int ringsPerCap = 6);
  // The profile, points (radius, height), turned about the y axis: smooth normals, facing out
  // when the profile runs counter-clockwise in the (radius, height) plane (up the outside). A
  // profile whose ends sit on the axis is closed; one whose last point repeats its first (a ring,
  // as a tyre's section) is closed too, its seam smooth. At least 2 points and 3 segments.
  static std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments = 24);
  // A round tube along the path, radius radii[i] at path[i] (the last radius serves the rest of
  // the path), sides round, with smooth normals that lean with the taper; ends with a radius are
  // capped flat. Fewer than 2 points give an empty mesh.
  static std::shared_ptr<Mesh> Tube(const std::vector<Vector3>& path, const std::vector<float>& radii, int sides = 8);
  // A strip through the cross-sections, three vertices across (left, centre, right), front face
  // up when left is to the left of the direction of travel. u runs 0 (left) to 1 (right); v is
  // the distance along the centreline over uvLength (world units per texture repeat). closed joins
  // the last section to the first. Fewer than 2 sections give an empty mesh.
  static std::shared_ptr<Mesh> Ribbon(const std::vector<RibbonPoint>& sections, bool closed, float uvLength = 10);
  // A height field over size.x by size.y (x by z) centred on the origin, cellsX by cellsZ cells,
  // y = height(x, z) in local units; uvs repeat every uvTile units. Normals follow the slope.
  static std::shared_ptr<Mesh> Terrain(Vector2 size, int cellsX, int cellsZ, const std::function<float(float x, float z)>& height,
                                       float uvTile = 10);
  // The mesh cut into pieces by squares of size x size local units on the x-z plane (a triangle
  // goes to the square its centre lies in), so that culling drops the pieces out of view: a
  // road's or a terrain's far side, what lies behind. Each piece keeps the sub-meshes (empty
  // where none of theirs lies in it) and every attribute of its vertices; the pieces' names are
  // the mesh's. Empty squares make no piece; a size of 0 or less, or a mesh that cannot be drawn
  // (Mesh::Validate), gives one piece, a copy.
  static std::vector<std::shared_ptr<Mesh>> Chunks(const Mesh& mesh, float size);
  // The square of Chunks a triangle goes to; the pieces come in the order of their squares.
  static std::pair<long, long> ChunkSquare(Vector3 a, Vector3 b, Vector3 c, float size);
};

}  // namespace engine
