/*
 * A repeating call draws an index and fires the trigger at that place in the table.
 */
#include "riders/random_ai_anim.h"

#include <array>

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

using namespace engine;

void RandomAIAnim::Start() {
  anim = GetComponent<Animator>();
  InvokeRepeating("PlayAnim", kEvery, kEvery);
}

void RandomAIAnim::PlayAnim() {
  static constexpr std::array<const char*, 3> kTriggers = {"Right", "Jump", "Left"};
  // The upper bound is excluded, so i stays within the three entries.
  i = Random::Range(0, 3);
  if (Animator* animator = anim.get()) animator->SetTrigger(kTriggers[static_cast<std::size_t>(i)]);
}
