/*
 * Shows the level map page by page. rightCounter holds the page index: a paging method sends that
 * page out with PageOut, steps the counter, then brings the neighbour in with ShowPage, which adds
 * the lock when the saved level has not reached it. btnLCheck and btnRCheck stop paging at the two
 * ends, so they change together with the toolkit buttons. btnLevel hands the running load to
 * Update through bar and isOk, and Update draws its progress.
 */
#include "levels/levels_script2.h"

#include <string>

#include "core/saved_keys.h"
#include "core/scene_names.h"
#include "core/statics.h"
#include "levels/levels_script_common.h"
#include "levels/screen_objects.h"
#include "platform/audio/audio_listener.h"
#include "platform/device/device.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/store/player_prefs.h"
#include "platform/tween/tween_args.h"
#include "platform/ui/clipped_sprite.h"

std::int32_t LevelsScript2::Level = 1;
std::int32_t LevelsScript2::levelConditions = 1;

namespace {
// The bool exists so that its initializer runs the registration at program start; the registered
// function puts both statics back to 1.
[[maybe_unused]] const bool kReset = statics::RegisterReset([] { LevelsScript2::Level = LevelsScript2::levelConditions = 1; });
}  // namespace

using namespace engine;

namespace {

struct Timing {
  float time;
  float delay;
};

TweenArgs Move(float x, Timing timing, const char* ease) {
  return TweenArgs::Hash("x", x, "time", timing.time, "delay", timing.delay, "islocal", true, "easetype", ease);
}
// Adds y to the x-only form. A tween built without y leaves the object's height alone, which is
// how the story slides sideways.
TweenArgs Move(float x, float y, Timing timing, const char* ease) {
  return Move(x, timing, ease).Set("y", y);
}

}  // namespace

void LevelsScript2::Start() {
  AudioListener::SetPause(false);
  Time::SetTimeScale(1);
  level_maps::RepairKey(keys::kLevel);
  const int c = level_maps::RepairKey(keys::kLevelConditions);
  // RepairKey mends a 0, but a saved 9 or -2 still gets this far; returning here brings in no
  // page.
  if (c < 1 || c > kPages) return;

  rightCounter = c - 1;
  LogDebug("first" + std::to_string(rightCounter));
  // With level 5 saved, page 4 opens and page 3 is sent out first with its lock hidden, as if the
  // player had just paged on from it.
  if (c >= 2) {
    PageOut(c - 2, Leave::AtStart);
    screen_objects::SetActive(level_maps::Entry(locks, c - 2), false);
  }
  if (c == kPages) {
    level_maps::SetToolkitButton(GameObject::Find("Right"), false);
    btnRCheck = true;
    LogDebug("third");
  } else if (c == 1) {
    level_maps::SetToolkitButton(GameObject::Find("Left"), false);
    btnLCheck = true;
    LogDebug("sec");
  }
  ShowPage(rightCounter, false);
  LogDebug("Level" + std::to_string(Level));
}

void LevelsScript2::Update() {
  Device::SetOrientation(ScreenOrientation::LandscapeLeft);
  if (Input::GetKey(KeyCode::Escape)) SceneManager::LoadScene(scene_names::kMenu);
  if (!isOk || !bar) return;
  GameObject* object = filling.get();
  if (auto* fill = object ? object->GetComponent<ClippedSprite>() : nullptr) {
    // A finished load fills the bar whatever progress() gives; before that, a progress of 0.4
    // clips the sprite at 0.4.
    fill->clipRect = {0, 0, bar->isDone() ? 1.0f : bar->progress(), 1};
  }
}

void LevelsScript2::rightBtnFunc() {
  if (rightCounter >= kPages || btnRCheck) return;
  const int k = rightCounter;
  PageOut(k, Leave::Forward);
  screen_objects::SetActive(level_maps::Entry(locks, k), false);
  rightCounter = k + 1;
  ShowPage(rightCounter, false);
  // From page 6 the step reaches 7, the last index, so Right goes off and btnRCheck blocks the
  // next call.
  if (rightCounter == kPages - 1) {
    level_maps::SetToolkitButton(GameObject::Find("Right"), false);
    btnRCheck = true;
  }
  if (rightCounter >= 1) {
    level_maps::SetToolkitButton(GameObject::Find("Left"), true);
    btnLCheck = false;
  }
}

void LevelsScript2::leftBtnFunc() {
  if (rightCounter < 0 || btnLCheck) return;
  const int k = rightCounter;
  PageOut(k, Leave::Back);
  screen_objects::SetActive(level_maps::Entry(locks, k), false);
  rightCounter = k - 1;
  ShowPage(rightCounter, true);
  // The mirror of rightBtnFunc: page 1 steps to 0 and turns Left off, while page 7 steps to 6 and
  // turns Right back on.
  if (rightCounter == 0) {
    level_maps::SetToolkitButton(GameObject::Find("Left"), false);
    btnLCheck = true;
  }
  if (rightCounter < kPages - 1) {
    level_maps::SetToolkitButton(GameObject::Find("Right"), true);
    btnRCheck = false;
  }
}

void LevelsScript2::btnLevel(int num) {
  if (btnPress || PlayerPrefs::GetInt(keys::kLevel) < num) return;
  // Start reads this same key, so the map next opens on the page of the level played last.
  PlayerPrefs::SetInt(keys::kLevelConditions, num);
  screen_objects::SetActive(loadingMenu, true);
  bar = SceneManager::LoadSceneAsync(scene_names::kPlayScreen);
  isOk = true;
}

void LevelsScript2::ShowPage(int n, bool back) {
  // Comes before PageIn because MoveNamed looks for active objects; parts under a page still
  // inactive would not be found and would not fly in.
  screen_objects::SetActive(level_maps::Entry(Levels, n), true);
  PageIn(n, back);
  // Page n holds level n + 1, so it is open while n is below the saved "Level": with 3 saved,
  // pages 0 to 2 are open and page 3 gets its lock.
  if (n >= PlayerPrefs::GetInt(keys::kLevel)) screen_objects::SetActive(level_maps::Entry(locks, n), true);
}

void LevelsScript2::PageIn(int n, bool back) {
  const std::string page = std::to_string(n);
  level_maps::MoveNamed("story" + page, Move(-1.526547f, {0.8f, back ? 0.1f : 0.0f}, "linear"));
  level_maps::MoveNamed("screen" + page, Move(-2.279404f, 0.69f, {1.3f, 0.05f}, "linear"));
  level_maps::MoveNamed("Ok" + page, Move(-1.19f, -1.26f, {1.3f, 0.05f}, "linear"));
}

// The targets are the same for all three ways; only the timing differs. Forward ends after 0.6 s
// (0.1 + 0.5), Back after 0.33 s. The page's Levels entry stays active once it has left.
void LevelsScript2::PageOut(int n, Leave way) {
  struct Out {
    Timing screen, story, ok;
  };
  // The columns of the three ways a page leaves.
  const Out out = way == Leave::AtStart   ? Out{{0.5f, 0.1f}, {0.5f, 0.0f}, {0.5f, 0.1f}}
                  : way == Leave::Forward ? Out{{0.5f, 0.0f}, {0.5f, 0.1f}, {0.5f, 0.1f}}
                                          : Out{{0.2f, 0.0f}, {0.3f, 0.03f}, {0.3f, 0.03f}};
  const std::string page = std::to_string(n);
  level_maps::MoveNamed("screen" + page, Move(-4.53f, 5.14f, out.screen, "easeOutElastic"));
  level_maps::MoveNamed("story" + page, Move(6.91f, out.story, "easeOutElastic"));
  level_maps::MoveNamed("Ok" + page, Move(1.62f, -4.33f, out.ok, "easeOutElastic"));
}
