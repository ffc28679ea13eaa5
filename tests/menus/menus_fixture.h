#pragma once
// The game's scenes on a fresh engine at 60 virtual frames per second, with the shared state,
// the saved keys and the device (online) reset, scripted input, and empty stand-ins for the six
// race scenes (a load of one is all these tests look at).
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/statics.h"
#include "platform/device/device.h"
#include "platform/device/recording_device.h"
#include "platform/engine/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/store/player_prefs.h"
#include "scenes/race/race_scene.h"
#include "scenes/scene_registry.h"

class MenusTest : public testing::Test {
 protected:
  MenusTest() {
    Reset();
    scenes::RegisterAll(engine);
    for (const scenes::RaceSceneEntry& race : scenes::RaceScenes()) {
      engine.StandInScene(race.name, [] { engine::GameObject::Create("RaceStandIn"); });
    }
    input = &engine::ScriptedInput::Install(engine);
  }
  ~MenusTest() override { Reset(); }

  static void Reset() {
    statics::ResetAll();
    engine::PlayerPrefs::Use(nullptr);
    engine::Device::Reset();
  }

  static engine::RecordingDevice& device() { return dynamic_cast<engine::RecordingDevice&>(engine::Device::Backend()); }

  // Builds the scene now and runs its first frame.
  void Open(const char* scene) {
    engine.LoadSceneNow(scene);
    engine.RunFrame();
  }
  // Taps the first active object of that name, as a finger would, in the next frame.
  void Tap(const std::string& name) {
    ASSERT_TRUE(input->Tap(name)) << "no tappable \"" << name << "\" on screen in " << scene();
    engine.RunFrame();
  }
  // A press of the back key in the next frame, released the frame after.
  void PressBack() {
    input->KeyDown(engine::KeyCode::Escape);
    engine.RunFrame();
    input->KeyUp(engine::KeyCode::Escape);
    engine.RunFrame();
  }
  std::string scene() const { return engine.activeScene().name; }
  // Whether an object of that name is active now.
  static bool Shown(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }

  engine::Engine engine;
  engine::ScriptedInput* input = nullptr;
};
