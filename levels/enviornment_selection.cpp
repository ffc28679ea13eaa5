/*
 * Turns a tap on an environment button into a saved number and into the GameSettings value that
 * the level screen uses to choose its race scene. UpdateClickedObject has to run before
 * SelectEnviornment, which sends the outline message to whatever object was stored last. Start
 * presets City in memory only; nothing is saved until a tap.
 */
#include "levels/enviornment_selection.h"

#include "core/bg_sound_controller.h"
#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "core/scene_names.h"
#include "levels/screen_objects.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "race/environment_table.h"

using namespace engine;

void EnviornmentSelection::Start() {
  SetSelectInteractable(false);
  GameSettings::enviornmentSelected = Enviornments::City;
  screen_objects::ShowOnly(outlines, 2);
  screen_objects::SetActive(levels, true);
}

void EnviornmentSelection::UpdateClickedObject(GameObject* go) { clickedObject = go; }

void EnviornmentSelection::SelectEnviornment(int eNo) {
  if (GameSettings::sound && clickSound) clickSound->Play();
  PlayerPrefs::SetInt(keys::kEnviornment, eNo);
  // Index -1 matches no entry, so every outline goes off before the tapped button shows its own.
  screen_objects::ShowOnly(outlines, -1);
  // eNo counts the environment table's rows from 1.
  if (eNo >= 1 && eNo <= static_cast<int>(race::kEnvironments.size())) {
    GameSettings::enviornmentSelected = race::kEnvironments[static_cast<std::size_t>(eNo - 1)].environment;
  }
  // Already active since Start, so it must go off first for OnEnable to run again beneath it, and
  // only after the new environment is set.
  screen_objects::SetActive(levels, false);
  screen_objects::SetActive(levels, true);
  SetSelectInteractable(true);
  if (GameObject* tapped = clickedObject.get()) tapped->SendMessage("ShowSelectedOutline", {}, false);
}

void EnviornmentSelection::SelectBtn() {
  PlayClickIfSoundOn();
  SceneManager::LoadScene(scene_names::kLevelsSelection);
}

void EnviornmentSelection::BackBtn() {
  PlayClickIfSoundOn();
  SceneManager::LoadScene(scene_names::kModeSelection);
}

void EnviornmentSelection::SetSelectInteractable(bool interactable) {
  GameObject* object = selectButton.get();
  if (Button* button = object ? object->GetComponent<Button>() : nullptr) button->interactable = interactable;
}
