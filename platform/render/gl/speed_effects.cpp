/*
 * Simulates and draws two signs of speed: puffs thrown up by wheels and streaks of air rushing
 * past a camera. Both measure speed from how a position moves between frames, through
 * MotionTracker, and turn it into a strength from 0 to 1. Spray is advanced by Step and then drawn
 * by Add, which changes nothing and so can serve several views; wind is advanced and drawn
 * together in Add, once per camera, after BeginFrame. State is kept by game object serial and
 * dropped when its owner goes unseen.
 */
#include "platform/render/gl/speed_effects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"

namespace engine {
namespace {

constexpr float kFastest = 150;  // metres per second: anything "faster" jumped (a respawn, a cut)

// xorshift32 on the caller's state (never 0): the same puffs and streaks on every run.
float Random01(std::uint32_t& state) {
  // A state of 0 would stay 0 through these shifts, which is why SeedFor sets the lowest bit.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
  return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

std::uint32_t SeedFor(std::uint64_t serial) { return static_cast<std::uint32_t>(serial * 2654435761u) | 1u; }

// With start 10 and full 30, a speed of 20 gives 0.5. The 0.01 floor avoids a zero divisor when
// both are equal.
float Clarity(float speed, float start, float full) { return mathf::Clamp01((speed - start) / std::max(full - start, 0.01f)); }

}  // namespace

// The first call just records the position, as there is nothing yet to measure against. A step of
// zero leaves last_ alone, so movement made meanwhile counts in the next real step.
float MotionTracker::Update(Vector3 position, float dt) {
  if (!started_) {
    started_ = true;
    last_ = position;
    return speed_;
  }
  if (!(dt > 0)) return speed_;
  const Vector3 moved = position - last_;
  last_ = position;
  const float speed = moved.magnitude() / dt;
  // Moving 5 m in 1/60 s reads as 300 m/s, a jump: speed restarts from 0 and the old direction is
  // kept.
  if (speed > kFastest) {
    speed_ = 0;
    return speed_;
  }
  // speed * dt is the distance moved, so this is a unit vector; at a standstill the last heading
  // stays.
  if (speed > 1e-4f) direction_ = moved / (speed * dt);
  // Eases towards the measured speed, by about 13% per step at 60 frames a second; the cap of 1
  // stops long steps overshooting.
  speed_ += (speed - speed_) * std::min(1.0f, dt * 8);
  return speed_;
}

void SprayField::Step(const std::vector<const WheelSpray*>& sprays, const std::vector<Vector3>& viewers, float dt) {
  for (auto& [serial, emitter] : emitters_) emitter.seen = false;
  const float step = dt > 0 ? dt : 0.0f;
  // The sprays within reach, nearest first.
  std::vector<std::pair<float, const WheelSpray*>> near;
  for (const WheelSpray* spray : sprays) {
    const Vector3 at = spray->transform().TransformPoint(spray->offset);
    float closest = kReach * kReach;
    for (Vector3 v : viewers) closest = std::min(closest, (v - at).sqrMagnitude());
    // Starting from the reach itself means that with no viewers nothing qualifies, and the
    // emitters are all erased below.
    if (closest < kReach * kReach) near.emplace_back(closest, spray);
  }
  std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t rank = 0; rank < near.size(); ++rank) {
    const WheelSpray* spray = near[rank].second;
    const Vector3 at = spray->transform().TransformPoint(spray->offset);
    const std::uint64_t serial = spray->gameObject().serial();
    auto [it, made] = emitters_.try_emplace(serial);
    Emitter& e = it->second;
    e.seen = true;
    if (made) e.random = SeedFor(serial);
    const float speed = e.motion.Update(at, step);
    // Old puffs move before new ones are made, since a new puff gets its share of this step at
    // birth.
    for (Puff& p : e.puffs) {
      p.age += step;
      p.velocity = p.velocity * std::max(0.0f, 1 - 1.5f * step) + Vector3{0, -1.2f * step, 0};  // air drag, settling
      p.position += p.velocity * step;
    }
    std::erase_if(e.puffs, [](const Puff& p) { return p.age >= p.lifetime; });

    const float clarity = Clarity(speed, spray->startSpeed, spray->fullSpeed);
    // Existing puffs live on here, but the debt is cleared so that emission does not resume with a
    // burst.
    if (clarity <= 0 || step <= 0 || rank >= static_cast<std::size_t>(kEmitting)) {
      e.owed = 0;
      continue;
    }
    // Carries fractions between frames: a rate of 40 at clarity 0.5 and 1/60 s owes a third of a
    // puff, so one appears about every third frame.
    e.owed += static_cast<double>(std::max(spray->rate, 0.0f) * clarity * step);
    const Vector3 ahead = e.motion.direction();
    const Vector3 side = Vector3::Cross(Vector3::up(), ahead).normalized();
    while (e.owed >= 1 && static_cast<int>(e.puffs.size()) < kMostPuffs) {
      e.owed -= 1;
      // Spread over the frame's travel, as if thrown up all along it; dragged on by the wheel.
      const float when = Random01(e.random);
      Puff p;
      p.velocity = ahead * (speed * (0.82f + 0.15f * Random01(e.random))) + Vector3{0, 1.5f + 2.0f * Random01(e.random), 0} +
                   side * (6 * (Random01(e.random) - 0.5f));
      // when is how far back in the step the puff was thrown. At 30 m/s, a 0.02 s step and when
      // 0.5, it starts 0.3 m behind the wheel, then flies for 0.01 s.
      p.position = at - ahead * (speed * step * when) + p.velocity * (step * when);
      p.age = step * when;
      p.lifetime = std::max(spray->lifetime, 0.05f) * (0.7f + 0.6f * Random01(e.random));
      p.size = std::max(spray->size, 0.01f) * (0.8f + 0.4f * Random01(e.random));
      p.color = spray->color;
      p.color.a *= 0.5f + 0.5f * clarity;
      e.puffs.push_back(p);
    }
    // When the puff limit ends the loop early, the unpaid debt would pile up; at most one puff is
    // carried over.
    e.owed = std::min(e.owed, 1.0);
  }
  std::erase_if(emitters_, [](const auto& entry) { return !entry.second.seen; });
}

int SprayField::Add(const ViewProjection& vp, QuadBatch& batch, const QuadLook& look) const {
  constexpr float kNearest = 3.5f;  // metres
  struct Sprite {
    float depth;
    Vector3 corners[4];
    Color color;
  };
  std::vector<Sprite> sprites;
  const Vector3 right = vp.rotation * Vector3::right(), up = vp.rotation * Vector3::up();
  for (const auto& [serial, e] : emitters_) {
    for (const Puff& p : e.puffs) {
      // Puffs at the lens would fill the screen (and cost as much): they thin out before it.
      const float depth = vp.Depth(p.position);
      if (depth < kNearest) continue;
      const float t = p.age / p.lifetime;
      const float h = 0.5f * p.size * (1 + 1.5f * t);
      Color c = p.color;
      // Halfway through its life and 5 m deep, a puff keeps 1 * 0.5 * 0.5, a quarter of its alpha.
      c.a *= mathf::Clamp01(t * 8) * (1 - t) * mathf::Clamp01((depth - kNearest) / 3);  // a quick swell, a long fade
      sprites.push_back({depth,
                         {p.position - right * h - up * h, p.position + right * h - up * h, p.position - right * h + up * h,
                          p.position + right * h + up * h},
                         c});
    }
  }
  // Farthest first across all emitters, because blending depends on drawing order.
  std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.depth > b.depth; });
  for (const Sprite& s : sprites) batch.Add(look, s.corners, {0, 0}, {1, 1}, s.color);
  return static_cast<int>(sprites.size());
}

int SprayField::puffCount() const {
  int n = 0;
  for (const auto& [serial, e] : emitters_) n += static_cast<int>(e.puffs.size());
  return n;
}

namespace {

constexpr int kMostStreaks = 200;
constexpr float kNear = 1.5f, kFar = 32;  // metres ahead of the camera where the air is kept
constexpr float kExposure = 0.06f;        // seconds of travel a streak shows
constexpr float kLongest = 4;             // metres
constexpr float kPixelWidth = 0.011f;     // width over depth and the view's half height: about 4 px at 720p

// A point of air in the ring round the view's middle (clear of the bike), depth from..to.
Vector3 SpawnAir(std::uint32_t& random, float tanHalfFov, float aspect, float from, float to) {
  const float z = from + (to - from) * Random01(random);
  const float angle = 2 * mathf::kPi * Random01(random);
  // At most 1.05 of the half view, inside the 1.1 limit in Add, so a fresh point is not thrown out
  // at once.
  const float ring = 0.55f + 0.5f * Random01(random);
  return {std::cos(angle) * ring * z * tanHalfFov * aspect, std::sin(angle) * ring * z * tanHalfFov, z};
}

}  // namespace

// Call before the frame's Adds: a camera not drawn since the previous call loses its air and its
// measured speed.
void WindStreakField::BeginFrame() {
  std::erase_if(cameras_, [](const auto& entry) { return !entry.second.seen; });
  for (auto& [serial, air] : cameras_) air.seen = false;
}

int WindStreakField::Add(const Camera& camera, const WindStreaks& streaks, const ViewProjection& vp, float aspect, float dt,
                         QuadBatch& batch, const QuadLook& look) {
  const std::uint64_t serial = camera.gameObject().serial();
  auto [it, made] = cameras_.try_emplace(serial);
  Air& air = it->second;
  air.seen = true;
  if (made) air.random = SeedFor(serial);
  const float step = dt > 0 ? dt : 0.0f;
  const float speed = air.motion.Update(vp.position, step);
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * mathf::kDeg2Rad);
  const int count = std::clamp(streaks.count, 0, kMostStreaks);
  while (static_cast<int>(air.points.size()) < count) air.points.push_back(SpawnAir(air.random, tanHalf, aspect, kNear, kFar));
  // The loop above can only grow the list; this trims it when count has dropped.
  air.points.resize(static_cast<std::size_t>(count));

  // The air rushes back past the camera; what has passed, or left the view, comes again ahead.
  for (Vector3& p : air.points) {
    // Points are kept in camera space with z ahead, so they turn with the camera and travel alone
    // moves them.
    p.z -= speed * step;
    if (p.z < kNear || std::fabs(p.x) > p.z * tanHalf * aspect * 1.1f || std::fabs(p.y) > p.z * tanHalf * 1.1f) {
      p = SpawnAir(air.random, tanHalf, aspect, kFar * 0.6f, kFar);
    }
  }
  const float clarity = Clarity(speed, streaks.startSpeed, streaks.fullSpeed);
  // Rounding up shows at least one streak once clarity leaves 0, if count allows; hidden points
  // keep moving too.
  const int shown = static_cast<int>(std::ceil(static_cast<float>(count) * clarity));
  const float length = std::min(speed * kExposure, kLongest);
  const Vector3 forward = vp.rotation * Vector3::forward();
  for (int i = 0; i < shown; ++i) {
    const Vector3 local = air.points[static_cast<std::size_t>(i)];
    const Vector3 head = vp.position + vp.rotation * local;
    const Vector3 tail = head + forward * length;
    // Perpendicular to both the streak and the line of sight, so the quad faces the camera;
    // scaling by depth holds its width on screen.
    const Vector3 across = Vector3::Cross(forward, head - vp.position).normalized() * (0.5f * kPixelWidth * local.z * tanHalf);
    Color c = streaks.color;
    // Fades over the nearest 3 m and the farthest 8 m hide points vanishing and reappearing.
    c.a *= clarity * mathf::Clamp01((local.z - kNear) / 3) * mathf::Clamp01((kFar - local.z) / 8);
    const Vector3 corners[4] = {head - across, head + across, tail - across, tail + across};
    batch.Add(look, corners, {0, 0}, {1, 1}, c);  // u across, v from the head back along the streak
  }
  return shown;
}

}  // namespace engine
