/*
 * Maps the saved bike number to two slots when enabled.
 */
#include "riders/kick_controller.h"

#include "core/saved_keys.h"
#include "platform/store/player_prefs.h"

using namespace engine;

void KickController::OnEnable() {
  const int bike = PlayerPrefs::GetInt(keys::kCurrentBike);
  if (bike < 1 || bike > 3) return;
  for (int i = 0; i < 2; ++i) {
    // Bike 2 gives 2 × (2 - 1) + i, slots 2 and 3.
    if (GameObject* button = controls[static_cast<std::size_t>(2 * (bike - 1) + i)].get()) button->SetActive(true);
  }
}
