/*
 * Builds a sparse grid over the mesh's x-z plan and uses it to rule out queries cheaply. The
 * constructor sizes the grid, marks the cells under each triangle's padded box, then sorts and
 * merges the marks into cells_, with columnStart_ indexing the columns. MayHit reduces a segment
 * to its box and hands it to MayMeet, which looks for a cell whose height span overlaps. Doubt is
 * answered with true, since a wrong false would lose a hit while a wrong true costs only a tree
 * walk.
 */
#include "platform/physics/mesh_footprint.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/mesh_collider.h"

namespace engine {
namespace {

// Beyond this many cells a triangle or a query's box is left to the mesh's tree.
constexpr std::int64_t kMostCellsPerTriangle = 4096;
constexpr std::int64_t kMostCellsPerQuery = 16;

Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

}  // namespace

MeshFootprint::MeshFootprint(const TriangleMesh& mesh, Vector3 scale) {
  const std::size_t triangles = mesh.indices.size() / 3;
  if (triangles == 0) {
    everywhere_ = true;
    return;
  }
  auto vertex = [&](std::size_t t, int k) { return Vector3::Scale(mesh.vertices[static_cast<std::size_t>(mesh.indices[3 * t + k])], scale); };
  Vector3 lo = vertex(0, 0), hi = lo;
  double across = 0;  // the triangles' mean width on the ground plan
  for (std::size_t t = 0; t < triangles; ++t) {
    Vector3 a = vertex(t, 0), b = a;
    for (int k = 1; k < 3; ++k) {
      a = Min(a, vertex(t, k));
      b = Max(b, vertex(t, k));
    }
    lo = Min(lo, a);
    hi = Max(hi, b);
    across += std::max(b.x - a.x, b.z - a.z);
  }
  // Cells follow the mean triangle width, held to 1 to 64: a mean of 0.2 gives 1.
  cell_ = std::clamp(static_cast<float>(across / static_cast<double>(triangles)), 1.0f, 64.0f);
  // Float noise on the way into the mesh's space, and the tolerance of Bullet's triangle test.
  const float reach = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x), std::fabs(hi.y), std::fabs(hi.z)});
  margin_ = 0.05f + 1e-4f * reach;
  // The grid starts one cell before the mesh to leave room for padding. With x from 0 to 10 and
  // cells of 4, the origin is -4 and ceil(14 / 4) + 2 makes 6 columns, reaching 20.
  originX_ = lo.x - cell_;
  originZ_ = lo.z - cell_;
  columns_ = static_cast<std::int64_t>(std::ceil((hi.x - originX_) / cell_)) + 2;
  rows_ = static_cast<std::int64_t>(std::ceil((hi.z - originZ_) / cell_)) + 2;
  // Column and row each take 32 bits of a mark's key, and a cell keeps its row as int32.
  if (columns_ >= (1ll << 31) || rows_ >= (1ll << 31)) {
    everywhere_ = true;
    return;
  }
  struct Mark {
    std::uint64_t key;  // column, then row
    float low, high;
  };
  std::vector<Mark> marks;
  for (std::size_t t = 0; t < triangles; ++t) {
    Vector3 a = vertex(t, 0), b = a;
    for (int k = 1; k < 3; ++k) {
      a = Min(a, vertex(t, k));
      b = Max(b, vertex(t, k));
    }
    const float pad = margin_ + 1e-3f * std::max({b.x - a.x, b.y - a.y, b.z - a.z});
    const std::int64_t c0 = Column(a.x - pad), c1 = Column(b.x + pad), r0 = Row(a.z - pad), r1 = Row(b.z + pad);
    // One oversized triangle gives up the whole grid, because leaving it unmarked would make a
    // false answer wrong. 64 by 64 cells still pass; 65 by 64 do not.
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMostCellsPerTriangle) {
      everywhere_ = true;
      cells_.clear();
      return;
    }
    for (std::int64_t c = c0; c <= c1; ++c) {
      for (std::int64_t r = r0; r <= r1; ++r) marks.push_back({(static_cast<std::uint64_t>(c) << 32) | static_cast<std::uint64_t>(r), a.y - pad, b.y + pad});
    }
  }
  std::sort(marks.begin(), marks.end(), [](const Mark& x, const Mark& y) { return x.key < y.key; });
  columnStart_.assign(static_cast<std::size_t>(columns_) + 1, 0);
  std::uint64_t last = ~0ull;
  for (const Mark& m : marks) {
    // Sorting put marks of one cell side by side. They merge into a single span without gaps:
    // surfaces at heights 0 and 10 also answer true for a query at 5.
    if (m.key == last) {
      cells_.back().low = std::min(cells_.back().low, m.low);
      cells_.back().high = std::max(cells_.back().high, m.high);
      continue;
    }
    last = m.key;
    cells_.push_back({static_cast<std::int32_t>(m.key & 0xffffffffu), m.low, m.high});
    ++columnStart_[static_cast<std::size_t>(m.key >> 32) + 1];
  }
  // Turns counts into start offsets: columns holding 2, 0 and 3 cells go from 0, 2, 0, 3 to 0, 2,
  // 2, 5.
  for (std::size_t c = 1; c < columnStart_.size(); ++c) columnStart_[c] += columnStart_[c - 1];
  cells_.shrink_to_fit();
}

std::int64_t MeshFootprint::Column(float x) const {
  const float at = std::clamp((x - originX_) / cell_, -1.0f, static_cast<float>(columns_));
  return static_cast<std::int64_t>(std::floor(at));
}

std::int64_t MeshFootprint::Row(float z) const {
  const float at = std::clamp((z - originZ_) / cell_, -1.0f, static_cast<float>(rows_));
  return static_cast<std::int64_t>(std::floor(at));
}

bool MeshFootprint::MayHit(Vector3 from, Vector3 to) const { return MayMeet(Min(from, to), Max(from, to)); }

bool MeshFootprint::MayMeet(Vector3 low, Vector3 high) const {
  if (everywhere_) return true;
  const Vector3 lo = low - Vector3::one() * margin_;
  const Vector3 hi = high + Vector3::one() * margin_;
  if (!(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z)) return true;  // not a number: ask the tree
  // A box wholly left of the grid gets -1 for both columns, so c0 = 0 exceeds c1 = -1 and the
  // range is empty; past the right edge c0 is columns_, likewise above c1.
  const std::int64_t c0 = std::max<std::int64_t>(Column(lo.x), 0), c1 = std::min(Column(hi.x), columns_ - 1);
  const std::int64_t r0 = std::max<std::int64_t>(Row(lo.z), 0), r1 = std::min(Row(hi.z), rows_ - 1);
  if (c0 > c1 || r0 > r1) return false;
  if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMostCellsPerQuery) return true;
  for (std::int64_t c = c0; c <= c1; ++c) {
    const auto end = cells_.begin() + columnStart_[static_cast<std::size_t>(c) + 1];
    // Rows ascend within a column, so a binary search finds the first one at or after r0.
    auto at = std::lower_bound(cells_.begin() + columnStart_[static_cast<std::size_t>(c)], end, r0,
                               [](const Cell& x, std::int64_t row) { return x.row < row; });
    for (; at != end && at->row <= r1; ++at) {
      if (at->low <= hi.y && at->high >= lo.y) return true;
    }
  }
  return false;
}

}  // namespace engine
