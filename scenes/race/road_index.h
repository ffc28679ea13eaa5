#pragma once
// A track's centreline as samples in a grid of buckets, for the questions a scene builder asks
// of thousands of ground points: how far is the road, and how low does it run near here.
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "scenes/tracks/track.h"

namespace scenes {

class RoadIndex {
 public:
  // Samples the centreline every spacing metres (at least 1). Keeps no reference to the track.
  explicit RoadIndex(const tracks::Track& track, float spacing = 5.0f);

  // Metres in the ground plane from (x, z) to the nearest sample, or radius when none is nearer.
  float Distance(float x, float z, float radius) const;
  // The lowest road height of the samples within radius metres of (x, z), or fallback when none.
  float LowestWithin(float x, float z, float radius, float fallback) const;
  // The samples, in travel order; valid as long as the index.
  const std::vector<engine::Vector3>& samples() const { return samples_; }

 private:
  template <class F>
  void ForEachNear(float x, float z, float radius, F&& visit) const;
  static unsigned long long Key(int cx, int cz) {
    return (static_cast<unsigned long long>(static_cast<unsigned>(cx)) << 32) | static_cast<unsigned>(cz);
  }

  static constexpr float kBucket = 50.0f;  // metres
  std::vector<engine::Vector3> samples_;
  std::unordered_map<unsigned long long, std::vector<int>> buckets_;
};

}  // namespace scenes
