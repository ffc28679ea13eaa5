#pragma once
// The cut-down race scene of RaceFixture, grown by what the race's ending touches: real trigger
// gates ("Finish", "Oppo"), bikes with colliders and CollisionScript (the player's with two
// colliders, as a bike with its rider has), the HUD's end screens, the lap and place objects,
// and a follow camera. Bikes are moved by hand through real physics volumes.
#include <gtest/gtest.h>

#include <string>

#include "platform/bikekit/bike_camera.h"
#include "platform/bikekit/bike_physics.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/text_label.h"
#include "race/collision_script.h"
#include "race/tk2dcam.h"
#include "tests/race/race_fixture.h"

namespace race_test {

class FlowFixture : public RaceFixture {
 protected:
  explicit FlowFixture(int level = 1) : RaceFixture(level) {}

  // The whole scene in one build, so that play wakes with everything in place; then its first frame.
  play& BuildRace() {
    engine.Build([this] {
      Build();
      AddEnding();
    });
    engine.RunFrame();
    return *race;
  }

  // Registers the race as a scene ("5_GamplayDesert", and an empty "0_MainMenu") and loads it.
  void LoadRaceScene() {
    engine.RegisterScene("0_MainMenu", 1, [] {});
    engine.RegisterScene("5_GamplayDesert", 10, [this] {
      Build();
      AddEnding();
    });
    engine.LoadSceneNow("5_GamplayDesert");
    engine.RunFrame();
  }

  engine::GameObject& bike() { return *race->myBike; }
  engine::GameObject& rider(int i) { return *race->aiBikes[static_cast<std::size_t>(i)]; }
  static engine::GameObject* Hud(const std::string& path) {
    engine::Transform* t = play::HudCamera()->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  static bool HudShown(const std::string& path) {
    engine::GameObject* o = Hud(path);
    return o && o->activeInHierarchy();
  }
  static std::string Text(engine::GameObject* object) {
    auto* label = object ? object->GetComponent<engine::TextLabel>() : nullptr;
    return label ? label->text : "<no label>";
  }

  // Puts a bike inside the volume for a few physics steps, then far away from it.
  void RideThrough(engine::GameObject& who, engine::GameObject& volume) {
    const engine::Vector3 at = volume.transform().position();
    who.transform().SetPosition(at);
    engine.RunFrames(4);
    who.transform().SetPosition(at + engine::Vector3{0, 300, 0});
    engine.RunFrames(3);
  }
  // Opens both finish gates at once (the riders' one opens by itself after 15 s).
  void OpenGates() {
    race->finishPoint->SetActive(true);
    race->finishOppo->SetActive(true);
  }
  // Every lap of the level for one bike.
  void Finish(engine::GameObject& who) {
    engine::GameObject& gate = who.GetComponent<engine::VehicleAI>() ? *race->finishOppo : *race->finishPoint;
    for (int lap = 0; lap < race->totalLaps; ++lap) RideThrough(who, gate);
  }
  // A trigger volume of size at position, tagged, for the components under test.
  static engine::GameObject& Volume(const std::string& name, engine::Vector3 at, engine::Vector3 size,
                                    const std::string& tag = "Untagged") {
    engine::GameObject& o = engine::GameObject::Create(name);
    o.transform().SetPosition(at);
    o.SetTag(tag);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
    return o;
  }

 private:
  static engine::GameObject& Screen(const char* name, engine::Transform& hud, float y) {
    engine::GameObject& screen = engine::GameObject::Create(name, &hud);
    screen.transform().SetLocalPosition({0, y, 0});
    screen.SetActive(false);
    return screen;
  }

  void AddEnding() {
    using engine::GameObject;
    using engine::Vector3;
    GameObject& hud = *play::HudCamera();
    hud.AddComponent<tk2dcam>();
    Screen("pause_screen", hud.transform(), 15);
    Screen("level_task_screen", hud.transform(), 15).SetActive(true);
    Screen("game_over_screen_1", hud.transform(), 15);
    for (const char* end : {"level_complete_screen", "game_complete_screen"}) {
      GameObject& screen = Screen(end, hud.transform(), 15);
      GameObject& bg = GameObject::Create("Bg", &screen.transform());
      GameObject& text = GameObject::Create("Text", &bg.transform());
      GameObject::Create("Reward", &text.transform()).AddComponent<engine::TextLabel>();
    }
    Screen("RateUsScreen", hud.transform(), 10);
    Screen("Loading", hud.transform(), 0);
    GameObject& buttons = GameObject::Create("EndButtons", &hud.transform());
    race->buttnsToDisable = {buttons};

    GameObject::Create("CurrLap").AddComponent<engine::TextLabel>().text = "1";
    GameObject::Create("TLap").AddComponent<engine::TextLabel>();
    GameObject& positions = GameObject::Create("Positions");
    for (int i = 0; i < 10; ++i) GameObject::Create("place" + std::to_string(i + 1), &positions.transform()).SetActive(false);
    GameObject& posLabel = GameObject::Create("Position");
    race->posText = posLabel.AddComponent<engine::TextLabel>();
    GameObject& camera = GameObject::Create("FollowCamera");
    camera.AddComponent<engine::BikeCamera>();
    race->m_camera = camera;

    for (const auto* gate : {&race->finishPoint, &race->finishOppo}) {
      auto& box = (*gate)->AddComponent<engine::BoxCollider>();
      box.SetSize({30, 10, 1});
      box.SetTrigger(true);
    }
    race->finishPoint->SetTag("Finish");
    race->finishOppo->SetTag("Oppo");

    GameObject& player = *race->bikes[0];
    player.SetTag("Player");
    player.AddComponent<engine::BoxCollider>().SetSize({0.6f, 1.0f, 2.0f});
    GameObject& seated = GameObject::Create("Rider", &player.transform());
    seated.SetTag("Player");
    seated.transform().SetLocalPosition({0, 1.2f, 0});
    seated.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.8f, 0.5f});
    player.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    player.AddComponent<engine::BikePhysics>();
    player.AddComponent<CollisionScript>();
    GameObject::Create("RotateCam", &player.transform()).SetActive(false);
    GameObject::Create("Particles", &player.transform()).SetActive(false);

    for (const auto& ref : race->aiBikes) {
      GameObject& r = *ref;
      r.SetTag("enemy");
      r.AddComponent<engine::BoxCollider>().SetSize({0.6f, 1.6f, 2.0f});
      auto* body = r.GetComponent<engine::Rigidbody>();
      body->SetUseGravity(false);
      body->SetKinematic(true);
      r.AddComponent<CollisionScript>();
    }
  }
};

}  // namespace race_test
