/*
 * Two methods each switch the children and then schedule the other by name, so one pending call
 * keeps the alternation going.
 */
#include "effects/light_on_off.h"

#include "effects/prop_support.h"
#include "platform/engine/game_object.h"

namespace {
constexpr float kBlinkSeconds = 0.8f;
}  // namespace

void LightOnOff::Start() { RedOn(); }

void LightOnOff::RedOn() {
  props::ShowChild(transform(), 0, 1);
  Invoke("BlueOn", kBlinkSeconds);
}

void LightOnOff::BlueOn() {
  props::ShowChild(transform(), 1, 0);
  Invoke("RedOn", kBlinkSeconds);
}
