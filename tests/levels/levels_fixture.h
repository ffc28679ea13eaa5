#pragma once
// A fresh engine at 60 virtual frames per second with the game's shared state, the saved keys
// and the device (online) reset for each test.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/statics.h"
#include "platform/device/device.h"
#include "platform/device/recording_device.h"
#include "platform/engine/engine.h"
#include "platform/store/player_prefs.h"

class LevelsTest : public testing::Test {
 protected:
  LevelsTest() { Reset(); }
  ~LevelsTest() override { Reset(); }

  static void Reset() {
    statics::ResetAll();
    engine::PlayerPrefs::Use(nullptr);
    engine::Device::Reset();
  }

  static engine::RecordingDevice& device() { return dynamic_cast<engine::RecordingDevice&>(engine::Device::Backend()); }

  // Registers an empty scene of that name, so that a load of it can be seen.
  void Stub(const char* name, int buildIndex) {
    engine.RegisterScene(name, buildIndex, [name] { engine::GameObject::Create(std::string(name) + " stub"); });
  }
  std::string scene() const { return engine.activeScene().name; }

  engine::Engine engine;
};
