#include "menus/change_bike_color.h"

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "menus/garage_controller.h"
#include "menus/garage_items.h"
#include "platform/engine/time.h"
#include "platform/store/player_prefs.h"

using namespace engine;

bool ChangeBikeColor::Locked() const { return !garage::Unlocked(selectedBike, keys::Bike); }

void ChangeBikeColor::Start() {
  const int count = static_cast<int>(bikeBodyTexutre.size());
  selectedBike = garage::ValidIndex(PlayerPrefs::GetInt(keys::kLastSelectedBike), count);
  ApplyTextures();
  alphaValue = 1;
  garage::SetAlpha(bikeMaterial, alphaValue);
  changebike = makeTransparent = fillColor = false;
  SaveSelection();
  // The buy button stays as the scene has it until the player browses or changes tab.
  ShowLockState(false);
  UpdateBars();
}

void ChangeBikeColor::Update() {
  const GarageController* screen = garageController.get();
  if (!GameManager::Instance().SelectBike || !changebike || (screen && !screen->changeBikeColorTurn)) return;
  switch (garage::StepFade(makeTransparent, fillColor, alphaValue, Time::deltaTime())) {
    case garage::FadeEvent::Out:
      Invoke("ChangeBikeTextures", 0.1f);
      break;
    case garage::FadeEvent::In:
      changebike = makeTransparent = fillColor = false;
      SaveSelection();
      ShowLockState(true);
      UpdateBars();
      break;
    case garage::FadeEvent::None:
      break;
  }
  garage::SetAlpha(bikeMaterial, alphaValue);
}

void ChangeBikeColor::ChangeBikeNext() { Browse(1); }
void ChangeBikeColor::ChangeBikePrev() { Browse(-1); }

void ChangeBikeColor::Browse(int step) {
  if (changebike) return;
  garage::SetActive(selectButton, false);
  selectedBike = garage::Wrap(selectedBike + step, static_cast<int>(bikeBodyTexutre.size()));
  makeTransparent = changebike = true;
}

void ChangeBikeColor::ChangeBikeTextures() {
  makeTransparent = false;
  fillColor = changebike = true;
  ApplyTextures();
}

void ChangeBikeColor::ApplyTextures() {
  garage::SetTexture(bikeMaterial, 1, 3, garage::TextureAt(bikeBodyTexutre, selectedBike));
  garage::SetTexture(bikeMaterial, 4, 4, garage::TextureAt(bikeTyreTexutre, selectedBike));
}

void ChangeBikeColor::UnlockBikeNow() {
  if (!garage::Buy(selectedBike, keys::Bike)) return;  // nothing was paid: it stays for sale
  garage::SetActive(bikeLock, false);
  garage::SetActive(buyButton, false);
  bikeLocked = false;
  SaveSelection();
}

void ChangeBikeColor::ShowSelectButton() { garage::SetActive(selectButton, true); }

void ChangeBikeColor::SaveSelection() {
  PlayerPrefs::SetInt(keys::kLastSelectedBike, selectedBike);
  // Only a bike the player owns reaches the race; a locked one shown on leaving keeps the last.
  if (!Locked()) GameSettings::BikeSelected = selectedBike;
}

void ChangeBikeColor::ShowLockState(bool showBuyButton) {
  bikeLocked = Locked();
  garage::SetActive(selectButton, !bikeLocked);
  garage::SetActive(bikeLock, bikeLocked);
  if (bikeLocked) {
    if (TextLabel* price = bikeCoins.get()) price->text = garage::UnlockText(selectedBike);
    if (showBuyButton) garage::SetActive(buyButton, true);
  } else {
    garage::SetActive(buyButton, false);
  }
}

void ChangeBikeColor::UpdateBars() {
  if (GarageController* screen = garageController.get()) screen->UpdateSpeedAndGrip();
}
