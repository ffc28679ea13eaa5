/*
 * Reads the outfit number once and wraps each material in a one-entry list, so the garage's range
 * helper writes slot 0 alone.
 */
#include "menus/change_biker_dress.h"

#include "core/game_settings.h"
#include "menus/garage_items.h"

using namespace engine;

void ChangeBikerDress::Start() {
  const int dress = GameSettings::bikerDress;
  if (bike) garage::SetTexture({bike}, 0, 0, garage::TextureAt(allDress, dress));
  if (helmet) garage::SetTexture({helmet}, 0, 0, garage::TextureAt(allHelmet, dress));
}
