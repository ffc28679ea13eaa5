#include "effects/pair_rotate.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

namespace {

// The tweens take angles as plain numbers from the angle they read, which is in [0, 360): from
// 320 (that is -40) a swing "to 40" would turn 280° the long way round. Aim at the equivalent
// of the target nearest to where the turntable stands, so that it rocks.
float NearestEquivalent(float target, float current) {
  return target + 360.0f * std::round((current - target) / 360.0f);
}

}  // namespace

void PairRotate::Start() { Right(); }

void PairRotate::Left() { SwingTo(40.0f, "Right"); }

void PairRotate::Right() { SwingTo(-40.0f, "Left"); }

void PairRotate::SwingTo(float degrees, const char* then) {
  const float target = NearestEquivalent(degrees, transform().localEulerAngles().y);
  Tween::RotateTo(gameObject(), TweenArgs::Hash("y", target, "speed", 10.0f, "delay", 0.0f, "islocal", true,
                                                "easetype", "linear", "oncomplete", then, "oncompletetarget",
                                                &gameObject()));
}
