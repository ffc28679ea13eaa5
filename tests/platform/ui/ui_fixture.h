#pragma once
// A HUD camera (depth 10, orthographic, 100 pixels per world unit on the 1280 x 720 screen, so
// world (x, y) is screen (640 + 100 x, 360 + 100 y)), widgets placed on it, and a receiver of
// by-name calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_handler.h"

namespace engine::testing_ui {

// Takes the calls that bindings and sprite buttons send by name, and records them.
class Receiver : public Behaviour {
 public:
  std::vector<std::string> calls;
  void Pressed() { calls.push_back("Pressed"); }
  void Released() { calls.push_back("Released"); }
  void Clicked() { calls.push_back("Clicked"); }
  void Take(int v) { calls.push_back("Take " + std::to_string(v)); }
  void Focus(float v) { calls.push_back("Focus " + std::to_string(v)); }
  void Switch(bool on) { calls.push_back(on ? "Switch on" : "Switch off"); }
  void Named(std::string text) { calls.push_back("Named " + text); }
  void Picked(GameObject* object) { calls.push_back("Picked " + (object ? object->name() : std::string("null"))); }
  ENGINE_METHODS(Receiver, Behaviour, ENGINE_METHOD(Pressed), ENGINE_METHOD(Released), ENGINE_METHOD(Clicked),
                 ENGINE_METHOD(Take), ENGINE_METHOD(Focus), ENGINE_METHOD(Switch), ENGINE_METHOD(Named),
                 ENGINE_METHOD(Picked))
};

// A touch button as the game writes one: pressing while a finger holds it.
class HoldProbe : public Behaviour, public IPointerHandler {
 public:
  bool pressing = false;
  std::vector<std::string> calls;
  void OnPointerDown(const PointerEvent&) override { pressing = true, calls.push_back("down"); }
  void OnPointerUp(const PointerEvent&) override { pressing = false, calls.push_back("up"); }
  void OnPointerClick(const PointerEvent&) override { calls.push_back("click"); }
};

class UiFixture : public testing::Test {
 protected:
  UiFixture() : hud(MakeCamera("HUD", 10, {0, 0, -10})) {}

  Camera& MakeCamera(const char* name, float depth, Vector3 position) {
    Camera& camera = GameObject::Create(name).AddComponent<Camera>();
    camera.transform().SetPosition(position);
    camera.orthographic = true;
    camera.orthographicSize = 3.6f;
    camera.depth = depth;
    return camera;
  }

  template <class T>
  T& Make(const char* name, Vector3 position, Transform* parent = nullptr) {
    GameObject& object = GameObject::Create(name, parent);
    object.transform().SetPosition(position);
    return object.AddComponent<T>();
  }

  // A pointer target with a HoldProbe on it.
  HoldProbe& MakeHold(const char* name, Vector3 position) {
    HoldProbe& probe = Make<PointerTarget>(name, position).gameObject().AddComponent<HoldProbe>();
    return probe;
  }

  static Vector2 OnHud(float x, float y) { return {640 + 100 * x, 360 + 100 * y}; }

  EventSystem& events() { return engine.Service<EventSystem>(); }
  void Tap(Vector2 screen, int id = 0) {
    events().PointerDown(id, screen);
    events().PointerUp(id, screen);
  }
  std::string HitName(Vector2 screen) {
    auto hit = events().Raycast(screen);
    return hit ? hit->target->gameObject().name() : "nothing";
  }

  Engine engine;
  Camera& hud;
  Receiver& receiver = GameObject::Create("receiver").AddComponent<Receiver>();
};

}  // namespace engine::testing_ui
