/*
 * Nudges first, so the tween starts from the turned pose, then leaves the spin to it.
 */
#include "effects/rotation.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

void Rotation::Start() {
  transform().Rotate(Vector3(0.0f, 0.0f, 5.0f));
  Tween::RotateTo(gameObject(), TweenArgs::Hash("z", -15000.0f, "speed", 20.0f, "easeType", "linear"));
}
