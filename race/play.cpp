/*
 * Runs one race from the creation of its scene to the way out. Awake takes the level from
 * GameSettings and sets up the riders, their route and the player's bike; Start clears the flags
 * shared through GameManager, freezes the bike and lays out the level's table row; StartAI
 * releases everyone. GameOver and levelComplete end the race with a screen that slides in and then
 * calls back into this object. A win is paid once, by levelComplete or, if the app is paused or
 * the scene destroyed first, by those handlers. Invoke and the tweens name their methods as text,
 * so a renamed method needs its strings changed too.
 */
#include "race/play.h"

#include <string>

#include "ads/app_lovin_ads_network.h"
#include "analytics/byte_brew_analytics.h"
#include "core/bg_sound_controller.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "core/scene_names.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_button.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/vehicle_ai.h"
#include "race/collision_script.h"
#include "race/environment_table.h"
#include "race/level_table.h"
#include "race/race_objects.h"
#include "race/tk2dcam.h"

using namespace engine;

namespace {

// Entry index of list, or null (with one log line) when the scene left it out.
template <class T>
T* Entry(const std::vector<Ref<T>>& list, int index, const char* what) {
  // Callers pass level - 1, so level 0 arrives here as -1 and ends in the log line, as does an
  // entry that is in the list but empty.
  if (index >= 0 && index < static_cast<int>(list.size())) {
    if (T* target = list[static_cast<std::size_t>(index)].get()) return target;
  }
  Log(std::string("race: no ") + what + " entry " + std::to_string(index));
  return nullptr;
}

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

// The pose is in world space and carries only a heading, so any pitch or roll the object had is
// set to 0.
void PlaceAt(GameObject& object, const race::Pose& pose) {
  object.transform().SetPosition(pose.position);
  object.transform().SetRotation(Quaternion::Euler(0, pose.yaw, 0));
}

void TweenLocalY(GameObject* object, float y, float time) {
  if (!object) return;
  Tween::MoveTo(*object, TweenArgs::Hash("y", y, "time", time, "delay", 0, "islocal", true, "easetype", "linear"));
}

GameObject* HudChild(const char* name) {
  GameObject* hud = play::HudCamera();
  Transform* child = hud ? hud->transform().Find(name) : nullptr;
  return child ? &child->gameObject() : nullptr;
}

// The services, when they exist: a race scene also runs without them.
AppLovinAdsNetwork* Ads() { return AppLovinAdsNetwork::instance.get(); }
ByteBrewAnalytics* Reporter() { return ByteBrewAnalytics::instance.get(); }

}  // namespace

GameObject* play::HudCamera() { return GameObject::Find(kHudCameraName); }

// Layout D rides entry 0 whatever bikeNumber holds. Awake uses the same index for bikes and
// bikerPalvis, so the two lists must keep the same order.
int play::RiddenEntry() const { return layout() == race::Layout::D ? 0 : bikeNumber; }

race::Layout play::layout() const {
  return race::LayoutFor(presentEnvoirnment);
}

GameObject* play::GroupTrack() const {
  // A level without a group falls back to group A's track. A caller that must leave the tracks
  // alone for such a level has to check group() first, as SetMapCamActive does.
  switch (group().value_or(race::Group::A)) {
    case race::Group::A: return track1.get();
    case race::Group::B: return track2.get();
    case race::Group::C: return track3.get();
  }
  return nullptr;
}

WaypointContainer* play::GroupRoute() const {
  switch (group().value_or(race::Group::A)) {
    case race::Group::A: return waypointsContainer.get();
    case race::Group::B: return waypointsContainer2.get();
    case race::Group::C: return waypointsContainer3.get();
  }
  return nullptr;
}

// AssignWaypoints hands one route to all the riders, so the first rider that has a route answers
// for the field. When none has one, the group's route is the answer, or null for a level without a
// group.
const WaypointContainer* play::RidersRoute() const {
  for (const Ref<GameObject>& rider : aiBikes) {
    const auto* ai = rider ? rider->GetComponent<VehicleAI>() : nullptr;
    if (const WaypointContainer* route = ai ? ai->waypointsContainer.get() : nullptr) return route;
  }
  return group() ? GroupRoute() : nullptr;
}

// --- creation: the level, the riders' grid and the player's bike --------------------------

void play::Awake() {
  level = levelNumber = GameSettings::levelIndex;
  Time::SetTimeScale(1);
  playScript = this;
  // TaskLevel reads this value back when the mode is 1, so the task screen and its time belong to
  // the level being raced.
  PlayerPrefs::SetInt(keys::kLevelConditions, levelNumber);

  if (auto g = group()) {
    const race::StartGrid& grid = race::GridFor(layout(), *g);
    // Riders take grid places by their index, and the shorter list ends the loop: a rider beyond
    // the grid stays where the scene put it.
    for (std::size_t i = 0; i < aiBikes.size() && i < grid.riders.size(); ++i) {
      if (GameObject* rider = aiBikes[i].get()) PlaceAt(*rider, grid.riders[i]);
    }
  }
  AssignWaypoints();

  // Start places and freezes myBike, so the choice has to be made here, before the first frame.
  const int chosen = RiddenEntry();
  myBike = Entry(bikes, chosen, "bikes");
  myPalvis = Entry(bikerPalvis, chosen, "bikerPalvis");
  SetActive(myBike, true);
}

void play::AssignWaypoints() {
  WaypointContainer* route = nullptr;
  // The environment table ends at value 2. From 3 up each level has a route of its own, level 1
  // using entry 0, and its object is switched on here; the group routes are switched on in Start.
  if (static_cast<int>(presentEnvoirnment) >= 3) {
    route = Entry(desertWaypoints, levelNumber - 1, "desertWaypoints");
    if (route) route->gameObject().SetActive(true);
  } else if (group()) {
    route = GroupRoute();
  }
  if (!route) return;  // level 0 or above 10: the scene's routes stand
  for (const Ref<GameObject>& rider : aiBikes) {
    if (VehicleAI* ai = rider ? rider->GetComponent<VehicleAI>() : nullptr) ai->waypointsContainer = route;
  }
}

// --- the first frame ------------------------------------------------------------------------

void play::Start() {
  if (AppLovinAdsNetwork* ads = Ads()) {
    ads->HideMREC();
    ads->HideBanner();
  }
  Time::SetTimeScale(1);
  GameManager& manager = GameManager::Instance();
  manager.rings_collected = 0;
  manager.level_completed = manager.game_over = manager.pause = false;
  // From here level_completed speaks of this race. Before the reset it may still hold the win of
  // the race before, which WinOwed must not pay a second time.
  flagsReset_ = true;
  AudioListener::SetPause(false);

  int_Counter = 0;
  myLap = 1;
  posCounter = 0;
  pressing = false;
  manager.totalenemyVehicles = 9;

  SetActive(finishPoint, false);
  SetActive(finishOppo, false);
  // The wait for the riders' gate counts from this frame, not from the release in StartAI.
  Invoke("OnOppo", 15);
  for (const Ref<GameObject>& hurdles : levels_hurdles) SetActive(hurdles, false);

  if (GameObject* bgSound = GameObject::Find("BgSound")) {
    if (auto* source = bgSound->GetComponent<AudioSource>()) source->SetVolume(GameSettings::sound ? 0.5f : 0.7f);
  }

  HideControlles();
  if (GameObject* story = Entry(storyTexts, level - 1, "storyTexts")) story->SetActive(true);
  FreezeBike(true);

  if (const race::LevelRow* row = race::LevelFor(level); !row) {
    Log("race: level " + std::to_string(level) + " is not 1 to " + std::to_string(race::kLevelCount) +
        ": the scene's values stand");
  } else {
    if (WaypointContainer* route = GroupRoute()) route->gameObject().SetActive(true);
    if (GameObject* track = GroupTrack()) track->SetActive(true);

    totalLaps = row->laps;
    if (GameObject* laps = GameObject::Find("TLap")) {
      if (auto* label = laps->GetComponent<TextLabel>()) label->text = std::to_string(totalLaps);
    }
    if (GameObject* bike = myBike.get(); bike && group()) PlaceAt(*bike, race::GridFor(layout(), *group()).player);
    // Finish poses are applied in the gate parent's space, unlike the grid poses, which PlaceAt
    // applies in world space. Both gates get the same pose, so player and riders finish at one
    // line.
    if (auto finish = race::FinishFor(layout(), level)) {
      for (const Ref<GameObject>* gate : {&finishPoint, &finishOppo}) {
        if (GameObject* g = gate->get()) {
          g->transform().SetLocalPosition(finish->position);
          g->transform().SetLocalEulerAngles({0, finish->yaw, 0});
        }
      }
    }
    aiTopSpeed = row->topSpeed;
  }
  // The loop above switched every hurdle group off, so this level's group is the only one of the
  // list left on.
  if (GameObject* hurdles = Entry(levels_hurdles, level - 1, "levels_hurdles")) hurdles->SetActive(true);

  // The map icon stays visible while its gate is inactive.
  if (GameObject* gate = finishPoint.get()) {
    // The icon keeps its world position when it is detached, so this has to follow the placing of
    // the gate; done earlier, the icon would mark the gate's old place.
    if (Transform* icon = gate->transform().Find("Icon")) icon->SetParent(nullptr, true);
  }
  if (AppLovinAdsNetwork* ads = Ads()) ads->HideBanner();
}

void play::OnDestroy() {
  // The last chance to save a win when the scene goes away before levelComplete has run.
  if (WinOwed()) PayTheWin();
  // The next scene's play may already have registered itself in Awake, and its pointer must not be
  // cleared by the old one.
  if (playScript == this) playScript = nullptr;
}

void play::OnApplicationPause(bool paused) {
  // An app in the background can be ended by the system without OnDestroy, so an owed win is saved
  // on the way there.
  if (paused && WinOwed()) PayTheWin();
}

// --- the release ----------------------------------------------------------------------------

void play::CallStartAI() { Invoke("StartAI", 1.2f); }

void play::StartAI() {
  for (const Ref<GameObject>& rider : aiBikes) {
    if (auto* car = rider ? rider->GetComponent<CarController>() : nullptr) {
      car->canControl = true;
      car->maxSpeed = static_cast<float>(aiTopSpeed);
    }
    // The speed drops for each list entry, even an empty one, so it belongs to the place in the
    // list: level 1 gives 90, 80, 70 and so on, down to 10 for the ninth. The field itself is used
    // up, so a second call would go on from the lowered value.
    aiTopSpeed -= 10;
  }
  if (GameObject* countdown = GameObject::Find("321"); countdown && countdown->transform().childCount() > 3) {
    countdown->transform().GetChild(3).gameObject().SetActive(false);
  }
  ShowControlles();
  // From here on FreezeBike stores the bike's motion, so that a pause can give it back.
  levelStarted = true;
  FreezeBike(false);
  Time::SetTimeScale(1);
  Invoke("OnPausebt", 2);

  // Level 1 is won from third place, so the child named "3rdText" is shown; a level outside the
  // table uses the nearest row.
  const std::string goal = race::GoalLabelName(race::NearestLevel(level).placeToWin);
  if (GameObject* pause = HudChild("pause_button")) {
    if (Transform* label = pause->transform().Find(goal)) label->gameObject().SetActive(true);
  }
}

void play::OnOppo() { SetActive(finishOppo, true); }

void play::OnPausebt() {
  if (GameObject* pause = HudChild("pause_button")) {
    if (auto* button = pause->GetComponent<SpriteButton>()) button->SetEnabled(true);
  }
}

void play::PauseAI() {
  for (const Ref<GameObject>& rider : aiBikes) {
    if (auto* body = rider ? rider->GetComponent<Rigidbody>() : nullptr) body->SetKinematic(true);
  }
}

void play::ResumeAI() {
  for (const Ref<GameObject>& rider : aiBikes) {
    if (!rider) continue;
    // A rider that has finished stays where it stopped.
    if (const auto* judge = rider->GetComponent<CollisionScript>(); judge && judge->once) continue;
    if (auto* body = rider->GetComponent<Rigidbody>()) body->SetKinematic(false);
  }
}

// --- controls -------------------------------------------------------------------------------

void play::HideControlles() {
  SetActive(bikeUI, false);
  TweenLocalY(GameObject::Find("timer"), 15, 0.01f);
  TweenLocalY(HudChild("pause_button"), 15, 0.01f);
  SetMapCamActive(false);
}

void play::ShowControlles() {
  SetActive(bikeUI, true);
  GameObject* pause = HudChild("pause_button");
  if (auto* button = pause ? pause->GetComponent<SpriteButton>() : nullptr) button->SetEnabled(true);
  TweenLocalY(pause, 1.75f, 0.01f);
  SetMapCamActive(true);
}

void play::SetMapCamActive(bool active) {
  if (!group()) return;
  if (GameObject* track = GroupTrack()) {
    if (Transform* mapCam = track->transform().Find("MapCam")) mapCam->gameObject().SetActive(active);
  }
}

void play::FreezeBike(bool frozen) {
  auto* body = myBike ? myBike->GetComponent<Rigidbody>() : nullptr;
  // A call that changes nothing must stop here: a second freeze would store the motion of a body
  // already standing still over the one kept by the first.
  if (!body || body->isKinematic() == frozen) return;
  if (frozen) {
    // On its grid before the release the bike has no motion to keep.
    if (levelStarted) frozenMotion_ = Motion{body->velocity(), body->angularVelocity()};
    body->SetKinematic(true);
    return;
  }
  // The body must be moved by physics again before its velocities are written, since a kinematic
  // body does not travel by its velocity. The stored motion is dropped after use, so a later
  // release cannot replay it.
  body->SetKinematic(false);
  if (frozenMotion_) {
    body->SetVelocity(frozenMotion_->velocity);
    body->SetAngularVelocity(frozenMotion_->angularVelocity);
    frozenMotion_.reset();
  }
}

// --- fades: every step is a fresh routine started by the one before -------------------------

void play::start_fading() { StartCoroutine(fadeOut()); }

void play::SpeedFading() { StartCoroutine(FadingOut()); }

// From 0, about ten steps of 0.1, each after 0.07 s, make the image opaque; after 0.3 s more
// fadeIn takes over with its own ramp. The opacities are members because each step is a new
// routine, so two fades running together would push the same values: start one at a time.
Routine play::fadeOut() {
  SetActive(fadeImg, true);
  co_await WaitForSeconds{0.07f};
  tranparancy += 0.1f;
  SetOpacity(tranparancy);
  if (tranparancy < 1) {
    StartCoroutine(fadeOut());
    co_return;
  }
  co_await WaitForSeconds{0.3f};
  StartCoroutine(fadeIn());
}

Routine play::fadeIn() {
  co_await WaitForSeconds{0.15f};
  tranparancy1 -= 0.1f;
  SetOpacity(tranparancy1);
  if (tranparancy1 > 0) {
    StartCoroutine(fadeIn());
  } else {
    ResetFade();
  }
}

// The quick fade: about five steps of 0.2 with no wait between them on the way up, then 0.06 s
// before each step on the way down.
Routine play::FadingOut() {
  SetActive(fadeImg, true);
  tranparancy += 0.2f;
  SetOpacity(tranparancy);
  if (tranparancy < 1) {
    StartCoroutine(FadingOut());
    co_return;
  }
  co_await WaitForSeconds{0.15f};
  StartCoroutine(FadingIn());
}

Routine play::FadingIn() {
  co_await WaitForSeconds{0.06f};
  tranparancy1 -= 0.2f;
  SetOpacity(tranparancy1);
  if (tranparancy1 > 0) {
    StartCoroutine(FadingIn());
  } else {
    ResetFade();
  }
}

void play::SetOpacity(float opacity) {
  if (auto* image = fadeImg ? fadeImg->GetComponent<Image>() : nullptr) image->color.a = opacity;
}

// Both ramps go back to their starting ends. If tranparancy stayed at 1, the next fade out would
// jump to full opacity and end after one step.
void play::ResetFade() {
  tranparancy = 0;
  tranparancy1 = 1;
  if (auto* image = fadeImg ? fadeImg->GetComponent<Image>() : nullptr) image->color = Color(1, 1, 1, 0);
  SetActive(fadeImg, false);
}

// --- pause, task screen, end screens and exits -----------------------------------------------

namespace {

// The end screens' off-screen height and the rate screen's parking height, HUD units.
constexpr float kOffScreen = 15;
constexpr float kParked = 10;

// oncomplete is the name of a method called on target when the move ends, such as
// "ShowControlles".
void TweenLocalYThen(GameObject* object, float y, float time, float delay, const char* oncomplete, GameObject& target) {
  if (!object) return;
  Tween::MoveTo(*object, TweenArgs::Hash("y", y, "time", time, "delay", delay, "islocal", true, "easetype", "linear",
                                         "oncomplete", oncomplete, "oncompletetarget", &target));
}

void ParkRateScreen() {
  GameObject* screen = HudChild("RateUsScreen");
  if (!screen) return;
  Tween::Stop(*screen);  // a slide-in still running would bring it back
  const Vector3 at = screen->transform().localPosition();
  screen->transform().SetLocalPosition({at.x, kParked, at.z});
}

// pressed is set while the rate screen waits for an answer, and pressing once goto_menu has begun,
// so a second tap cannot start another scene load.
bool ExitsBlocked(const play& race) { return GameManager::Instance().pressed || race.pressing; }

}  // namespace

// Below level 1 nothing is paid, where NearestLevel alone would give the first row's 700; above
// the table the last row goes on paying, so level 11 gives 1100.
int play::Reward(int level) {
  return level < 1 ? 0 : race::NearestLevel(level).reward;
}

int play::TaskLevel() {
  return PlayerPrefs::GetInt(GameManager::Instance().mode == 1.0f ? keys::kLevelConditions : keys::kLevelConditions1);
}

GameObject* play::SlideIn(const char* screen, float delay, const char* oncomplete) {
  GameObject* object = HudChild(screen);
  // With no screen there is no slide either, so oncomplete is not called and the caller gets null.
  if (!object) {
    Log(std::string("race: no screen ") + screen + " under the HUD camera");
    return nullptr;
  }
  object->SetActive(true);
  if (oncomplete) {
    TweenLocalYThen(object, 0, 0.2f, delay, oncomplete, gameObject());
  } else {
    Tween::MoveTo(*object, TweenArgs::Hash("y", 0, "time", 0.2f, "delay", delay, "islocal", true, "easetype", "linear"));
  }
  return object;
}

void play::resume_game() {
  if (pressing) return;
  Time::SetTimeScale(1);
  PlayClickIfSoundOn();
  GameSettings::GamePaused = false;
  GameManager::Instance().pause = false;
  TweenLocalY(HudChild("pause_screen"), kOffScreen, 0.2f);
  // The wait equals the slide's 0.2 s, so the pause screen is switched off only once it is out of
  // view, and the controls return after it.
  Invoke("FalsePopUp", 0.2f);
  FreezeBike(false);
  ResumeAI();
  AudioListener::SetPause(false);
  if (AppLovinAdsNetwork* ads = Ads()) ads->HideMREC();
  // The pause also pauses the listener 0.3 s after its button and when its screen has slid in.
  Invoke("EnableAudioListener", 1);
}

void play::FalsePopUp() {
  Time::SetTimeScale(1);
  if (GameObject* screen = HudChild("pause_screen")) screen->SetActive(false);
  ShowControlles();
}

void play::EnableAudioListener() { AudioListener::SetPause(false); }

void play::stuck() {
  // After a loss or once the menu is loading, time must keep running, or the end screen's slide
  // and the delayed load would stand still. The sound is silenced in either case.
  if (!GameManager::Instance().game_over && !pressing) Time::SetTimeScale(0);
  AudioListener::SetPause(true);
}

void play::ShowTaskScreen() {
  const int number = TaskLevel();
  if (GameObject* hurdles = Entry(levels_hurdles, number - 1, "levels_hurdles")) {
    if (GameObject* camera = race::Child(hurdles, "Camera")) camera->SetActive(false);
  }
  TweenLocalY(HudChild("level_task_screen"), 0, 0.2f);
}

void play::start_level() {
  Time::SetTimeScale(1);
  AudioListener::SetPause(false);
  TweenLocalYThen(HudChild("level_task_screen"), kOffScreen, 0.5f, 0, "ShowControlles", gameObject());
  const int number = TaskLevel();
  GameObject* hud = HudCamera();
  const race::LevelRow* row = race::LevelFor(number);
  // Level 1 starts the count at 100; for a level outside the table the count is left as it is.
  if (auto* cam = hud ? hud->GetComponent<tk2dcam>() : nullptr; cam && row) cam->count = row->timeValue;
  levelStarted = true;
}

void play::HideRaceDisplay() {
  // The pause screen leaves them under its veil: the race goes on after it.
  for (const char* name : {"RaceInfo", "Positions", "CatchBar"}) {
    if (GameObject* display = HudChild(name)) display->SetActive(false);
  }
}

void play::GameOver() {
  if (ByteBrewAnalytics* reporter = Reporter()) reporter->LevelFailed(std::to_string(GameSettings::levelIndex));
  // Set before the screen slides in, so that a late call of stuck no longer stops time.
  GameManager::Instance().game_over = true;
  FreezeBike(true);
  HideControlles();
  HideRaceDisplay();
  SlideIn("game_over_screen_1", 0.2f, "ovantAdd");
  if (AppLovinAdsNetwork* ads = Ads()) ads->HideBanner();
  StartCoroutine(DelayForAd());
}

void play::levelComplete() {
  const int levelIndex = GameSettings::levelIndex;
  if (ByteBrewAnalytics* reporter = Reporter()) reporter->LevelCompleted(std::to_string(levelIndex));
  if (PlayerPrefs::GetInt(keys::kRateUs) == 0) ActiveRateUs();
  HideControlles();
  HideRaceDisplay();
  AudioListener::SetPause(true);

  // A pause of the app between the finish and this call may already have paid, and winPaid_ keeps
  // the coins from being added twice.
  if (!winPaid_) PayTheWin();

  const int reward = Reward(levelIndex);
  const bool lastLevel = levelIndex == race::kLevelCount;
  GameObject* screen = SlideIn(lastLevel ? "game_complete_screen" : "level_complete_screen", 0, "chartAdd");
  race::SetLabelText(race::Child(screen, "Bg/Text/Reward"), std::to_string(reward));
  if (lastLevel) return;  // the last level shows no interstitial
  if (AppLovinAdsNetwork* ads = Ads()) ads->HideBanner();
  StartCoroutine(DelayForAd());
}

bool play::WinOwed() const { return flagsReset_ && !winPaid_ && GameManager::Instance().level_completed; }

void play::PayTheWin() {
  const int levelIndex = GameSettings::levelIndex;
  // The reward and the unlock of the next level are saved together, or neither is.
  winPaid_ = PlayerPrefs::SetAll(
      {{keys::kCoins, mathf::SaturatingAdd(PlayerPrefs::GetInt(keys::kCoins), Reward(levelIndex))},
       {keys::LevelCompletion(GameSettings::raceMode, GameSettings::enviornmentSelected, levelIndex), 1}});
}

// A FalsePopUp or start_level callback still waiting when the race ends can bring the controls
// back during the slide, so they are hidden once more at its end.
void play::ovantAdd() {
  HideControlles();
  AudioListener::SetPause(true);
}

void play::chartAdd() {
  HideControlles();
  AudioListener::SetPause(true);
}

// The listed buttons stay off for about 3.2 s, around the request for the interstitial, so the
// player cannot leave through them meanwhile; they come back even when there is no ad service. The
// waits use real time and so also pass while the time scale is 0.
Routine play::DelayForAd() {
  for (const Ref<GameObject>& button : buttnsToDisable) SetActive(button, false);
  co_await WaitForSecondsRealtime{3};
  if (AppLovinAdsNetwork* ads = Ads()) ads->ShowInterstitial("");
  co_await WaitForSecondsRealtime{0.2f};
  for (const Ref<GameObject>& button : buttnsToDisable) SetActive(button, true);
}

Routine play::WaitforAds() {
  co_await WaitForSecondsRealtime{1};
  if (AppLovinAdsNetwork* ads = Ads()) {
    ads->ShowMREC();
    ads->HideBanner();
  }
}

void play::ActiveRateUs() {
  if (PlayerPrefs::GetInt(keys::kRateUs) != 0) return;
  GameManager& manager = GameManager::Instance();
  // Counting from 0, the first two calls only count and the third shows the screen and starts
  // again at 0. If pressed is already set, the count is kept and the next call tries again.
  ++manager.rateUsCount;
  if (manager.rateUsCount < 3 || manager.pressed) return;
  manager.rateUsCount = 0;
  manager.pressed = true;
  SlideIn("RateUsScreen", 0.22f, nullptr);
}

void play::RateUs() {
  PlayClickIfSoundOn();
  if (AppLovinAdsNetwork* ads = Ads()) ads->RateUs();
  ParkRateScreen();
  GameManager::Instance().pressed = false;
  PlayerPrefs::SetInt(keys::kRateUs, 1);
  if (ByteBrewAnalytics* reporter = Reporter()) reporter->RateUs();
}

void play::NoThanks() {
  PlayClickIfSoundOn();
  ParkRateScreen();
  // Frees the exit buttons again. kRateUs stays unset, unlike in RateUs, so the screen can return
  // after three more counted calls.
  GameManager::Instance().pressed = false;
}

void play::next_level() {
  if (ExitsBlocked(*this)) return;
  // The last level has no next one: its screen leads to the menu.
  if (GameSettings::levelIndex >= race::kLevelCount) {
    PlayClickIfSoundOn();
    game_finished();
    return;
  }
  // The index must go up before the load, because the new scene's Awake reads its level from it:
  // after level 3 the same scene comes back as level 4. The check above keeps it from passing the
  // last row.
  ++GameSettings::levelIndex;
  Time::SetTimeScale(1);
  PlayClickIfSoundOn();
  PlayerPrefs::SetInt(keys::kLevelConditions, GameSettings::levelIndex);
  SceneManager::LoadScene(SceneManager::GetActiveScene().name);
  if (AppLovinAdsNetwork* ads = Ads()) ads->ShowBanner();
}

void play::replay_game() {
  if (ExitsBlocked(*this)) return;
  Time::SetTimeScale(1);
  PlayClickIfSoundOn();
  GameSettings::GamePaused = false;
  PlayerPrefs::SetInt(keys::kLevelConditions, GameSettings::levelIndex);
  if (AppLovinAdsNetwork* ads = Ads()) ads->HideMREC();
  // levelIndex is unchanged, so the reloaded scene sets up the same level again.
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

void play::goto_menu() {
  if (ExitsBlocked(*this)) return;
  Time::SetTimeScale(1);
  PlayClickIfSoundOn();
  GameSettings::GamePaused = false;
  GameManager::Instance().pause = false;
  // Stays set until the scene goes, so resume, replay and next are ignored during the second
  // before the menu loads.
  pressing = true;
  if (GameObject* loading = HudChild("Loading")) loading->SetActive(true);
  if (AppLovinAdsNetwork* ads = Ads()) {
    ads->ShowMREC();
    ads->HideBanner();
  }
  Invoke("ShowAd", 1);
}

void play::game_finished() { SceneManager::LoadScene(scene_names::kMainMenu); }

// Loads the menu and shows no ad itself; goto_menu calls it by name after its one-second wait.
void play::ShowAd() { SceneManager::LoadScene(scene_names::kMainMenu); }
