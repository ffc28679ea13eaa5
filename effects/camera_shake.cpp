#include "effects/camera_shake.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

namespace {
constexpr float kNodDegrees = 5.0f;
constexpr float kNodSeconds = 0.2f;
}  // namespace

void CameraShake::Start() { NodBy(kNodDegrees, "ShakeIt"); }

void CameraShake::ShakeIt() { NodBy(-kNodDegrees, nullptr); }

void CameraShake::NodBy(float degrees, const char* then) {
  // The angle is read in the space the tween turns in (world), so that a camera under a tilted
  // rig nods too. The tween starts from the same reading, so 3° - 5° is a short turn to -2°.
  const float target = transform().eulerAngles().x + degrees;
  TweenArgs args = TweenArgs::Hash("x", target, "time", kNodSeconds, "delay", 0.0f, "easetype", "linear");
  if (then) args.Set("oncomplete", then).Set("oncompletetarget", &gameObject());
  Tween::RotateTo(gameObject(), args);
}
