/*
 * Carries a level tap through to the race scene. SelectLevel stores the level in GameSettings,
 * StartGameLevel raises a panel and starts the coroutines, and LoadLevel loads the scene once its
 * wait is over. Race mode and environment are read at the end of that wait, not at the tap.
 */
#include "levels/level_selection_controller.h"

#include "ads/app_lovin_ads_network.h"
#include "core/bg_sound_controller.h"
#include "core/game_settings.h"
#include "core/scene_names.h"
#include "levels/level_details.h"
#include "levels/screen_objects.h"
#include "platform/device/device.h"
#include "platform/engine/scene_manager.h"
#include "race/environment_table.h"

using namespace engine;

const char* LevelSelectionController::RaceScene(RaceModes mode, Enviornments environment) {
  return race::RaceSceneFor(mode, environment);
}

void LevelSelectionController::Awake() { DisableSelected(); }

void LevelSelectionController::DisableSelected() { screen_objects::ShowOnly(selectedSprites, -1); }

void LevelSelectionController::SelectLevel(GameObject* go) {
  LevelDetails* details = go ? go->GetComponent<LevelDetails>() : nullptr;
  if (!details) return;
  if (GameSettings::sound && clickSound) clickSound->Play();
  // The buttons count from 0 and GameSettings from 1: the first button stores 1.
  GameSettings::levelIndex = details->levelIndex + 1;
  // All frames are cleared before the new one is shown; the other way round would hide it too.
  DisableSelected();
  details->SelectedButton();
  if (AppLovinAdsNetwork* ads = AppLovinAdsNetwork::instance.get()) ads->HideBanner();
  StartGameLevel();
}

void LevelSelectionController::StartGameLevel() {
  const bool online = Device::internetReachability() != NetworkReachability::NotReachable;
  screen_objects::SetActive(online ? loadingAd : loading, true);
  // Both coroutines run side by side, so the 2 s here do not add to the 4 s before the load.
  StartCoroutine(AdCall());
  StartCoroutine(LoadLevel());
}

Routine LevelSelectionController::AdCall() { co_await WaitForSeconds{2}; }

Routine LevelSelectionController::LoadLevel() {
  co_await WaitForSeconds{4};
  if (AppLovinAdsNetwork* ads = AppLovinAdsNetwork::instance.get()) ads->HideMREC();
  // Outside the three environments nothing loads and the screen stays behind its panel.
  if (const char* race = RaceScene(GameSettings::raceMode, GameSettings::enviornmentSelected)) SceneManager::LoadScene(race);
}

void LevelSelectionController::BackBtn() {
  PlayClickIfSoundOn();
  SceneManager::LoadScene(scene_names::kEnviornmentSelect);
}
