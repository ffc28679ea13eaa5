#pragma once
// Where a triangle mesh has triangles, seen from above: the cells of its ground plan that
// triangles reach, each with the heights they span there. A ray whose box meets none of them
// cannot hit the mesh, nor a box that meets none overlap it, which spares them the walk down
// the mesh's tree: most rays near a road pass nowhere near its walls, and above the terrain.
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

struct TriangleMesh;

class MeshFootprint {
 public:
  // The mesh as its collider sees it: every vertex scaled by scale.
  MeshFootprint(const TriangleMesh& mesh, Vector3 scale);

  // False only when no triangle can meet the segment (in the scaled mesh's own space); true
  // also when the segment's box covers too many cells to be worth asking.
  bool MayHit(Vector3 from, Vector3 to) const;
  // Likewise for the box from low to high.
  bool MayMeet(Vector3 low, Vector3 high) const;

  float cellSize() const { return cell_; }
  std::size_t cells() const { return cells_.size(); }

 private:
  struct Cell {
    std::int32_t row;
    float low, high;  // the heights its triangles span
  };
  // The cell holding x, z, clamped to the grid and a cell beyond it on each side.
  std::int64_t Column(float x) const;
  std::int64_t Row(float z) const;

  bool everywhere_ = false;  // a mesh too large for cells: every ray walks it
  float cell_ = 1;
  float margin_ = 0;
  float originX_ = 0, originZ_ = 0;
  std::int64_t columns_ = 0, rows_ = 0;
  std::vector<Cell> cells_;                 // by column, then row
  std::vector<std::uint32_t> columnStart_;  // each column's first cell, and the end
};

}  // namespace engine
