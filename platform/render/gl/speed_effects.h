#pragma once
// What the renderer adds to a fast scene from how its objects move between frames: the puffs of
// the WheelSprays near the cameras, and each camera's WindStreaks. Both keep their state from
// frame to frame here, never in the scene, and forget what is no longer drawn.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/quad_batch.h"
#include "platform/render/gl/view_projection.h"
#include "platform/render/scene/wheel_spray.h"
#include "platform/render/scene/wind_streaks.h"

namespace engine {

// The speed of a point from frame to frame, smoothed; a jump (a respawn, a cut to another shot)
// is no speed.
class MotionTracker {
 public:
  // Moves on to position after dt scaled seconds (dt 0, a still frame, changes nothing). Returns
  // the smoothed speed, metres per second.
  float Update(Vector3 position, float dt);
  float speed() const { return speed_; }
  Vector3 direction() const { return direction_; }  // of the last motion; zero before any

 private:
  bool started_ = false;
  Vector3 last_;
  Vector3 direction_;
  float speed_ = 0;
};

class SprayField {
 public:
  // Moves every puff on by dt scaled seconds and lets the kEmitting sprays nearest a viewer emit
  // (the others within reach only keep their puffs; the rest, and any spray not in sprays, are
  // forgotten). sprays: valid for this call.
  void Step(const std::vector<const WheelSpray*>& sprays, const std::vector<Vector3>& viewers, float dt);
  // Adds the puffs, far first, as camera-facing quads. Returns the quads added.
  int Add(const ViewProjection& vp, QuadBatch& batch, const QuadLook& look) const;
  int puffCount() const;

  static constexpr float kReach = 45;    // metres from a viewer within which sprays are kept
  static constexpr int kEmitting = 4;    // the sprays nearest a viewer that emit: the pack's fill costs
  static constexpr int kMostPuffs = 24;  // alive per spray

 private:
  struct Puff {
    Vector3 position, velocity;
    float age, lifetime, size;
    Color color;
  };
  struct Emitter {
    MotionTracker motion;
    std::vector<Puff> puffs;
    double owed = 0;  // puffs owed by the rate
    std::uint32_t random = 1;
    bool seen = false;
  };
  std::unordered_map<std::uint64_t, Emitter> emitters_;  // by the object's serial
};

class WindStreakField {
 public:
  // Call once per frame before the cameras: a camera not drawn since the last call is forgotten.
  void BeginFrame();
  // Moves camera's air on by dt scaled seconds and adds its streaks to batch. aspect: width over
  // height of the camera's picture. Returns the streaks added.
  int Add(const Camera& camera, const WindStreaks& streaks, const ViewProjection& vp, float aspect, float dt,
          QuadBatch& batch, const QuadLook& look);

 private:
  struct Air {
    MotionTracker motion;
    std::vector<Vector3> points;  // in the camera's space: x right, y up, z ahead
    std::uint32_t random = 1;
    bool seen = false;
  };
  std::unordered_map<std::uint64_t, Air> cameras_;  // by the camera object's serial
};

}  // namespace engine
