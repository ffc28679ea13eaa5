#pragma once
// The paged level map: eight pages, one level each, paged with the 2D toolkit buttons "Left"
// and "Right". Page n (0 to 7) is made of the objects "story" + n, "screen" + n and "Ok" + n,
// which fly in and out in local space, plus entry n of Levels and of locks. It opens on the page
// of the saved "levelConditions" (none outside 1 to 8); a tap on an open level loads
// "playscreen" in the background behind the loading panel and its progress bar. Holding the back
// key loads "menu".
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"

class LevelsScript2 : public engine::Behaviour {
 public:
  static constexpr int kPages = 8;

  // --- set by the scene ---
  std::shared_ptr<engine::SceneLoadOperation> bar;  // the running load of "playscreen"
  engine::Ref<engine::GameObject> loadingMenu;      // the loading panel
  engine::Ref<engine::GameObject> filling;          // the progress bar: carries a ClippedSprite
  std::vector<engine::Ref<engine::GameObject>> locks;   // entry n: page n's lock overlay
  std::vector<engine::Ref<engine::GameObject>> Levels;  // entry n: page n, activated when reached
  bool btnPress = false;   // never set; level taps test it
  bool btnLCheck = false;  // the left paging button is disabled
  bool btnRCheck = false;  // the right paging button is disabled
  std::int32_t rightCounter = 0;  // the current page, 0 to 7 (level = page + 1)
  bool isOk = false;              // a level load is running: the progress bar follows it

  // Only written to the log. Defined beside their reset (core/statics.h).
  static std::int32_t Level;
  static std::int32_t levelConditions;

  // Level num (1-based): ignored while btnPress is set or above the saved "Level"; otherwise
  // saves it as "levelConditions", shows the loading panel and starts loading "playscreen".
  void btnLevel(int num);
  // The page before and the page after; ignored while that button is disabled.
  void leftBtnFunc();
  void rightBtnFunc();

  // Resumes sound at time scale 1, repairs "Level" and "levelConditions" (0 becomes 1) and
  // brings in the page of "levelConditions".
  void Start() override;
  // Keeps landscape, loads "menu" while the back key is held and fills the progress bar.
  void Update() override;

  ENGINE_METHODS(LevelsScript2, engine::Behaviour, ENGINE_METHOD(btnLevel), ENGINE_METHOD(leftBtnFunc),
                 ENGINE_METHOD(rightBtnFunc))

 private:
  enum class Leave { AtStart, Forward, Back };
  // Page n flies in ("linear"); the story waits 0.1 s when paging back.
  void PageIn(int n, bool back);
  // Page n flies out ("easeOutElastic") with the timing of the way it leaves.
  void PageOut(int n, Leave way);
  // Activates page n and, when it is not open yet, its lock.
  void ShowPage(int n, bool back);
};
