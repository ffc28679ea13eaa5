/*
 * Two methods schedule each other by name and swap the children only if the race runs.
 */
#include "effects/police_light.h"

#include "effects/prop_support.h"
#include "platform/engine/game_object.h"

namespace {
constexpr float kBlinkSeconds = 0.5f;
}  // namespace

void PoliceLight::Start() { RedLight(); }

void PoliceLight::RedLight() {
  if (props::RaceRuns()) props::ShowChild(transform(), "RedLight", "BlueLight");
  // Stays outside the condition: if it were skipped once, the alternation would end for good.
  Invoke("BlueLight", kBlinkSeconds);
}

void PoliceLight::BlueLight() {
  if (props::RaceRuns()) props::ShowChild(transform(), "BlueLight", "RedLight");
  Invoke("RedLight", kBlinkSeconds);
}
