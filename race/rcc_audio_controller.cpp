/*
 * Searches for the sound container anew in every update and reactivates it whenever it is found
 * inactive while sound is on.
 */
#include "race/rcc_audio_controller.h"

#include "core/game_settings.h"

using namespace engine;

namespace {
constexpr const char* kContainerName = "All Audio Sources";
}  // namespace

bool RCC_AudioController::FindContainer() {
  Transform* child = transform().Find(kContainerName);
  // A failed search leaves the previous reference in place.
  if (child) audioContainer = child->gameObject();
  return child != nullptr;
}

void RCC_AudioController::Start() { FindContainer(); }

void RCC_AudioController::Update() {
  if (!FindContainer()) return;
  if (GameSettings::sound && !audioContainer->activeSelf()) audioContainer->SetActive(true);
}
