/*
 * Computes poses and spots from a track without keeping any state, so each call works them out
 * afresh. Route points and position checkpoints divide the whole loop evenly. Gates and obstacles
 * cover one level's stretch instead: StretchOf finds it from the grid and finish poses, and
 * GateDistances divides it. Both use that same division, which keeps each obstacle between its
 * gates.
 */
#include "scenes/tracks/track_markers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tracks {
namespace {

constexpr float kRouteSpacing = 25.0f;       // metres
constexpr float kCheckpointSpacing = 150.0f;  // metres
constexpr float kCheckpointStart = 50.0f;     // metres past the grid
constexpr float kLastGateBeforeFinish = 40.0f;
constexpr float kMetresPerGate = 600.0f;
constexpr float kObstacleInset = 1.5f;  // metres inside the road's edge

Pose PoseAt(const Track& track, float distance) {
  const TrackPoint p = track.At(distance);
  return {p.position, p.heading};
}

// Evenly spread stations round the loop, about `spacing` apart.
int StationCount(const Track& track, float spacing) {
  // Rounding the count makes the spacing fit the loop exactly: 1010 m at 25 m gives 40 stations
  // 25.25 m apart.
  return std::max(1, static_cast<int>(std::lround(track.length() / spacing)));
}

// The stretch a level races over its track: from the player's grid place forward to its finish.
struct RaceStretch {
  const Track* track;  // one of the catalog's, which live until the program ends
  float start;         // metres along the track
  float length;        // metres
};

std::optional<RaceStretch> StretchOf(Layout layout, int level) {
  const std::optional<Group> group = GroupForLevel(level);
  const std::optional<Pose> finish = FinishFor(layout, level);
  if (!group || !finish) return std::nullopt;
  const Track& track = TrackFor(layout, *group);
  const float start = track.Nearest(GridFor(layout, *group).player.position).distance;
  const float end = track.Nearest(finish->position).distance;
  // Ahead wraps, so a finish with a smaller track distance than the grid still gives a forward
  // length.
  return RaceStretch{&track, start, track.Ahead(start, end)};
}

// Distances along the track of the level's chained gates.
std::vector<float> GateDistances(const RaceStretch& stretch) {
  const float reach = std::max(stretch.length - kLastGateBeforeFinish, 0.0f);
  // A 1500 m stretch gives 2.5, rounded to 3 gates at about 487, 973 and 1460 m from the start. A
  // very short one still gets 2.
  const int count = std::clamp(static_cast<int>(std::lround(stretch.length / kMetresPerGate)), 2, 6);
  std::vector<float> out;
  // Distances are left unwrapped and may exceed the track's length; At wraps them, and
  // ObstacleSpots needs them increasing.
  for (int k = 1; k <= count; ++k) out.push_back(stretch.start + reach * static_cast<float>(k) / count);
  return out;
}

}  // namespace

std::vector<Pose> RoutePoints(const Track& track) {
  const int count = StationCount(track, kRouteSpacing);
  std::vector<Pose> out;
  out.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) out.push_back(PoseAt(track, track.length() * static_cast<float>(k) / count));
  return out;
}

std::vector<Checkpoint> PositionCheckpoints(const Track& track) {
  const int count = StationCount(track, kCheckpointSpacing);
  std::vector<Checkpoint> out;
  out.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    // With two or more checkpoints the spacing is at least 112.5 m, so the 50 m shift cannot carry
    // the last one past the loop's end.
    const float distance = kCheckpointStart + track.length() * static_cast<float>(k) / count;
    out.push_back({distance, PoseAt(track, distance)});
  }
  return out;
}

std::vector<Pose> ChainedGates(Layout layout, int level) {
  const std::optional<RaceStretch> stretch = StretchOf(layout, level);
  if (!stretch) return {};
  std::vector<Pose> out;
  for (float d : GateDistances(*stretch)) out.push_back(PoseAt(*stretch->track, d));
  return out;
}

std::vector<engine::Vector3> ObstacleSpots(Layout layout, int level) {
  const std::optional<RaceStretch> stretch = StretchOf(layout, level);
  if (!stretch) return {};
  const Track& track = *stretch->track;
  const float offset = track.width() / 2 - kObstacleInset;
  std::vector<engine::Vector3> out;
  float previous = stretch->start;
  // Even levels begin on the right, odd ones on the left.
  float side = level % 2 == 0 ? 1.0f : -1.0f;
  for (float gate : GateDistances(*stretch)) {
    // The midpoint relies on unwrapped distances: on a 1000 m loop, 900 and 1100 meet at 1000,
    // whereas 900 and 100 would give 500, across the loop.
    const TrackPoint p = track.At((previous + gate) / 2);
    const engine::Vector3 right{p.tangent.z, 0, -p.tangent.x};
    // Normalizing undoes the shortening of the horizontal tangent on slopes, so the offset stays
    // in true metres.
    out.push_back(p.position + right.normalized() * (side * offset));
    side = -side;
    previous = gate;
  }
  return out;
}

}  // namespace tracks
