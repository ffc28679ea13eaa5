#include "effects/scale_in_popup.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

void ScaleInPopup::OnEnable() {
  Tween::ScaleTo(gameObject(), TweenArgs::Hash("x", 1.0f, "y", 1.0f, "z", 1.0f, "time", 0.3f, "delay", 0.0f,
                                               "islocal", true, "easetype", "linear"));
  // Delayed calls outlive a hiding: a pop-up shown again must not be cut short by the
  // previous showing's timer.
  CancelInvoke("FalseThis");
  Invoke("FalseThis", showSeconds_);
}

void ScaleInPopup::OnDisable() { transform().SetLocalScale(Vector3::zero()); }

void ScaleInPopup::FalseThis() { gameObject().SetActive(false); }
