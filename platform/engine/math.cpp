/*
 * Does the longer vector, rotation and matrix arithmetic. Building a rotation from axes and
 * reading Euler angles both go through a 3x3 matrix indexed [row][column], whose columns are where
 * x, y and z end up. A zero axis, a zero quaternion or a singular matrix yields the identity.
 * Matrix conversion expects a unit quaternion: eulerAngles normalises first, while TRS uses what
 * it is given.
 */
#include "platform/engine/math.h"

namespace engine {
namespace {

struct Mat3 {
  float r[3][3];
};

// For 90 degrees about y, q is about (0, 0.707, 0, 0.707), so r[0][2] = 2 * 0.5 = 1: +z turns to
// +x.
Mat3 ToMatrix(const Quaternion& q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

Quaternion FromMatrix(const Mat3& m) {
  const float trace = m.r[0][0] + m.r[1][1] + m.r[2][2];
  Quaternion q;
  // For a rotation matrix the trace is 4w² - 1, so s equals 4|w| and is above 2 here, a sound
  // divisor. The identity has trace 3, giving s = 4 and w = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m.r[2][1] - m.r[1][2]) / s, (m.r[0][2] - m.r[2][0]) / s, (m.r[1][0] - m.r[0][1]) / s, 0.25f * s};
  } else if (m.r[0][0] > m.r[1][1] && m.r[0][0] > m.r[2][2]) {
    // With w small, the largest diagonal entry picks the largest of x, y and z to divide by. A
    // half turn about x has diagonal 1, -1, -1, so s = 4 and x = 1.
    float s = std::sqrt(1.0f + m.r[0][0] - m.r[1][1] - m.r[2][2]) * 2;
    q = {0.25f * s, (m.r[0][1] + m.r[1][0]) / s, (m.r[0][2] + m.r[2][0]) / s, (m.r[2][1] - m.r[1][2]) / s};
  } else if (m.r[1][1] > m.r[2][2]) {
    float s = std::sqrt(1.0f + m.r[1][1] - m.r[0][0] - m.r[2][2]) * 2;
    q = {(m.r[0][1] + m.r[1][0]) / s, 0.25f * s, (m.r[1][2] + m.r[2][1]) / s, (m.r[0][2] - m.r[2][0]) / s};
  } else {
    float s = std::sqrt(1.0f + m.r[2][2] - m.r[0][0] - m.r[1][1]) * 2;
    q = {(m.r[0][2] + m.r[2][0]) / s, (m.r[1][2] + m.r[2][1]) / s, 0.25f * s, (m.r[1][0] - m.r[0][1]) / s};
  }
  return q.normalized();
}

}  // namespace

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.magnitude();
  // Snapping to the target prevents overshoot, and the tiny-distance test keeps the division below
  // away from zero. Going from 0 to 10 along x, a step of 3 gives 3 and a step of 12 gives 10.
  if (dist <= maxDelta || dist < 1e-9f) return target;
  return current + d / dist * maxDelta;
}

float Vector3::Angle(Vector3 a, Vector3 b) {
  float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  if (denom < 1e-12f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos returns NaN, hence the clamp.
  return std::acos(mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * mathf::kRad2Deg;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  // Quaternions store half the angle: 90 degrees about y becomes (0, sin 45, 0, cos 45).
  float half = degrees * mathf::kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  // The rightmost factor acts on a vector first. eulerAngles takes its formulas from this same
  // order, so the two must change together.
  return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  // Up cross forward gives right in this convention: (0,1,0) x (0,0,1) = (1,0,0). The result is
  // zero when the two are parallel.
  Vector3 r = Vector3::Cross(upwards, f).normalized();
  if (r.sqrMagnitude() == 0.0f) {
    // Looking straight along the up axis: any perpendicular will do.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f).normalized();
    // The second cross product stays perpendicular to f. For f = (0,1,0) the first gives (0,0,1)
    // and this one (-1,0,0), so u becomes (0,0,1).
    r = Vector3::Cross(r, f).normalized();
  }
  // f and r are perpendicular unit vectors, so u already has length 1.
  Vector3 u = Vector3::Cross(f, r);
  Mat3 m{{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}};
  return FromMatrix(m);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = mathf::Clamp01(t);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near-equal inputs would divide by a sine close to zero, so they are blended linearly and
  // normalised. This also keeps a dot product rounded above 1 away from acos. The limit is about
  // 1.8 degrees between the quaternions, or 3.6 degrees of rotation.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float theta = std::acos(d);
  float sa = std::sin((1 - t) * theta) / std::sin(theta);
  float sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The dot product is the cosine of half the angle between the rotations, and its sign carries no
  // meaning. Identity against 90 degrees about y gives 0.707, so 45 degrees, doubled to 90.
  float d = std::fabs(Dot(a.normalized(), b.normalized()));
  return 2.0f * std::acos(std::min(d, 1.0f)) * mathf::kRad2Deg;
}

Quaternion Quaternion::normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < 1e-12f) return identity();
  return {x / n, y / n, z / n, w / n};
}

Vector3 Quaternion::eulerAngles() const {
  // R = Ry * Rx * Rz, so R[1][2] = -sin(x).
  Mat3 m = ToMatrix(normalized());
  float sx = mathf::Clamp(-m.r[1][2], -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  // Both atan2 calls read entries scaled by cos(x), which fade to nothing as x nears 90 or 270
  // degrees. The limit leaves out roughly the last 0.8 degrees.
  if (std::fabs(sx) < 0.9999f) {
    ey = std::atan2(m.r[0][2], m.r[2][2]);
    ez = std::atan2(m.r[1][0], m.r[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    ey = std::atan2(-m.r[2][0], m.r[0][0]);
    // At x = 90 only y - z can be recovered, and at x = 270 only y + z. Euler(90, 50, 20) comes
    // back as about (90, 30, 0).
    ez = 0.0f;
  }
  return {mathf::Repeat360(ex * mathf::kRad2Deg), mathf::Repeat360(ey * mathf::kRad2Deg),
          mathf::Repeat360(ez * mathf::kRad2Deg)};
}

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
  Mat3 r = ToMatrix(q);
  Matrix4x4 out;
  for (int row = 0; row < 3; ++row) {
    // Scaling whole columns means scale acts first, then rotation, then translation. With no
    // rotation, s.x = 2 and p.x = 5, the point (1,0,0) lands on (7,0,0).
    out.at(row, 0) = r.r[row][0] * s.x;
    out.at(row, 1) = r.r[row][1] * s.y;
    out.at(row, 2) = r.r[row][2] * s.z;
    out.at(row, 3) = 0;
  }
  out.at(0, 3) = p.x;
  out.at(1, 3) = p.y;
  out.at(2, 3) = p.z;
  out.at(3, 0) = out.at(3, 1) = out.at(3, 2) = 0;
  out.at(3, 3) = 1;
  return out;
}

// The product applies o first and this matrix second, so a parent's matrix goes on the left of its
// child's.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 out;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
      out.at(row, col) = sum;
    }
  }
  return out;
}

// Ignores the bottom row and does no perspective divide, so it suits matrices whose last row is 0,
// 0, 0, 1, as TRS builds.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column. Scale still applies, so a unit direction may not stay unit
// length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion; fine for the handful of matrices inverted per frame.
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands the determinant from cofactors already computed above, so those entries must be filled
  // first.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 out;
  // A new Matrix4x4 is the identity, which is what a singular input returns. The limit is
  // absolute: a uniform scale of 1e-6 has determinant 1e-18 and is inverted, while 1e-7 gives
  // 1e-21 and is not.
  if (std::fabs(det) < 1e-20f) return out;
  for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
  return out;
}

}  // namespace engine
