#pragma once
// The garage's outfit carousel: the bike carousel's cross-fade on the rider's materials.
// Outfit 0 is free; outfit n is bought with keys::BikerDress(n).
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

class ChangeCharacter : public engine::Behaviour {
 public:
  // --- set by the scene ---
  // The rider's materials, all faded: 0 takes the body texture, 1 the helmet texture.
  std::vector<std::shared_ptr<engine::Material>> bikeMaterial;
  std::vector<std::shared_ptr<const engine::Texture2D>> charBodyTexutre;    // one per outfit: their number
  std::vector<std::shared_ptr<const engine::Texture2D>> charHelmetTexutre;  // one per outfit
  engine::Ref<engine::GameObject> selectButton;
  engine::Ref<engine::GameObject> buyButton;
  engine::Ref<engine::GameObject> charLock;
  engine::Ref<GarageController> garageController;
  engine::Ref<engine::TextLabel> charCoins;  // the locked outfit's price

  // --- state ---
  bool charLocked = false;
  bool makeTransparent = false;
  bool fillColor = false;
  float alphaValue = 1;
  std::int32_t selectedDress = 0;
  bool changeDress = false;

  // Next or previous outfit, wrapping; ignored while a change is under way.
  void ChangeCharNext();
  void ChangeCharPrev();
  // The delayed swap: the shown outfit's textures go on, and the fade in begins.
  void ChangeCharTextures();
  // Buys the shown outfit (key, coins, "CoinsText"); the lock and buy button go at once. It
  // becomes the race's outfit. When the store refuses the purchase, nothing changes but the label.
  void UnlockCharNow();
  void ShowSelectButton();
  // Whether the shown outfit is not bought.
  bool Locked() const;

  // Shows the saved outfit ("LastSelectedDress", 0 when it names no outfit) at full opacity.
  void Start() override;
  // The cross-fade, while the outfit tab is current and the screen gives this carousel the turn.
  void Update() override;

  ENGINE_METHODS(ChangeCharacter, engine::Behaviour, ENGINE_METHOD(ChangeCharNext), ENGINE_METHOD(ChangeCharPrev),
                 ENGINE_METHOD(ChangeCharTextures), ENGINE_METHOD(UnlockCharNow), ENGINE_METHOD(ShowSelectButton))

 private:
  // This carousel's fields, for the steps both carousels share.
  garage::Carousel View();
  void ApplyTextures();
  void UpdateBar();
};
