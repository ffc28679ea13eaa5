/*
 * Ties the bike and outfit carousels to one set of buttons, pop-ups and stat bars. The current tab
 * decides which carousel the browse and buy buttons reach; a purchase goes from
 * UnlockButtonClicked, which stores the price, to YesPurchaseButton, which checks the coins and
 * lets the carousel buy. Update hands out the fade turn from the carousels' changing flags. The
 * bars follow the selected indices and also write the values into GameSettings. Start relies on
 * the carousels having set their indices and lock flags first.
 */
#include "menus/garage_controller.h"

#include <string>

#include "core/bg_sound_controller.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "menus/change_bike_color.h"
#include "menus/change_character.h"
#include "menus/garage_items.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/sprite.h"

using namespace engine;

namespace {

void SetBar(const Ref<Image>& bar, float value) {
  // The value is the share of the full width: 0.75 draws three quarters of the bar.
  if (Image* image = bar.get()) image->transform().SetLocalScale({value, 1, 0});
}

}  // namespace

void GarageController::Start() {
  ShowTab(selectedGarageItem);
  UpdateHandeling();
  UpdateSpeed();
  UpdateGrip();
}

void GarageController::Update() {
  const ChangeBikeColor* bike = changeBikeColor.get();
  const ChangeCharacter* dress = changeBikerDress.get();
  const bool dressChanging = dress && dress->changeDress;
  // Both turns are set before the early return below, so the fades go on without a select button.
  changeBikerDressTurn = dressChanging;
  // If both carousels are changing, the bike waits until the outfit has settled.
  changeBikeColorTurn = bike && bike->changebike && !dressChanging;

  // The lock flags are refreshed when a fade settles, so during a change this still judges the
  // previous item.
  const bool blocked = (dress && dress->charLocked) || (bike && bike->bikeLocked);
  GameObject* button = selectButton.get();
  if (!button) return;
  if (auto* box = button->GetComponent<PointerTarget>()) box->SetEnabled(!blocked);
  if (auto* look = button->GetComponent<Sprite>()) look->color = Color(1, 1, 1, blocked ? 0.2f : 1.0f);
}

// Guards browsing, the tabs and the buy button. In mid-fade a carousel's index already names the
// new item while its lock flag belongs to the old one, so an offer made then could pair the wrong
// price with the lock.
bool GarageController::Changing() const {
  const ChangeBikeColor* bike = changeBikeColor.get();
  const ChangeCharacter* dress = changeBikerDress.get();
  return (bike && bike->changebike) || (dress && dress->changeDress);
}

void GarageController::ShowTab(GarageSelected tab) {
  const bool bikes = tab == GarageSelected::Bike;
  selectedGarageItem = tab;
  presentPurchase = bikes ? UnlockType::bike : UnlockType::character;
  garage::SetActive(bikeHighlighter, bikes);
  garage::SetActive(charHighlighter, !bikes);
  ChangeBikeColor* bike = changeBikeColor.get();
  ChangeCharacter* dress = changeBikerDress.get();
  // Raises the current tab's buy button for a locked item and lowers the other tab's whatever its
  // lock. Both read the cached lock flags, so the carousels must have been opened before the first
  // call.
  if (bike && bikes && bike->bikeLocked) garage::SetActive(bike->buyButton, true);
  if (dress && !bikes && dress->charLocked) garage::SetActive(dress->buyButton, true);
  if (bike && !bikes) garage::SetActive(bike->buyButton, false);
  if (dress && bikes) garage::SetActive(dress->buyButton, false);
  // ChangeCharacter::Update stands still while this is set, so the outfit fades on its own tab
  // alone.
  GameManager::Instance().SelectBike = bikes;
}

void GarageController::SelectBikeButton() {
  if (Changing()) return;
  PlayClickIfSoundOn();
  ShowTab(GarageSelected::Bike);
}

void GarageController::SelectCharacterButton() {
  if (Changing()) return;
  PlayClickIfSoundOn();
  ShowTab(GarageSelected::Character);
}

void GarageController::BackButton() {
  if (Changing()) return;
  PlayClickIfSoundOn();
  if (selectedGarageItem == GarageSelected::Character) {
    if (ChangeCharacter* dress = changeBikerDress.get()) dress->ChangeCharPrev();
  } else if (ChangeBikeColor* bike = changeBikeColor.get()) {
    bike->ChangeBikePrev();
  }
}

void GarageController::NextButton() {
  if (Changing()) return;
  PlayClickIfSoundOn();
  if (selectedGarageItem == GarageSelected::Character) {
    if (ChangeCharacter* dress = changeBikerDress.get()) dress->ChangeCharNext();
  } else if (ChangeBikeColor* bike = changeBikeColor.get()) {
    bike->ChangeBikeNext();
  }
}

void GarageController::UnlockButtonClicked() {
  if (Changing()) return;
  PlayClickIfSoundOn();
  if (selectedGarageItem == GarageSelected::Character) {
    const ChangeCharacter* dress = changeBikerDress.get();
    if (dress && dress->charLocked) OfferPurchase(UnlockType::character, dress->selectedDress);
  } else {
    const ChangeBikeColor* bike = changeBikeColor.get();
    if (bike && bike->bikeLocked) OfferPurchase(UnlockType::bike, bike->selectedBike);
  }
}

// Keeps the price in the field that YesPurchaseButton later compares with the coins. Item 3, for
// example, stores and shows 500 * 3 + 500 = 2000.
void GarageController::OfferPurchase(UnlockType what, int n) {
  presentPurchase = what;
  const int price = garage::Price(n);
  const bool bike = what == UnlockType::bike;
  (bike ? bikeAmountValue : characterAmountValue) = price;
  if (TextLabel* label = (bike ? bikeAmount : characterAmount).get()) label->text = std::to_string(price);
  garage::SetActive(bike ? unlockPopUpBike : unlockPopUpChar, true);
}

void GarageController::YesPurchaseButton() {
  PlayClickIfSoundOn();
  const int coins = PlayerPrefs::GetInt(keys::kCoins);
  const int price = presentPurchase == UnlockType::character ? characterAmountValue : bikeAmountValue;
  if (coins < price) {
    // The purchase pop-up is left open underneath, and no coins are taken.
    garage::SetActive(notEnoughCoinsPopup, true);
    return;
  }
  const GameObject* bikePopup = unlockPopUpBike.get();
  const GameObject* dressPopup = unlockPopUpChar.get();
  ChangeBikeColor* bike = changeBikeColor.get();
  ChangeCharacter* dress = changeBikerDress.get();
  // The open pop-up, not presentPurchase, picks the carousel that buys, so it has to be read
  // before both are closed. The bike's pop-up wins if both are open.
  if (bikePopup && bikePopup->activeSelf()) {
    garage::SetActive(unlockPopUpBike, false);
    garage::SetActive(unlockPopUpChar, false);
    if (bike) bike->UnlockBikeNow();
    if (bike && bike->bikeLocked) return;  // the store refused the purchase
  } else if (dressPopup && dressPopup->activeSelf()) {
    garage::SetActive(unlockPopUpBike, false);
    garage::SetActive(unlockPopUpChar, false);
    if (dress) dress->UnlockCharNow();
    // A purchase that went through has cleared charLocked; if it is still set, the select button
    // is left as it was.
    if (dress && dress->charLocked) return;
  } else {
    return;
  }
  // Reached after either kind of purchase, but skipped while the outfit shown is locked, even if a
  // bike was just bought.
  if (bike && !(dress && dress->charLocked)) bike->ShowSelectButton();
}

void GarageController::NoPurchaseButton() {
  PlayClickIfSoundOn();
  garage::SetActive(unlockPopUpBike, false);
  garage::SetActive(unlockPopUpChar, false);
}

void GarageController::UpdateSpeed() {
  const ChangeBikeColor* bike = changeBikeColor.get();
  const int index = bike ? bike->selectedBike : 0;
  // Bike 0 gives 0.5, bike 2 gives 0.75 and bike 4 fills the bar at 1. Without a carousel the
  // index falls back to 0, the lowest value.
  GameSettings::SpeedValue = 0.5f + 0.5f * (static_cast<float>(index) / 4.0f);
  SetBar(speed, GameSettings::SpeedValue);
}

void GarageController::UpdateGrip() {
  const ChangeBikeColor* bike = changeBikeColor.get();
  const int index = bike ? bike->selectedBike : 0;
  // Same scale from a lower start: bike 0 gives 0.4, bike 2 gives 0.7 and bike 4 gives 1.
  GameSettings::PowerValue = 0.4f + 0.6f * (static_cast<float>(index) / 4.0f);
  SetBar(grip, GameSettings::PowerValue);
}

void GarageController::UpdateSpeedAndGrip() {
  UpdateSpeed();
  UpdateGrip();
}

void GarageController::UpdateHandeling() {
  const ChangeCharacter* dress = changeBikerDress.get();
  const int index = dress ? dress->selectedDress : 0;
  // Each outfit adds a tenth: outfit 0 gives 0.6, outfit 3 gives 0.9 and outfit 4 fills the bar.
  GameSettings::HandelingValue = 0.6f + static_cast<float>(index) / 10.0f;
  SetBar(handeling, GameSettings::HandelingValue);
}
