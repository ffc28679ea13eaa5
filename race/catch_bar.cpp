/*
 * Fills the bar and carries a full one through timed steps. Fill takes the catch and schedules
 * CheckForAnimation, which judges it and schedules either BackToControlles or CallLevelComplete.
 * The flag once blocks a second catch until BackToControlles clears it. The number of catches is
 * kept in the race's int_Counter, which goes up on the way back, so the judgement sees the count
 * without the current catch.
 */
#include "race/catch_bar.h"

#include "core/game_manager.h"
#include "core/saved_keys.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/clipped_sprite.h"
#include "race/play.h"
#include "race/race_objects.h"

using namespace engine;

bool CatchBar::Fill(float dt) {
  race::SetPauseButtonEnabled(false);
  if (GameObject* b = bar.get()) b->SetActive(true);
  // At the default speed of 0.7 a full bar takes 1 / 0.7, about 1.43 s.
  if (increse < 1) {
    increse += dt * speed;
    SetClipWidth(increse);
  }
  GameObject* b = bar.get();
  if (!b || !b->activeSelf() || once || ClipWidth() < 1) return false;
  once = true;
  if (play* race = play::playScript.get()) race->start_fading();
  Invoke("CheckForAnimation", 1.1f);
  return true;
}

// Leaves once and the scheduled calls alone, so a catch already taken is still judged.
void CatchBar::Abandon() {
  race::SetPauseButtonEnabled(true);
  if (GameObject* b = bar.get()) b->SetActive(false);
  increse = 0;
}

void CatchBar::CheckForAnimation() {
  if (GameObject* b = bar.get()) b->SetActive(false);
  SetClipWidth(0);
  play* race = play::playScript.get();
  if (!race) return;
  race->HideControlles();
  if (GameObject* camera = race->m_camera.get()) camera->SetActive(false);

  GameManager& manager = GameManager::Instance();
  // A race already decided, lost or won at the finish, pays no catch.
  if (manager.game_over || manager.level_completed) return;
  const int needed = CatchesNeeded(PlayerPrefs::GetInt(keys::kLevelConditions));
  // With 2 catches needed, the first is judged at count 0, below 1, and play goes on; the second
  // is judged at count 1 and completes the level.
  if (needed > 0 && race->int_Counter == needed - 1) {
    // Set now rather than after the 4 s, so that computer riders and gate crossings already stop
    // counting during the wait.
    manager.level_completed = true;
    Invoke("CallLevelComplete", 4);
  } else if (needed <= 0 || race->int_Counter < needed - 1) {
    // A level without a goal still gives the player the race back.
    Invoke("BackToControlles", 4);
  }
}

void CatchBar::BackToControlles() {
  play* race = play::playScript.get();
  if (race) {
    race->ShowControlles();
    if (GameObject* camera = race->m_camera.get()) camera->SetActive(true);
  }
  once = false;
  increse = 0;
  if (race) ++race->int_Counter;
}

void CatchBar::CallLevelComplete() {
  GameManager::Instance().level_completed = true;
  if (play* race = play::playScript.get()) race->levelComplete();
}

void CatchBar::SetClipWidth(float width) {
  if (auto* fill = filling ? filling->GetComponent<ClippedSprite>() : nullptr) fill->clipRect = {0, 0, width, 1};
}

// Without a clipped sprite the fill value itself stands in, so a catch can still complete.
float CatchBar::ClipWidth() const {
  auto* fill = filling ? filling->GetComponent<ClippedSprite>() : nullptr;
  return fill ? fill->clipRect.width : increse;
}
