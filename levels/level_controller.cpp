/*
 * Runs a level map whose two series share the same code, with the game mode picking the keys, map
 * and arrays. Start repairs the saved keys, then chooses the page and opens the locks. A level tap
 * stores its number in playIt, and PlayButton checks that number again before saving it and
 * starting the background load. btnPress is raised at that point and blocks a second load.
 */
#include "levels/level_controller.h"

#include <cstddef>

#include "core/_player_prefs.h"
#include "core/game_manager.h"
#include "core/saved_keys.h"
#include "core/scene_names.h"
#include "levels/levels_script_common.h"
#include "levels/screen_objects.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/time.h"
#include "platform/store/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_args.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_button.h"

using namespace engine;

namespace {

// The faint play button: alpha 50 of 255.
constexpr float kFaint = 50.0f / 255.0f;

// Entries 0 up to below count (and the array's end).
template <class Fn>
void ForEntriesBelow(const std::vector<Ref<GameObject>>& objects, int count, Fn&& fn) {
  for (int i = 0; i < count && static_cast<std::size_t>(i) < objects.size(); ++i) fn(i, objects[static_cast<std::size_t>(i)]);
}

}  // namespace

bool LevelController::FirstSeries() { return GameManager::Instance().mode == 1.0f; }

int LevelController::Unlocked() {
  return FirstSeries() ? PlayerPrefs::GetInt(keys::kLevel) : _PlayerPrefs::GetLevelNumber();
}

void LevelController::Start() {
  Time::SetTimeScale(1);
  AudioListener::SetPause(false);
  if (GameObject* music = GameObject::Find("BgSound")) {
    if (auto* source = music->GetComponent<AudioSource>()) source->SetVolume(1);
  }

  // The repairs come before the reads below: on a fresh save each 0 becomes 1, so level 1 is open
  // and the first page is shown.
  level_maps::RepairKey(keys::kLevel);
  level_maps::RepairKey(keys::kLevelConditions);
  if (_PlayerPrefs::GetLevelNumber() == 0) _PlayerPrefs::SetLevelNumber(1);
  if (_PlayerPrefs::GetCurrentLevelNumber() == 0) _PlayerPrefs::SetCurrentLevelNumber(1);

  if (FirstSeries()) {
    screen_objects::SetActive(mainObj, true);
    // Five levels fill the first page: a saved 5 gives page 1, a saved 6 gives page 2.
    levelCounter = PlayerPrefs::GetInt(keys::kLevelConditions) >= 6 ? 2 : 1;
  } else {
    screen_objects::SetActive(mainObj1, true);
    levelCounter = _PlayerPrefs::GetCurrentLevelNumber() < 6 ? 1 : 2;
  }
  SlideToPage();

  btnPress = false;
  SetPlayButton(kFaint, false);
  // Only as many as the scene has: a larger saved level opens every one.
  const auto open = [](int, const Ref<GameObject>& lock) { screen_objects::SetActive(lock, false); };
  // Entry i belongs to level i + 1, so a saved 3 hides the locks at 0, 1 and 2. Both series are
  // opened, whichever map is showing.
  ForEntriesBelow(levelsLock, PlayerPrefs::GetInt(keys::kLevel), open);
  ForEntriesBelow(levelsLock1, _PlayerPrefs::GetLevelNumber(), open);
}

void LevelController::OnButtonClick(int num) {
  const int unlocked = Unlocked();
  if (unlocked < num || btnPress) return;
  SetPlayButton(1, true);
  playIt = num;
  // The walk stops at the unlocked count, since the frames beyond it belong to levels a tap cannot
  // select. With five levels open, a tap on 3 turns entry 2 on and entries 0, 1, 3 and 4 off.
  ForEntriesBelow(FirstSeries() ? levelsHighliter : levelsHighliter1, unlocked,
                  [num](int i, const Ref<GameObject>& frame) { screen_objects::SetActive(frame, i == num - 1); });
}

void LevelController::NextButton() {
  levelCounter = levelCounter == 2 ? 1 : levelCounter + 1;
  SlideToPage();
}

void LevelController::BackButton() {
  levelCounter = levelCounter >= 2 ? levelCounter - 1 : 2;
  SlideToPage();
}

void LevelController::PlayButton() {
  // Nothing chosen yet is no level to play; the faint button never gets here on a tap.
  if (playIt < 1 || Unlocked() < playIt || btnPress) return;
  const bool first = FirstSeries();
  if (GameObject* depth = GameObject::Find("Depth")) depth->SetActive(false);
  if (first) {
    PlayerPrefs::SetInt(keys::kLevelConditions, playIt);
  } else {
    _PlayerPrefs::SetCurrentLevelNumber(playIt);
  }
  screen_objects::SetActive(loadingMenu, true);
  btnPress = true;
  bar = SceneManager::LoadSceneAsync(first ? scene_names::kOlderRace : scene_names::kOlderRaceRoad);
}

void LevelController::GotoMenu() {
  if (!btnPress) SceneManager::LoadScene(scene_names::kOlderModeSelection);
}

void LevelController::SlideToPage() {
  const int page = levelCounter - 1;
  // Page 2 reads pos[1]; a page with no entry in pos leaves the maps where they are.
  if (page < 0 || static_cast<std::size_t>(page) >= pos.size()) return;
  const TweenArgs args =
      TweenArgs::Hash("x", pos[static_cast<std::size_t>(page)].x, "time", 0.6f, "delay", 0, "islocal", true, "easetype", "linear");
  // Both maps get the same move, so the mode need not be checked here.
  for (const Ref<GameObject>* map : {&mainObj, &mainObj1}) {
    if (GameObject* object = map->get()) Tween::MoveTo(*object, args);
  }
}

void LevelController::SetPlayButton(float alpha, bool enabled) {
  GameObject* button = playBt.get();
  if (!button) return;
  // The colour is written whole, so any tint on the sprite is replaced by white; only the alpha
  // varies.
  if (auto* face = button->GetComponent<Sprite>()) face->color = Color(1, 1, 1, alpha);
  level_maps::SetToolkitButton(button, enabled);
}
