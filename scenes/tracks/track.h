#pragma once
// A closed road centreline: a centripetal Catmull-Rom spline through control points (no cusps,
// no loops inside a segment, C1 everywhere), measured by arc length so that distances along the
// track are metres. The road is flat across: the centreline's height is the surface height.
#include <span>
#include <vector>

#include "platform/engine/math.h"

namespace tracks {

// A point of the centreline and the direction of travel there.
struct TrackPoint {
  engine::Vector3 position;  // world metres, on the road surface
  engine::Vector3 tangent;   // unit length, direction of travel (climbs and falls with the road)
  float heading = 0;         // yaw of the direction of travel, degrees in (-180, 180]
};

// Where a point lies relative to the track, judged in the horizontal plane.
struct TrackProjection {
  float distance = 0;  // metres along the track of the nearest centreline point, [0, length)
  float lateral = 0;   // metres right of the centreline, looking along the travel (left < 0)
  TrackPoint point;    // that nearest centreline point
};

class Track {
 public:
  // Needs at least 4 finite control points, consecutive ones (the last and the first too) at
  // least 1 cm apart, and a finite width > 0 in metres; throws std::invalid_argument otherwise.
  // Costs about one evaluation per half metre of road; the track keeps its own copies.
  Track(std::span<const engine::Vector3> controlPoints, float width);

  // Metres once round the loop.
  float length() const { return static_cast<float>(length_); }
  // Road width in metres.
  float width() const { return width_; }
  // The control points, in travel order; valid as long as the track.
  const std::vector<engine::Vector3>& controlPoints() const { return points_; }

  // The centreline at distance metres past the first control point. Any distance is wrapped
  // onto the loop (negative ones count backwards); a non-finite one reads as 0. O(log n).
  TrackPoint At(float distance) const;
  // The centreline point nearest to point in the horizontal plane (height ignored). O(n).
  TrackProjection Nearest(engine::Vector3 point) const;
  // Metres from distance `from` forward to distance `to` in the direction of travel, [0, length).
  float Ahead(float from, float to) const;

 private:
  struct Cubic {  // p(t) = a + t (b + t (c + t d)), t in [0, 1]
    engine::Vector3 a, b, c, d;
  };
  struct Station {  // a point of the arc-length table
    double distance;
    double u;  // segment index + parameter in it
    float x, z;
  };

  double Wrap(double distance) const;
  double ParameterAt(double distance) const;
  engine::Vector3 PositionAtParameter(double u) const;
  engine::Vector3 DerivativeAtParameter(double u) const;
  TrackPoint PointAtParameter(double u) const;

  std::vector<engine::Vector3> points_;
  std::vector<Cubic> segments_;
  std::vector<Station> stations_;  // from distance 0 to length_, increasing
  double length_ = 0;
  float width_ = 0;
};

}  // namespace tracks
