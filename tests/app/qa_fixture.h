#pragma once
// The QA controls scene on a fresh headless engine, fed by a PlayerInput as the app feeds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/input_hookup.h"
#include "app/player_input.h"
#include "app/qa_probe.h"
#include "app/qa_scene.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace app {

class QaFixture : public testing::Test {
 protected:
  QaFixture() {
    RegisterQaScenes(engine);
    UsePolledInput(engine, [input = input](std::vector<engine::InputEvent>& out) { input->Poll(out); });
    engine.LoadSceneNow(kQaControlsScene);
  }
  ~QaFixture() override { engine::Device::Reset(); }

  // The probe of the object of that name (a button, or "HUD" for the horn); fails the test if absent.
  QaProbe& Probe(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    QaProbe* probe = object ? object->GetComponent<QaProbe>() : nullptr;
    if (!probe) throw std::runtime_error("no probe on " + name);
    return *probe;
  }

  engine::Engine engine;
  std::shared_ptr<PlayerInput> input = std::make_shared<PlayerInput>();
};

}  // namespace app
