// What dresses and sounds the player's bike: the garage textures, the sounds switched on, the engine note.
#include <gtest/gtest.h>

#include <memory>

#include "core/game_settings.h"
#include "core/statics.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "platform/bikekit/bike_physics.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "race/engine_sound.h"
#include "race/rcc_audio_controller.h"
#include "race/set_bike.h"
#include "tests/race/bike_ground.h"

namespace race_test {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Texture2D;

// Runs the components that texture a bike, switch its sounds on and pitch its engine note. The
// tests create their objects inside engine.Build, step frames so the components can act, then read
// back textures, the active flag or the pitch. They write static GameSettings fields, so the
// constructor resets the statics before a test body runs.
class BikeKit : public testing::Test {
 protected:
  BikeKit() { statics::ResetAll(); }
  engine::Engine engine;
};

TEST_F(BikeKit, SetBikeDressesTheBodyAndTyresInTheChosenGaragesTextures) {
  std::vector<std::shared_ptr<const Texture2D>> bodies, tyres;
  // Five textures of each kind give indices 0 to 4, which makes 5 the first selection past the
  // end.
  for (int i = 0; i < 5; ++i) {
    bodies.push_back(std::make_shared<Texture2D>(2, 2));
    tyres.push_back(std::make_shared<Texture2D>(2, 2));
  }
  const auto body1 = std::make_shared<Material>(), body2 = std::make_shared<Material>();
  const auto tyre = std::make_shared<Material>(), rim = std::make_shared<Material>();
  // Each call makes a new SetBike but hands it the same four materials, so the second call shows
  // what a refused selection does to textures that the first one set.
  auto dress = [&] {
    engine.Build([&] {
      auto& set = GameObject::Create("bike").AddComponent<SetBike>();
      set.bodyMaterial = {body1, body2};
      set.tyreMaterial = {tyre, rim};
      set.bodyMaterials = bodies;
      set.tyreMaterials = tyres;
    });
    engine.RunFrame();
  };

  GameSettings::BikeSelected = 2;
  dress();
  EXPECT_EQ(body1->mainTexture, bodies[2]);
  EXPECT_EQ(body2->mainTexture, bodies[2]);
  EXPECT_EQ(tyre->mainTexture, tyres[2]);
  EXPECT_EQ(rim->mainTexture, nullptr) << "only entry 0 is the tyres";

  GameSettings::BikeSelected = 5;  // no such garage bike
  // Capturing starts before dress(), because the message is logged while the new SetBike is built
  // or run.
  engine::LogCapture log;
  dress();
  EXPECT_EQ(body1->mainTexture, bodies[2]) << "left as it was";
  EXPECT_EQ(tyre->mainTexture, tyres[2]);
  EXPECT_TRUE(log.Contains("no body texture for bike 5"));
}

TEST_F(BikeKit, TheSoundsComeOnWithSoundAndAreNeverSwitchedOff) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    GameSettings::sound = sound;
    engine::Ref<RCC_AudioController> audio;
    engine::Ref<GameObject> sounds;
    engine.Build([&] {
      GameObject& bike = GameObject::Create("bike");
      sounds = GameObject::Create("All Audio Sources", &bike.transform());
      // Starts inactive, so an active container after the frame can only be the controller's
      // doing.
      sounds->SetActive(false);
      audio = bike.AddComponent<RCC_AudioController>();
    });
    engine.RunFrame();
    EXPECT_EQ(audio->audioContainer, sounds);
    EXPECT_EQ(sounds->activeSelf(), sound);
    // Matters in the sound-on pass: the container must stay active although the setting is now
    // off.
    GameSettings::sound = false;
    engine.RunFrame();
    EXPECT_EQ(sounds->activeSelf(), sound) << "turning sound off later changes nothing";
  }
  engine::Ref<RCC_AudioController> bare;
  engine.Build([&] { bare = GameObject::Create("bare bike").AddComponent<RCC_AudioController>(); });
  engine.RunFrame();
  EXPECT_FALSE(bare->audioContainer) << "no child, nothing kept";
}

TEST_F(BikeKit, TheEngineNoteRisesWithTheRevolutions) {
  engine::Ref<engine::BikePhysics> bike;
  engine::Ref<engine::AudioSource> note;
  engine.Build([&] {
    FlatGround();
    bike = BikeOnGround("bike");
    GameObject& sound = GameObject::Create("Engine", &bike->gameObject().transform());
    note = sound.AddComponent<engine::AudioSource>();
    note->SetClip(engine::Synthesize(engine::SynthSound::Engine));
    sound.AddComponent<EngineSound>();
  });
  engine.RunFrames(2);
  EXPECT_NEAR(note->pitch(), 0.6f, 0.05f) << "idle";
  bike->throttleInput = 1;
  engine.RunFor(1.5);
  // Guards the pitch checks below: they say something only once full throttle has lifted the
  // engine more than 1000 revolutions above idle.
  ASSERT_GT(bike->engineRevolutions(), bike->settings.idleRPM + 1000);
  EXPECT_GT(note->pitch(), 0.9f);
  EXPECT_LE(note->pitch(), 1.8f);
}

}  // namespace
}  // namespace race_test
