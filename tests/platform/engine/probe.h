#pragma once
// A behaviour that writes every engine callback it gets into one shared log, so a test can
// assert on the order of callbacks across objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/routine.h"

namespace engine::fixture {

// "<label>.<callback>" lines in the order they ran; lives for the process, cleared per test.
inline std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

// The lines logged so far; the log is left empty.
inline std::vector<std::string> TakeLog() { return std::exchange(CallLog(), {}); }

// The lines of log that contain fragment, in order.
inline std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& fragment) {
  std::vector<std::string> out;
  for (const std::string& line : log) {
    if (line.find(fragment) != std::string::npos) out.push_back(line);
  }
  return out;
}

class Probe : public Behaviour {
 public:
  explicit Probe(std::string label) : label_(std::move(label)) {}
  ~Probe() override { CallLog().push_back(label_ + ".freed"); }

  // Runs after each callback is logged, with the callback's name: how a test makes one act.
  std::function<void(Probe&, const std::string&)> hook;
  const std::string& label() const { return label_; }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  // Reached by name (delayed calls, messages).
  void Ping() { Note("Ping"); }
  ENGINE_METHODS(Probe, Behaviour, ENGINE_METHOD(Ping))

  // Logs "routine" now and then once in every later frame, until stopped.
  Routine Ticking() {
    for (;;) {
      Note("routine");
      co_await NextFrame{};
    }
  }

 private:
  void Note(const std::string& callback) {
    CallLog().push_back(label_ + "." + callback);
    if (hook) hook(*this, callback);
  }
  std::string label_;
};

// Each test gets a fresh engine on the default 60 fps virtual clock and an empty log.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { CallLog().clear(); }

  // A new object carrying a probe labelled with the object's name.
  Probe& MakeProbe(const std::string& name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent).AddComponent<Probe>(name);
  }

  Engine engine;
};

}  // namespace engine::fixture
