#include "menus/change_character.h"

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "menus/garage_controller.h"
#include "menus/garage_items.h"
#include "platform/engine/time.h"
#include "platform/store/player_prefs.h"

using namespace engine;

bool ChangeCharacter::Locked() const { return !garage::Unlocked(selectedDress, keys::BikerDress); }

void ChangeCharacter::Start() {
  const int count = static_cast<int>(charBodyTexutre.size());
  selectedDress = garage::ValidIndex(PlayerPrefs::GetInt(keys::kLastSelectedDress, 0), count);
  ApplyTextures();
  alphaValue = 1;
  garage::SetAlpha(bikeMaterial, alphaValue);
  changeDress = makeTransparent = fillColor = false;
  SaveSelection();
  ShowLockState();
  UpdateBar();
}

void ChangeCharacter::Update() {
  const GarageController* screen = garageController.get();
  if (GameManager::Instance().SelectBike || !changeDress || (screen && !screen->changeBikerDressTurn)) return;
  switch (garage::StepFade(makeTransparent, fillColor, alphaValue, Time::deltaTime())) {
    case garage::FadeEvent::Out:
      Invoke("ChangeCharTextures", 0.1f);
      break;
    case garage::FadeEvent::In:
      changeDress = makeTransparent = fillColor = false;
      SaveSelection();
      ShowLockState();
      UpdateBar();
      break;
    case garage::FadeEvent::None:
      break;
  }
  garage::SetAlpha(bikeMaterial, alphaValue);
}

void ChangeCharacter::ChangeCharNext() { Browse(1); }
void ChangeCharacter::ChangeCharPrev() { Browse(-1); }

void ChangeCharacter::Browse(int step) {
  if (changeDress) return;
  garage::SetActive(selectButton, false);
  selectedDress = garage::Wrap(selectedDress + step, static_cast<int>(charBodyTexutre.size()));
  makeTransparent = changeDress = true;
}

void ChangeCharacter::ChangeCharTextures() {
  makeTransparent = false;
  fillColor = changeDress = true;
  ApplyTextures();
}

void ChangeCharacter::ApplyTextures() {
  garage::SetTexture(bikeMaterial, 0, 0, garage::TextureAt(charBodyTexutre, selectedDress));
  garage::SetTexture(bikeMaterial, 1, 1, garage::TextureAt(charHelmetTexutre, selectedDress));
}

void ChangeCharacter::UnlockCharNow() {
  if (!garage::Buy(selectedDress, keys::BikerDress)) return;  // nothing was paid: it stays for sale
  garage::SetActive(charLock, false);
  garage::SetActive(buyButton, false);
  charLocked = false;
  SaveSelection();
}

void ChangeCharacter::ShowSelectButton() { garage::SetActive(selectButton, true); }

void ChangeCharacter::SaveSelection() {
  PlayerPrefs::SetInt(keys::kLastSelectedDress, selectedDress);
  // Only an outfit the player owns reaches the race; a locked one shown on leaving keeps the last.
  if (!Locked()) GameSettings::bikerDress = selectedDress;
}

void ChangeCharacter::ShowLockState() {
  charLocked = Locked();
  garage::SetActive(selectButton, !charLocked);
  garage::SetActive(charLock, charLocked);
  garage::SetActive(buyButton, charLocked);
  if (charLocked) {
    if (TextLabel* price = charCoins.get()) price->text = garage::UnlockText(selectedDress);
  }
}

void ChangeCharacter::UpdateBar() {
  if (GarageController* screen = garageController.get()) screen->UpdateHandeling();
}
