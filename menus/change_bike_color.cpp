/*
 * Drives the bike carousel by handing this component's fields to the shared garage steps through
 * View, then adding what is particular to bikes: textures and the speed and grip bars. A change
 * runs over several frames: Browse starts it, Update advances the fade, ChangeBikeTextures swaps
 * the look at the dark point between the two fades, and the bars follow at the end.
 */
#include "menus/change_bike_color.h"

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "menus/garage_controller.h"
#include "platform/engine/time.h"

using namespace engine;

garage::Carousel ChangeBikeColor::View() {
  // The values are matched by position, so their order must follow garage::Carousel. The number of
  // body textures sets how many bikes can be browsed.
  return {bikeMaterial,  bikeBodyTexutre.size(), selectButton, buyButton,  bikeLock,
          bikeCoins,     bikeLocked,             makeTransparent, fillColor, alphaValue,
          selectedBike,  changebike,             keys::Bike,   keys::kLastSelectedBike, GameSettings::BikeSelected};
}

bool ChangeBikeColor::Locked() const { return !garage::Unlocked(selectedBike, keys::Bike); }

void ChangeBikeColor::Start() {
  // The buy button stays as the scene has it until the player browses or changes tab.
  View().Open(false);
  ApplyTextures();
  UpdateBars();
}

void ChangeBikeColor::Update() {
  const GarageController* screen = garageController.get();
  // A missing garageController does not hold the fade back; one that is present must have given
  // this carousel the turn.
  if (!GameManager::Instance().SelectBike || !changebike || (screen && !screen->changeBikeColorTurn)) return;
  switch (View().Fade(Time::deltaTime())) {
    case garage::FadeEvent::Out:
      // The method is called by name, so the string must stay equal to the one listed in
      // ENGINE_METHODS.
      Invoke("ChangeBikeTextures", 0.1f);
      break;
    case garage::FadeEvent::In:
      UpdateBars();
      break;
    case garage::FadeEvent::None:
      break;
  }
}

void ChangeBikeColor::ChangeBikeNext() { View().Browse(1); }
void ChangeBikeColor::ChangeBikePrev() { View().Browse(-1); }

void ChangeBikeColor::ChangeBikeTextures() {
  View().SwapIn();
  ApplyTextures();
}

void ChangeBikeColor::ApplyTextures() {
  // Both bounds are included: materials 1, 2 and 3 take the body texture, and 4 to 4 is the tyre
  // material alone.
  garage::SetTexture(bikeMaterial, 1, 3, garage::TextureAt(bikeBodyTexutre, selectedBike));
  garage::SetTexture(bikeMaterial, 4, 4, garage::TextureAt(bikeTyreTexutre, selectedBike));
}

void ChangeBikeColor::UnlockBikeNow() { View().Unlock(); }

void ChangeBikeColor::ShowSelectButton() { garage::SetActive(selectButton, true); }

void ChangeBikeColor::UpdateBars() {
  if (GarageController* screen = garageController.get()) screen->UpdateSpeedAndGrip();
}
