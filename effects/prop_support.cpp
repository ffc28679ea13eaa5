/*
 * Derives the race state from the race controller and the game manager's flags, swaps a pair of
 * children found by index or name, and takes one move-and-aim step. Both ShowChild forms hand a
 * possibly null child to SetActive, which drops it.
 */
#include "effects/prop_support.h"

#include "core/game_manager.h"
#include "platform/engine/game_object.h"
#include "race/play.h"

using namespace engine;

namespace props {

namespace {

void SetActive(Transform* child, bool active) {
  if (child) child->gameObject().SetActive(active);
}

Transform* ChildAt(const Transform& parent, int index) {
  // An index the parent lacks becomes null, such as 1 when there is a single child.
  return index >= 0 && index < parent.childCount() ? &parent.GetChild(index) : nullptr;
}

}  // namespace

bool RaceRuns() {
  // Without a race controller (a scene dressed for the menus, a test) nothing is under way.
  const play* race = play::playScript.get();
  const GameManager& flags = GameManager::Instance();
  return race && race->levelStarted && !flags.pause && !flags.game_over && !flags.level_completed;
}

void ShowChild(Transform& parent, int shown, int hidden) {
  SetActive(ChildAt(parent, shown), true);
  // Hiding comes last, so a child given as both shown and hidden ends up off.
  SetActive(ChildAt(parent, hidden), false);
}

void ShowChild(Transform& parent, std::string_view shown, std::string_view hidden) {
  SetActive(parent.Find(shown), true);
  SetActive(parent.Find(hidden), false);
}

void MoveAndFace(Transform& mover, Vector3 step, const Ref<Transform>& target) {
  // The step follows the facing from before this call; LookAt then aims from the new position.
  mover.Translate(step, Space::Self);
  if (const Transform* t = target.get()) mover.LookAt(t->position());
}

}  // namespace props
