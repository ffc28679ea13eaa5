// Every scene of the scene table, built as a run starting there builds it: each binding its
// builder made, each animation event and each call by name the game's code writes reaches a
// method of a component in that scene; and while the scene plays its first seconds, no call by
// name (those whose names are put together at run time too) goes unanswered. Calls on the list
// of those allowed to go unanswered are let through.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/statics.h"
#include "platform/animator/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/key_value_store.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_button.h"
#include "platform/ui/toggle.h"
#include "scenes/scene_registry.h"

namespace scenes {
namespace {

namespace fs = std::filesystem;
using engine::Behaviour;
using engine::GameObject;

// Calls by name the game makes knowing that no component of some scene answers them.
const std::set<std::string> kAllowedUnanswered = {};

// Calls by name in the game's code, per class that makes them: Invoke and InvokeRepeating reach
// the calling component itself; SendMessage and tween completions reach whatever they are sent to.
struct CallsOfClass {
  std::set<std::string> own;
  std::set<std::string> sent;
};

std::map<std::string, CallsOfClass> CallsInTheGamesCode() {
  const std::regex classDeclared(R"re(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public)re");
  // A name written whole: one put together ("position" + n) is for the run-time check.
  const std::regex ownCall(R"re(\bInvoke(?:Repeating)?\(\s*"(\w+)"\s*[,)])re");
  const std::regex sentCall(R"re((?:SendMessage\(\s*|"oncomplete",\s*)"(\w+)"\s*[,)])re");
  std::map<std::string, CallsOfClass> out;
  for (const char* folder : {"core", "race", "riders", "levels", "menus", "ads", "analytics", "promo", "effects"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(NR_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      fs::path header = entry.path();
      header.replace_extension(".h");
      std::stringstream declared, defined;
      declared << std::ifstream(header).rdbuf();
      defined << std::ifstream(entry.path()).rdbuf();
      const std::string headerText = declared.str(), source = defined.str();
      std::smatch name;
      if (!std::regex_search(headerText, name, classDeclared)) continue;
      CallsOfClass& calls = out[name[1]];
      for (std::sregex_iterator m(source.begin(), source.end(), ownCall), end; m != end; ++m) calls.own.insert((*m)[1]);
      for (std::sregex_iterator m(source.begin(), source.end(), sentCall), end; m != end; ++m) calls.sent.insert((*m)[1]);
    }
  }
  return out;
}

bool AnyHas(const std::vector<const Behaviour*>& behaviours, const std::string& method) {
  for (const Behaviour* b : behaviours) {
    if (b->FindMethod(method)) return true;
  }
  return false;
}

bool ObjectHas(const GameObject* object, const std::string& method) {
  if (!object) return false;
  for (const auto& component : object->components()) {
    if (const auto* b = dynamic_cast<const Behaviour*>(component.get()); b && b->FindMethod(method)) return true;
  }
  return false;
}

// The method a line of the engine's log says went unanswered: "no method M on ..." (Invoke, a
// call on one component) or "message M (via) has no receiver on ...". Empty for other lines.
std::string UnansweredIn(const std::string& line) {
  static const std::regex unanswered(R"re(^(?:no method (\w+) on |message (\w+) \(\w+\) has no receiver on ))re");
  std::smatch m;
  if (!std::regex_search(line, m, unanswered)) return {};
  return m[1].matched ? m[1].str() : m[2].str();
}

class SceneLint : public testing::TestWithParam<std::string> {
 protected:
  SceneLint() {
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    statics::ResetAll();
    GameSettings::levelIndex = 1;
    RegisterAll(engine);
  }
  ~SceneLint() override {
    statics::ResetAll();
    engine::PlayerPrefs::Use(nullptr);
  }

  // What is not answered and not allowed to go so, one line each.
  void Check(bool answered, const std::string& what, const std::string& method) {
    if (!answered && !kAllowedUnanswered.contains(method)) unanswered.push_back(what + " -> " + method);
  }

  engine::Engine engine;
  std::vector<std::string> unanswered;
};

TEST_P(SceneLint, EveryBindingEventAndCallByNameIsAnswered) {
  LoadFirstScene(engine, GetParam());
  engine.RunFrame();
  std::vector<const Behaviour*> behaviours;
  for (GameObject* object : engine.Objects()) {
    for (const auto& component : object->components()) {
      if (const auto* b = dynamic_cast<const Behaviour*>(component.get())) behaviours.push_back(b);
    }
  }
  for (GameObject* object : engine.Objects()) {
    auto bindings = [&](const char* widget, const std::vector<engine::UiBinding>& list) {
      for (const engine::UiBinding& binding : list) {
        Check(ObjectHas(binding.target.get(), binding.method), object->path() + " " + widget + " binding", binding.method);
      }
    };
    if (auto* button = object->GetComponent<engine::Button>()) bindings("Button", button->onClick.bindings());
    if (auto* slider = object->GetComponent<engine::Slider>()) bindings("Slider", slider->onValueChanged.bindings());
    if (auto* toggle = object->GetComponent<engine::Toggle>()) bindings("Toggle", toggle->onValueChanged.bindings());
    if (auto* field = object->GetComponent<engine::InputField>()) bindings("InputField", field->onEndEdit.bindings());
    if (auto* button = object->GetComponent<engine::SpriteButton>(); button && button->targetObject) {
      for (const std::string* method : {&button->pressedMethod, &button->releasedMethod, &button->clickedMethod}) {
        if (!method->empty()) Check(ObjectHas(button->targetObject.get(), *method), object->path() + " SpriteButton", *method);
      }
    }
    // An animation event goes to the animator's own object.
    if (const auto* animator = object->GetComponent<engine::Animator>()) {
      for (const engine::AnimationClip* clip : animator->Clips()) {
        for (const engine::AnimationEvent& event : clip->events) {
          Check(ObjectHas(object, event.method), object->path() + " Animator clip " + clip->name, event.method);
        }
      }
    }
  }
  static const std::map<std::string, CallsOfClass> calls = CallsInTheGamesCode();
  for (const Behaviour* b : behaviours) {
    const auto found = calls.find(b->typeName());
    if (found == calls.end()) continue;
    for (const std::string& method : found->second.own) Check(b->FindMethod(method) != nullptr, b->typeName() + " Invoke", method);
    for (const std::string& method : found->second.sent) Check(AnyHas(behaviours, method), b->typeName() + " sends", method);
  }
  EXPECT_THAT(unanswered, testing::IsEmpty());
}

// Long enough for the start sequences: the tiles and pop-ups flying in, the start cameras, the
// race's countdown and the boot scene's way on to the menu.
constexpr double kPlaySeconds = 7;

TEST_P(SceneLint, NoCallByNameGoesUnansweredWhileItPlays) {
  engine::LogCapture log;
  LoadFirstScene(engine, GetParam());
  engine.RunFor(kPlaySeconds);
  std::istringstream lines(log.text());
  for (std::string line; std::getline(lines, line);) {
    if (const std::string method = UnansweredIn(line); !method.empty()) Check(false, line, method);
  }
  EXPECT_THAT(unanswered, testing::IsEmpty());
}

std::vector<std::string> SceneNames() {
  std::vector<std::string> out;
  for (const SceneRow& row : SceneTable()) out.push_back(row.name);
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneLint, testing::ValuesIn(SceneNames()), [](const auto& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

}  // namespace
}  // namespace scenes
