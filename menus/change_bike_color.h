#pragma once
// The garage's bike carousel. One bike model stands in the garage: browsing fades its materials
// out (0.5 s), swaps in the next bike's textures 0.1 s later and fades them back in (0.5 s).
// Bike 0 is free; bike n is bought with keys::Bike(n).
#include <cstdint>
#include <memory>
#include <vector>

#include "menus/garage_carousel.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/texture2d.h"
#include "platform/ui/text_label.h"

class GarageController;

class ChangeBikeColor : public engine::Behaviour {
 public:
  // --- set by the scene ---
  // The bike's materials, all faded: 1 to 3 take the body texture, 4 the tyre texture, 0 keeps its own.
  std::vector<std::shared_ptr<engine::Material>> bikeMaterial;
  std::vector<std::shared_ptr<const engine::Texture2D>> bikeBodyTexutre;    // one per bike: their number
  std::vector<std::shared_ptr<const engine::Texture2D>> bikeHandleTexutre;  // held for the scene
  std::vector<std::shared_ptr<const engine::Texture2D>> bikeTyreTexutre;    // one per bike
  engine::Ref<engine::GameObject> selectButton;
  engine::Ref<engine::GameObject> buyButton;
  engine::Ref<engine::GameObject> bikeLock;
  engine::Ref<GarageController> garageController;
  engine::Ref<engine::TextLabel> bikeCoins;  // the locked bike's price

  // --- state ---
  bool bikeLocked = false;      // the bike shown is not bought
  bool makeTransparent = false;  // fading out
  bool fillColor = false;        // fading in
  float alphaValue = 1;          // 0 to 1, on every material
  std::int32_t selectedBike = 0;
  bool changebike = false;       // a change is under way

  // Next or previous bike, wrapping; ignored while a change is under way.
  void ChangeBikeNext();
  void ChangeBikePrev();
  // The delayed swap: the shown bike's textures go on, and the fade in begins.
  void ChangeBikeTextures();
  // Buys the shown bike (key, coins, "CoinsText"); the lock and buy button go at once. It
  // becomes the race's bike. When the store refuses the purchase, nothing changes but the label.
  void UnlockBikeNow();
  void ShowSelectButton();
  // Whether the shown bike is not bought.
  bool Locked() const;

  // Shows the saved bike ("LastSelectedBike", 0 when it names no bike) at full opacity.
  void Start() override;
  // The cross-fade, while the bike tab is current and the screen gives this carousel the turn.
  void Update() override;

  ENGINE_METHODS(ChangeBikeColor, engine::Behaviour, ENGINE_METHOD(ChangeBikeNext), ENGINE_METHOD(ChangeBikePrev),
                 ENGINE_METHOD(ChangeBikeTextures), ENGINE_METHOD(UnlockBikeNow), ENGINE_METHOD(ShowSelectButton))

 private:
  // This carousel's fields, for the steps both carousels share.
  garage::Carousel View();
  void ApplyTextures();
  void UpdateBars();
};
