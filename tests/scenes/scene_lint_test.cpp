// Every scene of the scene table, built: each binding its builder made, and each call by name
// the game's code makes, reaches a method of a component in that scene, or is on the list of
// calls allowed to go unanswered.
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
#include "platform/engine/engine.h"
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
  const std::regex ownCall(R"re(\bInvoke(?:Repeating)?\(\s*"(\w+)")re");
  const std::regex sentCall(R"re((?:SendMessage\(\s*|"oncomplete",\s*)"(\w+)")re");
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

  engine::Engine engine;
};

TEST_P(SceneLint, EveryBindingAndCallByNameIsAnswered) {
  engine.LoadSceneNow(GetParam());
  engine.RunFrame();
  std::vector<const Behaviour*> behaviours;
  std::set<std::string> classes;
  std::vector<std::string> unanswered;
  auto check = [&](bool answered, const std::string& what, const std::string& method) {
    if (!answered && !kAllowedUnanswered.contains(method)) unanswered.push_back(what + " -> " + method);
  };
  for (GameObject* object : engine.Objects()) {
    for (const auto& component : object->components()) {
      if (const auto* b = dynamic_cast<const Behaviour*>(component.get())) {
        behaviours.push_back(b);
        classes.insert(b->typeName());
      }
    }
  }
  for (GameObject* object : engine.Objects()) {
    auto bindings = [&](const char* widget, const std::vector<engine::UiBinding>& list) {
      for (const engine::UiBinding& binding : list) {
        check(ObjectHas(binding.target.get(), binding.method), object->path() + " " + widget + " binding", binding.method);
      }
    };
    if (auto* button = object->GetComponent<engine::Button>()) bindings("Button", button->onClick.bindings());
    if (auto* slider = object->GetComponent<engine::Slider>()) bindings("Slider", slider->onValueChanged.bindings());
    if (auto* toggle = object->GetComponent<engine::Toggle>()) bindings("Toggle", toggle->onValueChanged.bindings());
    if (auto* field = object->GetComponent<engine::InputField>()) bindings("InputField", field->onEndEdit.bindings());
    if (auto* button = object->GetComponent<engine::SpriteButton>(); button && button->targetObject) {
      for (const std::string* method : {&button->pressedMethod, &button->releasedMethod, &button->clickedMethod}) {
        if (!method->empty()) check(ObjectHas(button->targetObject.get(), *method), object->path() + " SpriteButton", *method);
      }
    }
  }
  static const std::map<std::string, CallsOfClass> calls = CallsInTheGamesCode();
  for (const Behaviour* b : behaviours) {
    const auto found = calls.find(b->typeName());
    if (found == calls.end()) continue;
    for (const std::string& method : found->second.own) check(b->FindMethod(method) != nullptr, b->typeName() + " Invoke", method);
    for (const std::string& method : found->second.sent) check(AnyHas(behaviours, method), b->typeName() + " sends", method);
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
