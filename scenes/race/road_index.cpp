/*
 * Files the centreline samples under square buckets of ground, so that a query looks through the
 * few buckets its circle touches instead of the whole track. Both public queries run on
 * ForEachNear and differ in what they keep of each sample.
 */
#include "scenes/race/road_index.h"

#include <algorithm>
#include <cmath>

namespace scenes {

RoadIndex::RoadIndex(const tracks::Track& track, float spacing) {
  const int count = std::max(4, static_cast<int>(track.length() / std::max(spacing, 1.0f)));
  samples_.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    const engine::Vector3 p = track.At(track.length() * static_cast<float>(k) / static_cast<float>(count)).position;
    // Floor, not a plain cast: x = -10 belongs in bucket -1, while a cast would fold it into
    // bucket 0.
    buckets_[Key(static_cast<int>(std::floor(p.x / kBucket)), static_cast<int>(std::floor(p.z / kBucket)))].push_back(k);
    samples_.push_back(p);
  }
}

template <class F>
void RoadIndex::ForEachNear(float x, float z, float radius, F&& visit) const {
  const int x0 = static_cast<int>(std::floor((x - radius) / kBucket)), x1 = static_cast<int>(std::floor((x + radius) / kBucket));
  const int z0 = static_cast<int>(std::floor((z - radius) / kBucket)), z1 = static_cast<int>(std::floor((z + radius) / kBucket));
  for (int cx = x0; cx <= x1; ++cx) {
    for (int cz = z0; cz <= z1; ++cz) {
      const auto found = buckets_.find(Key(cx, cz));
      if (found == buckets_.end()) continue;
      for (int k : found->second) {
        const engine::Vector3& p = samples_[static_cast<std::size_t>(k)];
        const float d = std::hypot(p.x - x, p.z - z);
        // Buckets reach past the circle, hence the exact test; a sample at just radius is left
        // out.
        if (d < radius) visit(p, d);
      }
    }
  }
}

float RoadIndex::Distance(float x, float z, float radius) const {
  float best = radius;
  ForEachNear(x, z, radius, [&](const engine::Vector3&, float d) { best = std::min(best, d); });
  return best;
}

float RoadIndex::LowestWithin(float x, float z, float radius, float fallback) const {
  bool any = false;
  float lowest = 0;
  ForEachNear(x, z, radius, [&](const engine::Vector3& p, float) {
    // The first sample replaces the starting 0, which would otherwise win on a road above zero.
    lowest = any ? std::min(lowest, p.y) : p.y;
    any = true;
  });
  return any ? lowest : fallback;
}

}  // namespace scenes
