/*
 * Each step ages and moves the live particles, drops the expired ones, and only then emits, so new
 * particles are first moved on the following step. Update feeds Simulate the frame's scaled time,
 * and Simulate hands Emit a whole count while pending_ carries the remainder. Emit draws its
 * directions from the generator state kept in randomState_.
 */
#include "platform/render/scene/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() { playing_ = true; }

void ParticleSystem::Stop() {
  playing_ = false;
  pending_ = 0;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Simulate(float dt) {
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(dt > 0)) return;
  const Vector3 gravity{0, -kGravity * gravityModifier, 0};
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity already acts on the move of the same step.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  const float rate = emissionRate > 0 ? emissionRate : 0.0f;  // NaN too
  // At rate 10 and dt 0.016 each step adds 0.16; the seventh reaches 1.12, emits one and keeps
  // 0.12.
  pending_ += static_cast<double>(rate) * dt;
  const double whole = std::floor(pending_);
  pending_ -= whole;
  // Capped while still a double, since converting a value beyond int's range is undefined.
  Emit(static_cast<int>(std::min(whole, static_cast<double>(std::max(maxParticles, 0)))));
}

void ParticleSystem::Emit(int count) {
  const int room = std::max(maxParticles, 0) - particleCount();
  const int n = std::min(count, room);
  if (n <= 0) return;
  const Transform& t = transform();
  const Vector3 origin = t.position();
  const Quaternion rotation = t.rotation();
  for (int i = 0; i < n; ++i) {
    Particle p;
    p.position = origin;
    p.velocity = rotation * RandomDirection() * startSpeed;
    p.lifetime = startLifetime > 1e-3f ? startLifetime : 1e-3f;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

float ParticleSystem::Random01() {
  // Reseeds on first use and whenever randomSeed changes. Xorshift can't leave a zero state, hence
  // the constant for seed 0.
  if (randomState_ == 0 || seededWith_ != randomSeed) {
    seededWith_ = randomSeed;
    randomState_ = randomSeed != 0 ? randomSeed : 0x9e3779b9u;
  }
  // xorshift32: the same sequence everywhere.
  randomState_ ^= randomState_ << 13;
  randomState_ ^= randomState_ >> 17;
  randomState_ ^= randomState_ << 5;
  return static_cast<float>(randomState_ >> 8) / static_cast<float>(1u << 24);
}

Vector3 ParticleSystem::RandomDirection() {
  // Uniform over the cap of the cone around +z.
  const float spread = mathf::Clamp(spreadAngle, 0, 180) * mathf::kDeg2Rad;
  // Equal steps in cosine cover equal areas of a sphere, so drawing the cosine evenly avoids
  // crowding around the axis.
  const float cosTheta = 1 - Random01() * (1 - std::cos(spread));
  const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  const float phi = Random01() * 2 * mathf::kPi;
  return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

}  // namespace engine
