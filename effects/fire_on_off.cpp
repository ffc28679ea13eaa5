/*
 * Alternates two methods that schedule each other by name, giving a 5 s cycle. Renaming either
 * means changing its string too.
 */
#include "effects/fire_on_off.h"

#include "platform/engine/game_object.h"

namespace {
constexpr float kOnSeconds = 2.0f;
constexpr float kOffSeconds = 3.0f;
}  // namespace

void FireOnOff::Start() { FireOn(); }

void FireOnOff::FireOn() {
  gameObject().SetActive(true);
  Invoke("FireOff", kOnSeconds);
}

void FireOnOff::FireOff() {
  gameObject().SetActive(false);
  Invoke("FireOn", kOffSeconds);
}
