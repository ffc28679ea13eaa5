#include "effects/text_effect.h"

#include <memory>
#include <vector>

#include "effects_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"

namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::Vector3;

class TextEffectTest : public EffectsTest {
 protected:
  // The coins label with its effect (enabled at once, as when the scene loads) and,
  // unless told otherwise, the upgrade sound.
  void Build(bool withSound = true) {
    engine.Build([&] {
      GameObject& label = GameObject::Create("CoinsText");
      effect = &label.AddComponent<TextEffect>();
      if (withSound) {
        sound = &GameObject::Create("UpgradeSound").AddComponent<AudioSource>();
        sound->SetPlayOnAwake(false);
        sound->SetClip(engine::AudioClip::FromFloat("upgrade", 1000, std::vector<float>(400, 0.5f)));
      }
    });
  }
  float scale() const { return effect->transform().localScale().x; }

  TextEffect* effect = nullptr;
  AudioSource* sound = nullptr;
};

TEST_F(TextEffectTest, PopsUpPlaysTheSoundShrinksBackAndSwitchesItselfOff) {
  Build();
  struct Moment {
    double at;  // seconds after enabling
    float scale;
    bool playing;
    bool enabled;
  };
  const Moment timeline[] = {
      {0.80, 1.0f, false, true},   // the growth starts after 0.8 s
      {0.98, -1, false, true},     // growing (checked below)
      {1.00, -1, true, true},      // the sound at 1 s
      {1.30, 1.3f, true, true},    // full size at 1.3 s
      {1.55, 1.15f, false, true},  // half-way back, linearly
      {1.80, 1.0f, false, true},   // back to 1 at 1.8 s
      {2.38, 1.0f, false, true},
      {2.40, 1.0f, false, false},  // off at 2.4 s
      {3.50, 1.0f, false, false},  // and nothing more
  };
  for (const Moment& m : timeline) {
    RunTo(m.at);
    SCOPED_TRACE(testing::Message() << "at " << now() << " s");
    if (m.scale > 0) {
      EXPECT_NEAR(scale(), m.scale, 1e-3f);
      EXPECT_TRUE(Near(effect->transform().localScale(), Vector3::one() * m.scale));
    } else {
      EXPECT_GT(scale(), 1.0f);
    }
    EXPECT_EQ(sound->isPlaying(), m.playing);
    EXPECT_EQ(effect->enabled(), m.enabled);
  }
}

TEST_F(TextEffectTest, IsReArmedBySwitchingItOffAndOn) {
  Build();
  RunTo(2.5);
  ASSERT_FALSE(effect->enabled());
  effect->SetEnabled(true);
  const double armed = now();
  RunTo(armed + 0.78);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  EXPECT_FALSE(sound->isPlaying());
  RunTo(armed + 1.0);
  EXPECT_TRUE(sound->isPlaying());
  RunTo(armed + 1.3);
  EXPECT_NEAR(scale(), 1.3f, 1e-3f);
  RunTo(armed + 2.38);
  EXPECT_TRUE(effect->enabled());
  RunTo(armed + 2.4);
  EXPECT_FALSE(effect->enabled());
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(TextEffectTest, PlaysNoSoundWhenSoundIsOff) {
  GameSettings::sound = false;
  Build();
  for (double at : {1.0, 1.1, 1.3}) {
    RunTo(at);
    EXPECT_FALSE(sound->isPlaying()) << "at " << at << " s";
  }
  EXPECT_NEAR(scale(), 1.3f, 1e-3f);  // the pop itself is not a sound
}

TEST_F(TextEffectTest, AMissingUpgradeSoundIsOneLogLineAndTheEffectGoesOn) {
  Build(/*withSound=*/false);
  engine::LogCapture log;
  RunTo(2.4);
  EXPECT_EQ(log.Count("UpgradeSound"), 1) << log.text();
  EXPECT_FALSE(effect->enabled());
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

}  // namespace
