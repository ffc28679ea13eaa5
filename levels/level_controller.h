#pragma once
// The two-series level map. GameManager::mode 1 shows series 1 (keys "Level" and
// "levelConditions", map mainObj, the arrays without the suffix 1); any other value series 2
// (keys "Level1" and "levelConditions1", map mainObj1, the arrays with it). Each map has two
// pages, levels 1 to 5 and 6 and up, slid to the local x of entry page - 1 of pos. A level tap
// selects it and wakes the play button, which loads "4_Gamplay" (series 1) or "4_GamplayRoad"
// (series 2) in the background; from then on level, play and menu taps are ignored.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"

class LevelController : public engine::Behaviour {
 public:
  // --- set by the scene ---
  std::vector<engine::Ref<engine::GameObject>> levelsButton, levelsButton1;        // held for the scene
  std::vector<engine::Ref<engine::GameObject>> levelsLock, levelsLock1;            // entry level - 1
  std::vector<engine::Ref<engine::GameObject>> levelsHighliter, levelsHighliter1;  // entry level - 1
  engine::Ref<engine::GameObject> playBt;  // carries a Sprite and a SpriteButton
  engine::Ref<engine::GameObject> mainObj, mainObj1;  // the maps of series 1 and 2
  engine::Ref<engine::GameObject> loadingMenu;
  engine::Ref<engine::GameObject> filling;  // held for the scene
  std::vector<engine::Vector3> pos;         // entry p - 1: the maps' local x on page p
  bool btnPress = false;                    // a level load has started
  bool isOk = false;                        // held for the scene
  std::shared_ptr<engine::SceneLoadOperation> bar;  // the running load; not read
  std::int32_t levelCounter = 0;            // the page, 1 or 2
  std::int32_t playIt = -1;                 // the selected level, -1 while none

  // Selects level num of the current series (ignored above its unlocked level or once loading):
  // wakes the play button and frames that level alone.
  void OnButtonClick(int num);
  // Either way, with two pages: the other page.
  void NextButton();
  void BackButton();
  // Loads the selected level of the current series in the background behind the loading panel.
  void PlayButton();
  // Loads "2_ModeSelection", unless loading.
  void GotoMenu();

  // Sound and time back on, the four keys repaired (0 becomes 1), the series' map shown on the
  // page of its saved level, the play button faint and inert, the open levels' locks hidden.
  void Start() override;

  ENGINE_METHODS(LevelController, engine::Behaviour, ENGINE_METHOD(OnButtonClick), ENGINE_METHOD(NextButton),
                 ENGINE_METHOD(BackButton), ENGINE_METHOD(PlayButton), ENGINE_METHOD(GotoMenu))

 private:
  // Series 1 is GameManager::mode exactly 1.
  static bool FirstSeries();
  // The unlocked level of the current series ("Level" or "Level1").
  static int Unlocked();
  void SlideToPage();
  void SetPlayButton(float alpha, bool enabled);
};
