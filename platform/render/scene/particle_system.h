#pragma once
// A simple particle emitter, simulated on the CPU in scaled time (it stands still at time scale
// 0). Particles start at the object's position, fly out along its forward axis within a cone,
// fall with gravity, and are drawn as camera-facing squares that fade out over their life.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/scene/texture2d.h"

namespace engine {

enum class ParticleBlend { Alpha, Additive };

struct Particle {
  Vector3 position;  // world units
  Vector3 velocity;  // world units per second
  float age = 0;     // seconds
  float lifetime = 1;
  float size = 1;    // world units across
  Color color;
};

class ParticleSystem final : public Behaviour {
 public:
  // Settings, read as particles are emitted and moved.
  float emissionRate = 10;     // particles per second while playing
  float startLifetime = 1;     // seconds
  float startSpeed = 5;        // world units per second
  float spreadAngle = 25;      // degrees off the forward axis, at most
  float startSize = 0.5f;      // world units
  Color startColor = Color::white();
  float gravityModifier = 0;   // multiples of 9.81 units/s² downwards
  int maxParticles = 1000;     // emission waits while this many live
  ParticleBlend blend = ParticleBlend::Additive;
  std::shared_ptr<const Texture2D> texture;  // null: a soft round dot
  bool playOnAwake = true;
  std::uint32_t randomSeed = 1;  // the same seed flies the same particles

  // Starts emitting (again); the particles alive stay.
  void Play();
  // Stops emitting; the particles alive run out their lives.
  void Stop();
  // Removes every particle at once.
  void Clear();
  // Emits count particles now, playing or not (at most up to maxParticles).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  // Particles alive now; the reference is valid until the next simulation step.
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // Advances by dt scaled seconds: ages, moves and retires particles, then emits.
  void Simulate(float dt);

  void Awake() override;
  void Update() override;

  ENGINE_METHODS(ParticleSystem, Behaviour, ENGINE_METHOD(Play), ENGINE_METHOD(Stop), ENGINE_METHOD(Clear))

 private:
  float Random01();
  Vector3 RandomDirection();

  std::vector<Particle> particles_;
  bool playing_ = false;
  double pending_ = 0;  // fractional particles owed by the emission rate
  std::uint32_t randomState_ = 0;
  std::uint32_t seededWith_ = 0;
};

}  // namespace engine
