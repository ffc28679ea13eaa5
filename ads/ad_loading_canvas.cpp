/*
 * Keeps one canvas as the shared instance and, while isShow is on, switches on the panels beneath
 * it.
 */
#include "ads/ad_loading_canvas.h"

#include "ads/loading_ad_pannel.h"
#include "core/statics.h"
#include "platform/engine/game_object.h"

bool AdLoadingCanvas::isShow = false;

namespace {
[[maybe_unused]] const bool kReset = statics::RegisterReset([] { AdLoadingCanvas::isShow = false; });
}  // namespace

using namespace engine;

void AdLoadingCanvas::Awake() {
  DontDestroyOnLoad(gameObject());
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void AdLoadingCanvas::OnDestroy() {
  // A rejected copy is destroyed too, so the comparison keeps it from clearing the surviving
  // canvas's reference.
  if (instance.get() == this) instance = nullptr;
}

void AdLoadingCanvas::ActiveLoadingPannel() {
  if (!isShow) return;
  for (LoadingAdPannel* panel : gameObject().GetComponentsInChildren<LoadingAdPannel>(true)) {
    panel->gameObject().SetActive(true);
  }
}
