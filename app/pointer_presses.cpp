/*
 * Turns an object's name into a screen point and queues pointer events there. Press adds the
 * pointer to held_ and Release takes it out, so a hold is let go at most once; Tap queues both
 * edges together and leaves held_ alone.
 */
#include "app/pointer_presses.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/quoted.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_target.h"

namespace app {
namespace {

// Empty when the object, its PointerTarget or its screen point is missing; callers treat the three
// alike.
std::optional<engine::Vector2> PointOf(std::string_view name) {
  const engine::GameObject* object = engine::GameObject::Find(name);
  const engine::PointerTarget* target = object ? object->GetComponent<engine::PointerTarget>() : nullptr;
  return target ? engine::EventSystem::ScreenPointOf(*target) : std::nullopt;
}

std::optional<engine::Vector2> PointOrSay(std::string_view name, bool quiet) {
  std::optional<engine::Vector2> point = PointOf(name);
  if (!point && !quiet) engine::Log("input: no object " + Quoted(name) + " with a hit box on screen");
  return point;
}

}  // namespace

bool PointerPresses::Press(engine::ScriptedInput& input, int pointerId, std::string_view name, bool quiet) {
  // A pointer already down counts as success and queues nothing, even when name is a different
  // object.
  if (held(pointerId)) return true;
  const std::optional<engine::Vector2> point = PointOrSay(name, quiet);
  if (!point) return false;
  input.PointerDown(pointerId, *point);
  held_.push_back({pointerId, *point});
  return true;
}

void PointerPresses::Release(engine::ScriptedInput& input, int pointerId, std::string_view name) {
  const auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.pointerId == pointerId; });
  if (it == held_.end()) return;
  input.PointerUp(pointerId, PointOf(name).value_or(it->point));
  held_.erase(it);
}

bool PointerPresses::Tap(engine::ScriptedInput& input, int pointerId, std::string_view name, bool quiet) {
  // An up queued here would end the hold while held_ still listed it, so a held pointer cannot
  // tap.
  if (held(pointerId)) return false;
  const std::optional<engine::Vector2> point = PointOrSay(name, quiet);
  if (!point) return false;
  input.PointerDown(pointerId, *point);
  input.PointerUp(pointerId, *point);
  return true;
}

bool PointerPresses::held(int pointerId) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.pointerId == pointerId; });
}

}  // namespace app
