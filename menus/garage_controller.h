#pragma once
// The garage screen ("4_BikeSelection"): the bike and outfit tabs, browsing, the stat bars, the
// purchase pop-ups and the select button, which a locked bike or outfit blocks. While either
// carousel is changing, every button but the pop-ups' is ignored.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

class ChangeBikeColor;
class ChangeCharacter;

class GarageController : public engine::Behaviour {
 public:
  enum class GarageSelected { Bike = 0, Character = 1 };
  enum class UnlockType { bike = 0, character = 1 };

  // --- set by the scene ---
  engine::Ref<ChangeBikeColor> changeBikeColor;
  engine::Ref<ChangeCharacter> changeBikerDress;
  GarageSelected selectedGarageItem = GarageSelected::Bike;  // the tab the garage opens on
  engine::Ref<engine::GameObject> bikeHighlighter;
  engine::Ref<engine::GameObject> charHighlighter;
  engine::Ref<engine::GameObject> characterLock;  // held for the scene
  engine::Ref<engine::GameObject> bikeLock;       // held for the scene
  engine::Ref<engine::GameObject> unlockPopUpBike;
  engine::Ref<engine::GameObject> unlockPopUpChar;
  // Stat bars, drawn by their horizontal scale: the scene puts each image's origin at its left end.
  engine::Ref<engine::Image> handeling;
  engine::Ref<engine::Image> speed;
  engine::Ref<engine::Image> grip;
  engine::Ref<engine::TextLabel> bikeAmount;       // the price in the bike pop-up
  engine::Ref<engine::TextLabel> characterAmount;  // the price in the outfit pop-up
  std::int32_t bikeAmountValue = 0;
  std::int32_t characterAmountValue = 0;
  engine::Ref<engine::GameObject> notEnoughCoinsPopup;
  engine::Ref<engine::GameObject> selectButton;  // a hit box (PointerTarget) and a Sprite

  // --- state ---
  UnlockType presentPurchase = UnlockType::bike;
  bool changeBikerDressTurn = false;
  bool changeBikeColorTurn = false;

  // Previous and next item of the current tab.
  void BackButton();
  void NextButton();
  // The tabs; each keeps GameManager::SelectBike in step (set for bikes).
  void SelectBikeButton();
  void SelectCharacterButton();
  // The buy button of either carousel: opens the pop-up of the current tab's locked item.
  void UnlockButtonClicked();
  // Buys the pending item when "Coins" covers its price, else shows notEnoughCoinsPopup.
  void YesPurchaseButton();
  void NoPurchaseButton();
  // Bars: speed 0.5 + 0.5·bike/4, grip 0.4 + 0.6·bike/4, handling 0.6 + outfit/10, each also kept
  // in GameSettings (SpeedValue, PowerValue, HandelingValue).
  void UpdateSpeed();
  void UpdateGrip();
  void UpdateSpeedAndGrip();
  void UpdateHandeling();

  // Marks the opening tab, matches SelectBike and the buy buttons to it, and draws the bars. The
  // scene adds this after the carousels, so that this runs after theirs.
  void Start() override;
  // Hands the turn to the carousel that changes (the outfit first) and blocks the select button
  // while either shows a locked item.
  void Update() override;

  ENGINE_METHODS(GarageController, engine::Behaviour, ENGINE_METHOD(BackButton), ENGINE_METHOD(NextButton),
                 ENGINE_METHOD(SelectBikeButton), ENGINE_METHOD(SelectCharacterButton),
                 ENGINE_METHOD(UnlockButtonClicked), ENGINE_METHOD(YesPurchaseButton), ENGINE_METHOD(NoPurchaseButton))

 private:
  bool Changing() const;
  // Shows the tab: highlighters, the buy buttons, SelectBike.
  void ShowTab(GarageSelected tab);
  // Opens pop-up with the price of item n.
  void OfferPurchase(UnlockType what, int n);
};
