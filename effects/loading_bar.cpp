/*
 * One running total of unscaled time drives both the fill and the glint; either may be missing.
 */
#include "effects/loading_bar.h"

#include <cmath>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"

using namespace engine;

void LoadingBar::Update() {
  elapsed_ += Time::unscaledDeltaTime();
  // A zero or negative length counts as done at once.
  const float done = seconds > 0 ? mathf::Clamp01(elapsed_ / seconds) : 1.0f;
  if (Image* image = fill.get()) image->fillAmount = done;
  if (Transform* shine = glint.get()) {
    // Once across the filled part every 0.8 s.
    const float sweep = elapsed_ / 0.8f - std::floor(elapsed_ / 0.8f);
    const Vector3 at = shine->localPosition();
    // After 3 of 6 s, done 0.5 and sweep 0.75 put x at -0.5 for halfWidth 2.
    shine->SetLocalPosition({-halfWidth + 2 * halfWidth * done * sweep, at.y, at.z});
  }
}
