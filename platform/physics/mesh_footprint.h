#pragma once
// Where a triangle mesh has triangles, seen from above: the cells of its ground plan that
// triangles reach, each with the heights they span there and the triangles reaching it. A ray
// whose box meets none of them cannot hit the mesh, nor a box that meets none overlap it,
// which spares them the walk down the mesh's tree: most rays near a road pass nowhere near its
// walls, and above the terrain. A box that does meet some has its few triangles at hand.
#include <algorithm>
#include <cstdint>
#include <optional>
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

  // Whether visit(triangle) holds for one of the triangles that may meet the box: each such
  // triangle (some more than once) is visited until one does. Empty when the footprint cannot
  // say (a box over too many cells): ask the mesh's tree.
  template <class Visit>
  std::optional<bool> AnyTriangleNear(Vector3 low, Vector3 high, Visit&& visit) const {
    return ForCells(low, high, [&](std::size_t cell) {
      for (std::uint32_t k = cells_[cell].firstTriangle; k < cells_[cell + 1].firstTriangle; ++k) {
        if (visit(static_cast<int>(triangles_[k]))) return true;
      }
      return false;
    });
  }

  float cellSize() const { return cell_; }
  std::size_t cells() const { return cells_.empty() ? 0 : cells_.size() - 1; }

 private:
  struct Cell {
    std::int32_t row;
    float low, high;              // the heights its triangles span
    std::uint32_t firstTriangle;  // its triangles run to the next cell's first
  };
  // The cell holding x, z, clamped to the grid and a cell beyond it on each side.
  std::int64_t Column(float x) const;
  std::int64_t Row(float z) const;
  // Calls meet(cell) for each cell the box meets until it returns true, and says whether one
  // did; empty when the footprint cannot say.
  template <class Meet>
  std::optional<bool> ForCells(Vector3 low, Vector3 high, Meet&& meet) const;

  bool everywhere_ = false;  // a mesh too large for cells: every query goes to its tree
  float cell_ = 1;
  float margin_ = 0;
  float originX_ = 0, originZ_ = 0;
  std::int64_t columns_ = 0, rows_ = 0;
  std::vector<Cell> cells_;                 // by column, then row; one more marks the end
  std::vector<std::uint32_t> columnStart_;  // each column's first cell, and the end
  std::vector<std::uint32_t> triangles_;    // each cell's, in turn
};

template <class Meet>
std::optional<bool> MeshFootprint::ForCells(Vector3 low, Vector3 high, Meet&& meet) const {
  constexpr std::int64_t kMostCellsPerQuery = 16;
  if (everywhere_) return std::nullopt;
  const Vector3 lo = low - Vector3::one() * margin_;
  const Vector3 hi = high + Vector3::one() * margin_;
  if (!(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z)) return std::nullopt;  // not a number
  const std::int64_t c0 = std::max<std::int64_t>(Column(lo.x), 0), c1 = std::min(Column(hi.x), columns_ - 1);
  const std::int64_t r0 = std::max<std::int64_t>(Row(lo.z), 0), r1 = std::min(Row(hi.z), rows_ - 1);
  if (c0 > c1 || r0 > r1) return false;
  if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMostCellsPerQuery) return std::nullopt;
  for (std::int64_t c = c0; c <= c1; ++c) {
    const auto first = cells_.begin() + columnStart_[static_cast<std::size_t>(c)];
    const auto end = cells_.begin() + columnStart_[static_cast<std::size_t>(c) + 1];
    auto at = std::lower_bound(first, end, r0, [](const Cell& x, std::int64_t row) { return x.row < row; });
    for (; at != end && at->row <= r1; ++at) {
      if (at->low <= hi.y && at->high >= lo.y && meet(static_cast<std::size_t>(at - cells_.begin()))) return true;
    }
  }
  return false;
}

}  // namespace engine
