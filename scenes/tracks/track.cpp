/*
 * Builds a closed spline from control points and answers questions about it in metres. The
 * constructor checks the points, turns each into the cubic leading to the next point, then walks
 * the cubics to fill a table pairing distance with the parameter u. Queries run the other way:
 * Wrap brings a distance onto the loop, ParameterAt looks up its u, and the cubic at u gives
 * position and tangent. Nearest searches the same table for a starting guess. Nothing changes
 * after construction.
 */
#include "scenes/tracks/track.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tracks {
namespace {

using engine::Vector3;

constexpr double kTableStep = 0.5;   // metres of chord per arc-length station
constexpr float kMinSpacing = 0.01f;  // metres between consecutive control points

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Yaw 0 faces +z and 90 faces +x, hence x before z in atan2. A result of -180 is folded to 180 so
// that each direction has a single value.
float HeadingOf(Vector3 direction) {
  float h = std::atan2(direction.x, direction.z) * engine::mathf::kRad2Deg;
  return h <= -180.0f ? h + 360.0f : h;
}

float HorizontalDistanceSq(float x0, float z0, Vector3 p) {
  const float dx = p.x - x0, dz = p.z - z0;
  return dx * dx + dz * dz;
}

}  // namespace

Track::Track(std::span<const Vector3> controlPoints, float width)
    : points_(controlPoints.begin(), controlPoints.end()), width_(width) {
  const size_t n = points_.size();
  if (n < 4) throw std::invalid_argument("a track needs at least 4 control points");
  if (!std::isfinite(width) || width <= 0) throw std::invalid_argument("a track needs a width above 0");
  for (size_t i = 0; i < n; ++i) {
    if (!IsFinite(points_[i])) throw std::invalid_argument("a track's control points must be finite");
    // The modulo includes the closing pair, last to first. This minimum gap also keeps the knot
    // intervals below, which are divisors, above zero.
    if (Vector3::Distance(points_[i], points_[(i + 1) % n]) < kMinSpacing)
      throw std::invalid_argument("a track's consecutive control points must be at least 1 cm apart");
  }

  // Centripetal knots (alpha 1/2): the tangents below are those of the Barry-Goldman pyramid,
  // rescaled to each segment's own parameter range.
  segments_.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const Vector3 p0 = points_[(i + n - 1) % n], p1 = points_[i], p2 = points_[(i + 1) % n],
                  p3 = points_[(i + 2) % n];
    const float d01 = std::sqrt(Vector3::Distance(p0, p1)), d12 = std::sqrt(Vector3::Distance(p1, p2)),
                d23 = std::sqrt(Vector3::Distance(p2, p3));
    // With equal intervals this reduces to (p2 - p0) / 2, the ordinary Catmull-Rom tangent. The
    // final factor d12 converts it to a slope over t from 0 to 1.
    const Vector3 m1 = ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12) * d12;
    const Vector3 m2 = ((p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23) * d12;
    // Hermite form as a polynomial: t = 0 gives p1 with slope m1, and at t = 1 the terms sum to p2
    // with slope m2, so neighbouring segments join.
    segments_.push_back({p1, m1, (p2 - p1) * 3.0f - m1 * 2.0f - m2, (p1 - p2) * 2.0f + m1 + m2});
  }

  // The table needs every segment in place first, as the last step of one segment is evaluated at
  // the start of the next.
  stations_.push_back({0.0, 0.0, points_[0].x, points_[0].z});
  double total = 0;
  for (size_t i = 0; i < n; ++i) {
    const double chord = Vector3::Distance(points_[i], points_[(i + 1) % n]);
    // Steps are even in parameter, not in metres: a 10.2 m chord gets 21 of them, and a curved
    // segment is somewhat longer than its chord.
    const int steps = std::max(2, static_cast<int>(std::ceil(chord / kTableStep)));
    Vector3 previous = points_[i];
    for (int k = 1; k <= steps; ++k) {
      const double u = static_cast<double>(i) + static_cast<double>(k) / steps;
      const Vector3 p = PositionAtParameter(u);
      total += Vector3::Distance(previous, p);
      previous = p;
      stations_.push_back({total, u, p.x, p.z});
    }
  }
  length_ = total;
}

double Track::Wrap(double distance) const {
  if (!std::isfinite(distance)) return 0;
  double d = std::fmod(distance, length_);
  if (d < 0) d += length_;
  // Adding the length to a tiny negative remainder can round to the length itself, which must read
  // as 0. On a 1000 m loop, -30 becomes 970.
  return d >= length_ ? 0 : d;
}

double Track::ParameterAt(double distance) const {
  // Finds the first station beyond the distance, so the one before it is the lower neighbour.
  // Between stations at 10.0 m (u 2.00) and 10.5 m (u 2.05), 10.25 m gives u 2.025.
  auto it = std::upper_bound(stations_.begin(), stations_.end(), distance,
                             [](double d, const Station& s) { return d < s.distance; });
  if (it == stations_.begin()) return 0;
  if (it == stations_.end()) return stations_.back().u;
  const Station& lo = *(it - 1);
  const Station& hi = *it;
  const double span = hi.distance - lo.distance;
  const double f = span > 0 ? (distance - lo.distance) / span : 0;
  return lo.u + (hi.u - lo.u) * f;
}

Vector3 Track::PositionAtParameter(double u) const {
  // Negative values are clamped before the cast to an unsigned type. The upper clamp lets u = n,
  // the loop's end, read as the last segment at t = 1.
  const size_t i = std::min(static_cast<size_t>(std::max(u, 0.0)), segments_.size() - 1);
  const float t = static_cast<float>(u - static_cast<double>(i));
  const Cubic& s = segments_[i];
  return s.a + (s.b + (s.c + s.d * t) * t) * t;
}

Vector3 Track::DerivativeAtParameter(double u) const {
  const size_t i = std::min(static_cast<size_t>(std::max(u, 0.0)), segments_.size() - 1);
  const float t = static_cast<float>(u - static_cast<double>(i));
  const Cubic& s = segments_[i];
  return s.b + (s.c * 2.0f + s.d * (3.0f * t)) * t;
}

TrackPoint Track::PointAtParameter(double u) const {
  // The derivative is per unit of t, so its length varies along the road; only its direction is
  // kept.
  Vector3 tangent = DerivativeAtParameter(u).normalized();
  return {PositionAtParameter(u), tangent, HeadingOf(tangent)};
}

TrackPoint Track::At(float distance) const { return PointAtParameter(ParameterAt(Wrap(distance))); }

TrackProjection Track::Nearest(Vector3 point) const {
  // The closest station, then a ternary search over the half metres either side of it.
  size_t best = 0;
  float bestSq = HorizontalDistanceSq(stations_[0].x, stations_[0].z, point);
  // Every station is tried, since a winding road can have several locally nearest places. A tie
  // keeps the earlier station.
  for (size_t k = 1; k < stations_.size(); ++k) {
    const float sq = HorizontalDistanceSq(stations_[k].x, stations_[k].z, point);
    if (sq < bestSq) {
      bestSq = sq;
      best = k;
    }
  }
  auto horizontalSq = [&](double d) {
    const Vector3 p = PositionAtParameter(ParameterAt(Wrap(d)));
    return HorizontalDistanceSq(p.x, p.z, point);
  };
  // The bracket may reach below 0 or past the length; horizontalSq wraps, so the search can cross
  // the start line.
  double lo = stations_[best].distance - 1.5 * kTableStep, hi = stations_[best].distance + 1.5 * kTableStep;
  // Each round keeps two thirds of the bracket, so 48 rounds shrink 1.5 m to about 5e-9 m.
  for (int k = 0; k < 48; ++k) {
    const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (horizontalSq(m1) < horizontalSq(m2)) {
      hi = m2;
    } else {
      lo = m1;
    }
  }
  const double distance = Wrap((lo + hi) / 2);
  TrackProjection out;
  out.distance = static_cast<float>(distance);
  out.point = PointAtParameter(ParameterAt(distance));
  const Vector3 right{out.point.tangent.z, 0, -out.point.tangent.x};
  const Vector3 offset{point.x - out.point.position.x, 0, point.z - out.point.position.z};
  const float rightLength = right.magnitude();
  // On a slope the tangent's horizontal part is shorter than 1, so dividing by it keeps the result
  // in metres.
  out.lateral = rightLength > 0 ? Vector3::Dot(offset, right) / rightLength : 0;
  return out;
}

float Track::Ahead(float from, float to) const {
  // On a 1000 m loop, from 900 to 50 is -850, which wraps to 150. Equal distances give 0.
  return static_cast<float>(Wrap(static_cast<double>(to) - static_cast<double>(from)));
}

}  // namespace tracks
