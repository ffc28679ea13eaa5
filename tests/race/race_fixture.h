#pragma once
// A race scene cut down to what the race controller touches: "timer" with play, the fade
// image, nine riders, the player's bike, the gates, "321", the HUD camera and its pause button.
#include <gtest/gtest.h>

#include <memory>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/statics.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_button.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/vehicle_ai.h"
#include "race/play.h"

namespace race_test {

class RaceFixture : public testing::Test {
 protected:
  explicit RaceFixture(int level = 1, double framesPerSecond = 60)
      : engine(std::make_unique<engine::VirtualClock>(framesPerSecond)) {
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    statics::ResetAll();
    GameSettings::levelIndex = level;
  }

  // Builds the cut-down scene with the level set in the constructor; play runs its Awake.
  play& Build() {
    // The references are filled inside the build, so they are there when play wakes.
    engine.Build([this] {
      using engine::GameObject;
      auto& hud = GameObject::Create(kHudCameraName);
      auto& pause = GameObject::Create("pause_button", &hud.transform());
      pause.AddComponent<engine::SpriteButton>().SetEnabled(false);
      for (const char* goal : {"3rdText", "2ndText", "1stText"}) {
        GameObject::Create(goal, &pause.transform()).SetActive(false);
      }
      auto& countdown = GameObject::Create("321");
      // Only the first of the four countdown figures starts visible.
      for (int i = 0; i < 4; ++i) GameObject::Create("n", &countdown.transform()).SetActive(i == 0);

      auto& fade = GameObject::Create("fade");
      fade.AddComponent<engine::Image>().color = engine::Color(1, 1, 1, 0);
      fade.SetActive(false);

      auto& timer = GameObject::Create("timer");
      race = timer.AddComponent<play>();
      race->fadeImg = fade;
      race->finishPoint = GameObject::Create("finishPoint");
      race->finishOppo = GameObject::Create("finishOppo");
      race->bikeUI = GameObject::Create("bikeUI");
      auto& bike = GameObject::Create("bike");
      bike.AddComponent<engine::Rigidbody>();
      bike.SetActive(false);
      race->bikes = {bike};
      race->bikerPalvis = {GameObject::Create("pelvis")};
      for (int i = 0; i < 9; ++i) {
        auto& rider = GameObject::Create("rider" + std::to_string(i));
        rider.AddComponent<engine::Rigidbody>();
        rider.AddComponent<engine::CarController>();
        rider.AddComponent<engine::VehicleAI>();
        race->aiBikes.emplace_back(rider);
      }
    });
    return *race;
  }

  engine::Engine engine;
  // Empty until Build has run, so tests must build before they use it.
  engine::Ref<play> race;
};

}  // namespace race_test
