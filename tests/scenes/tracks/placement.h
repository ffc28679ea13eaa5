#pragma once
// How a pose stands on a track, for the checks of the track data.
#include "scenes/tracks/track_catalog.h"

namespace tracks::test_support {

struct Placement {
  float distance;      // metres along the track
  float lateral;       // metres right of the centreline
  float headingError;  // degrees from the track's heading to the pose's yaw
  float height;        // metres of the pose above the road surface
};

inline Placement Place(const Track& track, const Pose& pose) {
  const TrackProjection p = track.Nearest(pose.position);
  return {p.distance, p.lateral, engine::mathf::DeltaAngle(p.point.heading, pose.yaw),
          pose.position.y - p.point.position.y};
}

// Signed metres from `from` to `to` along the travel, the short way round the loop.
inline float Along(const Track& track, float from, float to) {
  const float ahead = track.Ahead(from, to);
  return ahead <= track.length() / 2 ? ahead : ahead - track.length();
}

}  // namespace tracks::test_support
