/*
 * Runs a particle emitter both through whole engine frames and through direct Emit and Simulate
 * calls. The fixture builds one emitter with round numbers, so expected counts follow from rate x
 * elapsed time, limited by lifetime and the cap. Frame-driven tests depend on the engine's virtual
 * 60 frames a second; the others leave the engine still and step the system themselves.
 */
#include "platform/render/scene/particle_system.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // An emitter of 10 particles a second living 1 second each, built the way scenes build it.
  ParticleSystem& MakeEmitter(bool playOnAwake = true) {
    // Both values of playOnAwake are seen to work although it is set after AddComponent, so the
    // flag has to be read later than that call. Set the fields inside the Build callback to keep
    // that order.
    ParticleSystem* made = nullptr;
    engine_.Build([&] {
      GameObject& fire = GameObject::Create("Fire");
      made = &fire.AddComponent<ParticleSystem>();
      made->emissionRate = 10;
      made->startLifetime = 1;
      made->playOnAwake = playOnAwake;
    });
    return *made;
  }
  Engine engine_;  // 60 virtual frames a second
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndKeepsALifetimeOfParticles) {
  ParticleSystem& fire = MakeEmitter();
  EXPECT_TRUE(fire.isPlaying());
  engine_.RunFrames(30);
  // 30 frames are half a second, and 10 a second x 0.5 s gives 5.
  EXPECT_EQ(fire.particleCount(), 5);
  engine_.RunFrames(150);
  EXPECT_NEAR(fire.particleCount(), 10, 1);  // rate x lifetime once the first ones die
  for (const Particle& p : fire.particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(ParticleSystemTest, StopLetsTheLivingRunOut) {
  ParticleSystem& fire = MakeEmitter();
  engine_.RunFrames(60);
  fire.Stop();
  EXPECT_FALSE(fire.isPlaying());
  const int alive = fire.particleCount();
  EXPECT_GT(alive, 0);
  // Half a lifetime after Stop, the older particles have died and the younger ones remain. The 31
  // frames further down make 61 in total, one frame more than the one-second lifetime of the last
  // particle emitted.
  engine_.RunFrames(30);
  EXPECT_LT(fire.particleCount(), alive);
  EXPECT_GT(fire.particleCount(), 0);
  engine_.RunFrames(31);
  EXPECT_EQ(fire.particleCount(), 0);
}

TEST_F(ParticleSystemTest, StartsWhenTheGameSaysAndPausesWithTime) {
  ParticleSystem& fire = MakeEmitter(false);
  engine_.RunFrames(30);
  EXPECT_FALSE(fire.isPlaying());
  EXPECT_EQ(fire.particleCount(), 0);
  EXPECT_EQ(fire.gameObject().SendMessage("Play"), 1);  // reachable by name
  engine_.RunFrames(30);
  EXPECT_EQ(fire.particleCount(), 5);
  const float oldest = fire.particles().front().age;
  // With the scale at zero, 120 frames neither emit nor age anything, which is why the ages are
  // compared for exact equality.
  Time::SetTimeScale(0);
  engine_.RunFrames(120);
  EXPECT_EQ(fire.particleCount(), 5);
  EXPECT_EQ(fire.particles().front().age, oldest);
  // The scale is set through the Time class and not through the fixture, so the test puts it back
  // itself. EXPECT failures above do not end the test, so this line is still reached after one.
  Time::SetTimeScale(1);
}

TEST_F(ParticleSystemTest, FlyWithinTheConeAndFall) {
  ParticleSystem& fire = MakeEmitter(false);
  fire.transform().SetEulerAngles({0, 90, 0});  // forward is +x
  fire.spreadAngle = 20;
  fire.startSpeed = 4;
  fire.Emit(50);
  for (const Particle& p : fire.particles()) {
    EXPECT_NEAR(p.velocity.magnitude(), 4, 1e-4f);
    // The spread is measured from the forward axis to the velocity, so 20 is the half-angle of the
    // cone. The extra 0.01 allows for float rounding.
    EXPECT_LE(Vector3::Angle(p.velocity, Vector3::right()), 20.01f);
  }
  fire.Clear();
  fire.startSpeed = 0;
  fire.gravityModifier = 1;
  // The fall lasts one second, so the default test lifetime of 1 could leave no particle for
  // front() to return.
  fire.startLifetime = 5;
  fire.Emit(1);
  for (int i = 0; i < 60; ++i) fire.Simulate(1.0f / 60);
  EXPECT_NEAR(fire.particles().front().velocity.y, -9.81f, 1e-3f);
  // The exact fall is 9.81 / 2 = 4.905. Sixty discrete steps land about 0.08 to either side,
  // depending on whether velocity or position is updated first, and the tolerance covers both.
  EXPECT_NEAR(fire.particles().front().position.y, -4.9f, 0.1f);
}

TEST_F(ParticleSystemTest, CapAndSeed) {
  ParticleSystem& fire = MakeEmitter(false);
  fire.maxParticles = 3;
  fire.Emit(10);
  EXPECT_EQ(fire.particleCount(), 3);
  fire.Play();
  // One second at rate 10 would add ten particles, but emission over time obeys the same cap as
  // Emit.
  fire.Simulate(1);
  EXPECT_EQ(fire.particleCount(), 3);

  // The same seed flies the same particles.
  fire.Clear();
  fire.maxParticles = 10;
  fire.randomSeed = 42;
  fire.Emit(2);
  // Taken by value because Clear empties the list. The second particle is compared so that the
  // random sequence has to match beyond its first draws.
  const Vector3 first = fire.particles()[1].velocity;
  fire.Clear();
  fire.randomSeed = 43;
  fire.Emit(2);
  fire.Clear();
  fire.randomSeed = 42;
  fire.Emit(2);
  EXPECT_EQ(fire.particles()[1].velocity, first);
}

}  // namespace
}  // namespace engine
