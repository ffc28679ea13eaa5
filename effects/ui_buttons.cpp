/*
 * Starts one tween per entry of bt, with the entry's position choosing its axis and target. Hiding
 * puts the buttons where the next showing's tweens start from, so the two callbacks work as a
 * pair. Button 1's tween ends by calling Stop on this object by name.
 */
#include "effects/ui_buttons.h"

#include "core/game_manager.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"

using namespace engine;

void UIButtons::OnEnable() {
  delay = 0.25f;
  for (i = 0; static_cast<std::size_t>(i) < bt.size(); ++i) {
    // The screen is shown while the game stands still: the slides need game time.
    Time::SetTimeScale(1.0f);
    if (GameObject* button = bt[static_cast<std::size_t>(i)].get()) {
      TweenArgs args =
          TweenArgs::Hash("time", 0.2f, "delay", delay, "easetype", "easeOutElastic", "islocal", true);
      if (i == 0) {
        args.Set("x", 1.45f);
      } else if (i == 1) {
        args.Set("x", -1.45f).Set("oncomplete", "Stop").Set("oncompletetarget", &gameObject());
      } else {
        args.Set("y", -1.8f);
      }
      Tween::MoveTo(*button, args);
    }
    // Grows for an empty entry too, so timing depends on position alone: entry 2 starts after 0.25
    // + 2 × 0.08 = 0.41 s.
    delay += 0.08f;
  }
}

void UIButtons::OnDisable() {
  for (j = 0; static_cast<std::size_t>(j) < bt.size(); ++j) {
    GameObject* button = bt[static_cast<std::size_t>(j)].get();
    if (!button) continue;
    Vector3 at = button->transform().localPosition();
    if (j == 0) {
      at.x = 6.0f;
    } else if (j == 1) {
      at.x = -6.0f;
    } else {
      at.y = -4.0f;
    }
    button->transform().SetLocalPosition(at);
  }
}

void UIButtons::Stop() {
  if (GameManager::Instance().pause) Time::SetTimeScale(0.0f);
}
