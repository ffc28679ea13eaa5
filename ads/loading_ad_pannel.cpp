/*
 * Start hands the timing to a coroutine, which deactivates the object first and then rebinds the
 * animator if one is set.
 */
#include "ads/loading_ad_pannel.h"

#include "platform/engine/game_object.h"

using namespace engine;

namespace {
constexpr float kShowSeconds = 2;
}  // namespace

void LoadingAdPannel::Start() { StartCoroutine(fillLoadingBarWait()); }

Routine LoadingAdPannel::fillLoadingBarWait() {
  co_await WaitForSecondsRealtime{kShowSeconds};
  gameObject().SetActive(false);
  if (Animator* animator = ani.get()) animator->Rebind();
}
