#pragma once
// The garage's carousel, as both of its carousels run it: one model stands in the garage, and
// browsing fades its materials out, swaps in the next item's textures 0.1 s later and fades them
// back in. Item 0 is free; item n is bought with its key. Each carousel component keeps its own
// fields under its own names and hands them to this view for each step; what the view does not
// know (which materials take which textures, the delayed swap's name, the stat bars) stays with
// the component.
#include <cstdint>
#include <memory>
#include <vector>

#include "menus/garage_items.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/texture2d.h"
#include "platform/ui/text_label.h"

namespace garage {

struct Carousel {
  // The component's fields.
  const std::vector<std::shared_ptr<engine::Material>>& materials;  // all faded
  std::size_t items;                                                // how many to browse
  const engine::Ref<engine::GameObject>& selectButton;
  const engine::Ref<engine::GameObject>& buyButton;
  const engine::Ref<engine::GameObject>& lock;
  const engine::Ref<engine::TextLabel>& price;  // the locked item's price
  bool& locked;
  bool& makeTransparent;
  bool& fillColor;
  float& alphaValue;
  std::int32_t& selected;
  bool& changing;
  // Where it saves.
  ItemKey key;                 // item n's purchase
  const char* lastKey;         // the item last shown
  int& raceChoice;             // the game setting the race reads

  // Whether the item shown is not bought.
  bool Locked() const;
  // The saved item (0 when the key names none) at full opacity, nothing changing, saved, and its
  // lock shown; the buy button is raised for a locked item only when raiseBuyButton, else it
  // stays as the scene has it. The component then puts the item's textures on.
  void Open(bool raiseBuyButton);
  // Next (step 1) or previous (-1) item, wrapping, faded out; ignored while a change is under way.
  void Browse(int step);
  // One frame of the cross-fade, dt scaled seconds; on In the change has settled (saved, its lock
  // shown). The component requests the swap on Out and updates its bars on In.
  FadeEvent Fade(float dt);
  // The delayed swap: the fade in begins; the component puts the shown item's textures on.
  void SwapIn();
  // Buys the item shown; the lock and buy button go at once and it becomes the race's. False,
  // and nothing changed, when the store refused the purchase.
  bool Unlock();

 private:
  // Saves the item shown as the last one and, when it is bought, hands it to the race.
  void Save();
  void ShowLockState(bool raiseBuyButton);
};

}  // namespace garage
