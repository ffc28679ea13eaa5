/*
 * Runs a garage carousel on fields its owner lends by reference, so a view can be built afresh for
 * each call. Browse moves the index and starts the fade out, Fade steps it, SwapIn turns it round,
 * and the In event saves the item and refreshes its lock. The index therefore changes at once,
 * while the locked flag describes the previous item until the fade settles.
 */
#include "menus/garage_carousel.h"

#include "platform/store/player_prefs.h"

namespace garage {

bool Carousel::Locked() const { return !Unlocked(selected, key); }

void Carousel::Open(bool raiseBuyButton) {
  selected = ValidIndex(engine::PlayerPrefs::GetInt(lastKey), static_cast<int>(items));
  alphaValue = 1;
  SetAlpha(materials, alphaValue);
  changing = makeTransparent = fillColor = false;
  Save();
  ShowLockState(raiseBuyButton);
}

void Carousel::Browse(int step) {
  // A second step now would move the index under a swap that may already be queued.
  if (changing) return;
  SetActive(selectButton, false);
  selected = Wrap(selected + step, static_cast<int>(items));
  makeTransparent = changing = true;
}

FadeEvent Carousel::Fade(float dt) {
  const FadeEvent event = StepFade(makeTransparent, fillColor, alphaValue, dt);
  if (event == FadeEvent::In) {
    changing = makeTransparent = fillColor = false;
    Save();
    ShowLockState(true);
  }
  SetAlpha(materials, alphaValue);
  return event;
}

void Carousel::SwapIn() {
  makeTransparent = false;
  fillColor = changing = true;
}

bool Carousel::Unlock() {
  if (!Buy(selected, key)) return false;
  SetActive(lock, false);
  SetActive(buyButton, false);
  locked = false;
  // Has to follow Buy: with the key stored, Locked() is false and the item also becomes
  // raceChoice.
  Save();
  return true;
}

void Carousel::Save() {
  engine::PlayerPrefs::SetInt(lastKey, selected);
  // Only an item the player owns reaches the race; a locked one shown on leaving keeps the last.
  if (!Locked()) raceChoice = selected;
}

void Carousel::ShowLockState(bool raiseBuyButton) {
  locked = Locked();
  SetActive(selectButton, !locked);
  SetActive(lock, locked);
  if (locked) {
    if (engine::TextLabel* label = price.get()) label->text = UnlockText(selected);
    if (raiseBuyButton) SetActive(buyButton, true);
  } else {
    SetActive(buyButton, false);
  }
}

}  // namespace garage
