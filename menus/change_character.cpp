/*
 * Cross-fades the rider's materials from one outfit to the next, lending its fields to a shared
 * carousel view. Browsing sets changeDress; Update then fades the old outfit out,
 * ChangeCharTextures swaps the textures after a short delay, and Update fades the new one in and
 * redraws the handling bar. Start has to run before the garage screen's, which reads the lock
 * state set here.
 */
#include "menus/change_character.h"

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "menus/garage_controller.h"
#include "platform/engine/time.h"

using namespace engine;

garage::Carousel ChangeCharacter::View() {
  // Filled by position, so the order must match the fields of garage::Carousel. Most are
  // references: what the view writes lands in this component.
  return {bikeMaterial,  charBodyTexutre.size(), selectButton,    buyButton, charLock,
          charCoins,     charLocked,             makeTransparent, fillColor, alphaValue,
          selectedDress, changeDress,            keys::BikerDress, keys::kLastSelectedDress, GameSettings::bikerDress};
}

bool ChangeCharacter::Locked() const { return !garage::Unlocked(selectedDress, keys::BikerDress); }

void ChangeCharacter::Start() {
  View().Open(true);
  ApplyTextures();
  UpdateBar();
}

void ChangeCharacter::Update() {
  const GarageController* screen = garageController.get();
  if (GameManager::Instance().SelectBike || !changeDress || (screen && !screen->changeBikerDressTurn)) return;
  switch (View().Fade(Time::deltaTime())) {
    case garage::FadeEvent::Out:
      // Out comes once per fade, so a single swap is queued; alpha then rests at 0 until it runs.
      Invoke("ChangeCharTextures", 0.1f);
      break;
    case garage::FadeEvent::In:
      UpdateBar();
      break;
    case garage::FadeEvent::None:
      break;
  }
}

void ChangeCharacter::ChangeCharNext() { View().Browse(1); }
void ChangeCharacter::ChangeCharPrev() { View().Browse(-1); }

void ChangeCharacter::ChangeCharTextures() {
  View().SwapIn();
  ApplyTextures();
}

void ChangeCharacter::ApplyTextures() {
  garage::SetTexture(bikeMaterial, 0, 0, garage::TextureAt(charBodyTexutre, selectedDress));
  garage::SetTexture(bikeMaterial, 1, 1, garage::TextureAt(charHelmetTexutre, selectedDress));
}

void ChangeCharacter::UnlockCharNow() { View().Unlock(); }

void ChangeCharacter::ShowSelectButton() { garage::SetActive(selectButton, true); }

void ChangeCharacter::UpdateBar() {
  if (GarageController* screen = garageController.get()) screen->UpdateHandeling();
}
