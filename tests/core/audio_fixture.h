#pragma once
// A fresh engine, store and game state per test, and the background audio object as a scene
// would build it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/bg_sound_controller.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/set_settings_of_game.h"
#include "core/statics.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "platform/device/device.h"
#include "platform/device/recording_device.h"
#include "platform/engine/engine.h"
#include "platform/store/player_prefs.h"

namespace core_tests {

class AudioFixture : public testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    statics::ResetAll();
    engine::UseRecordingDevice();
  }

  // The "BgSound" object as a scene builds it: a looping music source first, then the
  // controller, and the click on a child. A minute of music, so that a restart shows as the
  // position going back. Call it inside a build; the object may destroy itself when it wakes.
  static engine::GameObject& BuildBgSound() {
    auto& object = engine::GameObject::Create("BgSound");
    auto& music = object.AddComponent<engine::AudioSource>();
    music.SetClip(std::make_shared<engine::AudioClip>("music", 1000, std::vector<float>(60 * 1000, 0.1f)));
    music.SetLoop(true);
    auto& controller = object.AddComponent<BgSoundController>();
    auto& clickObject = engine::GameObject::Create("Click", &object.transform());
    auto& click = clickObject.AddComponent<engine::AudioSource>();
    click.SetClip(engine::Synthesize(engine::SynthSound::Click));
    click.SetPlayOnAwake(false);
    controller.ButtonClickSound = click;
    return object;
  }

  engine::GameObject& MakeBgSound() {
    engine::GameObject* made = nullptr;
    engine.Build([&made] { made = &BuildBgSound(); });
    return *made;
  }

  // The live background audio's music source; throws when there is none.
  static engine::AudioSource& Music() {
    return *engine::Ref<engine::AudioSource>(BgSoundController::instance->GetComponent<engine::AudioSource>());
  }

  // Whether a click played since the last call; stops it so the next call starts clean.
  static bool TakeClick() {
    engine::AudioSource& click = *BgSoundController::instance->ButtonClickSound;
    const bool played = click.isPlaying();
    click.Stop();
    return played;
  }

  // What the device was asked this test.
  static const engine::RecordingDevice& device() {
    return dynamic_cast<const engine::RecordingDevice&>(engine::Device::Backend());
  }

  engine::Engine engine;
};

}  // namespace core_tests
