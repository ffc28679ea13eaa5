#pragma once
// The race controller: sets the level up, releases the riders when the start sequence ends,
// shows and hides the race controls, and covers cuts with screen fades. One per race scene,
// on the object "timer"; every in-race component reaches it through playScript.
#include <optional>
#include <string>
#include <vector>

#include "core/enviornments.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/text_label.h"
#include "platform/vehicles/waypoint_container.h"
#include "race/level_table.h"
#include "race/start_layouts.h"

class play : public engine::Behaviour {
 public:
  static inline engine::Ref<play> playScript;

  // --- set by the scene ---
  std::vector<engine::Ref<engine::GameObject>> bikes;
  std::vector<engine::Ref<engine::GameObject>> bikerPalvis;
  engine::Ref<engine::GameObject> myBike;
  engine::Ref<engine::GameObject> myPalvis;
  engine::Ref<engine::GameObject> m_camera;
  engine::Ref<engine::GameObject> finishPoint;
  engine::Ref<engine::GameObject> finishOppo;
  engine::Ref<engine::GameObject> bikeUI;
  engine::Ref<engine::GameObject> track1;
  engine::Ref<engine::GameObject> track2;
  engine::Ref<engine::GameObject> track3;
  engine::Ref<engine::WaypointContainer> waypointsContainer;
  engine::Ref<engine::WaypointContainer> waypointsContainer2;
  engine::Ref<engine::WaypointContainer> waypointsContainer3;
  std::vector<engine::Ref<engine::WaypointContainer>> desertWaypoints;
  Enviornments presentEnvoirnment = Enviornments::Desert;
  int bikeNumber = 0;
  std::vector<engine::Ref<engine::GameObject>> aiBikes;
  int aiTopSpeed = 200;
  std::vector<engine::Ref<engine::GameObject>> levels_hurdles = std::vector<engine::Ref<engine::GameObject>>(race::kLevelCount);
  std::vector<engine::Ref<engine::GameObject>> storyTexts;
  engine::Ref<engine::TextLabel> posText;
  std::vector<engine::Ref<engine::GameObject>> buttnsToDisable;

  // --- race state ---
  int levelNumber = 1;
  int level = 0;
  int totalLaps = 0;
  int myLap = 0;
  int posCounter = 0;
  int int_Counter = 0;
  bool levelStarted = false;
  bool pressing = false;

  // --- fades ---
  engine::Ref<engine::GameObject> fadeImg;
  float tranparancy = 0;
  float tranparancy1 = 1;

  void Awake() override;
  void Start() override;
  // A win decided (level_completed) and not yet paid is paid when the race goes away or the
  // app goes to the background first: the win screen is 9.5 s after the line, and a player who
  // quits in between keeps what was earned.
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void AssignWaypoints();
  // StartAI 1.2 s later: the start sequence calls it when the countdown ends.
  void CallStartAI();
  void StartAI();
  void HideControlles();
  void ShowControlles();
  void OnOppo();
  void OnPausebt();
  void PauseAI();
  void ResumeAI();
  // Makes the player's bike's body kinematic (frozen) or dynamic again, with the motion it had
  // when it froze: a pause costs the player no speed. No bike, nothing.
  void FreezeBike(bool frozen);

  // The slow fade to full cover and back, and the quick flash.
  void start_fading();
  void SpeedFading();
  engine::Routine fadeOut();
  engine::Routine fadeIn();
  engine::Routine FadingOut();
  engine::Routine FadingIn();

  // --- pause, task screen, end screens and exits ---
  // The pause screen's resume button (ignored while a scene exit is under way); FalsePopUp
  // finishes it 0.2 s later and EnableAudioListener undoes a pending listener pause 1 s later.
  void resume_game();
  void FalsePopUp();
  void EnableAudioListener();
  // Time scale 0 unless the race is lost or a scene exit is under way; pauses the listener.
  void stuck();
  void ShowTaskScreen();
  void start_level();
  // The loss screen, with LevelFailed and an interstitial 3 s of real time later.
  void GameOver();
  // The win screen: LevelCompleted, the reward added to "Coins", the level-completion key (unless
  // paid already, see OnDestroy), the rate prompt at every third win, and an interstitial 3 s
  // later except after level 10.
  void levelComplete();
  // Completion messages of the two end screens: hide the controls, pause the listener.
  void ovantAdd();
  void chartAdd();
  // Real time: hides buttnsToDisable, asks for an interstitial after 3 s, shows them 0.2 s later.
  engine::Routine DelayForAd();
  // Real time: after 1 s the medium rectangle shows and the banner hides.
  engine::Routine WaitforAds();
  void ActiveRateUs();
  void RateUs();
  void NoThanks();
  // The exits; next_level, replay_game and goto_menu ignore presses while the rate prompt is open
  // or an exit is under way.
  void next_level();
  void replay_game();
  void goto_menu();
  void game_finished();
  void ShowAd();

  // Coins paid for winning level (levelIndex): 700 to 1100, 0 below level 1.
  static int Reward(int level);

  // The scene object carrying the HUD camera; the race's pop-up screens are its children.
  static engine::GameObject* HudCamera();
  // The route the computer riders were given (AssignWaypoints), else the level group's; null
  // when there is neither.
  const engine::WaypointContainer* RidersRoute() const;
  // The entry of `bikes` (and `bikerPalvis`) the player rides: 0 in layout D, bikeNumber in S.
  int RiddenEntry() const;
  // The level's group, when it has one (levels of the level table).
  std::optional<race::Group> group() const { return race::GroupForLevel(level); }

  ENGINE_METHODS(play, engine::Behaviour, ENGINE_METHOD(AssignWaypoints), ENGINE_METHOD(CallStartAI),
                 ENGINE_METHOD(StartAI), ENGINE_METHOD(HideControlles), ENGINE_METHOD(ShowControlles),
                 ENGINE_METHOD(OnOppo), ENGINE_METHOD(OnPausebt), ENGINE_METHOD(PauseAI), ENGINE_METHOD(ResumeAI),
                 ENGINE_METHOD(start_fading), ENGINE_METHOD(SpeedFading), ENGINE_METHOD(resume_game),
                 ENGINE_METHOD(FalsePopUp), ENGINE_METHOD(EnableAudioListener), ENGINE_METHOD(stuck),
                 ENGINE_METHOD(ShowTaskScreen), ENGINE_METHOD(start_level), ENGINE_METHOD(GameOver),
                 ENGINE_METHOD(levelComplete), ENGINE_METHOD(ovantAdd), ENGINE_METHOD(chartAdd),
                 ENGINE_METHOD(ActiveRateUs), ENGINE_METHOD(RateUs), ENGINE_METHOD(NoThanks),
                 ENGINE_METHOD(next_level), ENGINE_METHOD(replay_game), ENGINE_METHOD(goto_menu),
                 ENGINE_METHOD(game_finished), ENGINE_METHOD(ShowAd))

 private:
  race::Layout layout() const;
  engine::GameObject* GroupTrack() const;
  engine::WaypointContainer* GroupRoute() const;
  void SetMapCamActive(bool active);
  // Hides what only a race under way shows (laps and place, the finishing place, the catch bar),
  // so that nothing of it stands beside an end screen.
  void HideRaceDisplay();
  // Activates the HUD camera's child of that name and slides it to local y 0 in 0.2 s after
  // delay, sending oncomplete to this object when it arrives; returns the screen or null.
  engine::GameObject* SlideIn(const char* screen, float delay, const char* oncomplete);
  // The task screen's level number: "levelConditions" in drive mode 1, else "levelConditions1".
  static int TaskLevel();
  void SetOpacity(float opacity);
  void ResetFade();
  // Saves the win's reward and the level-completion key together, once; a refused write stays
  // owed and is tried again when the race goes away.
  void PayTheWin();
  // The win this race decided and has not paid yet.
  bool WinOwed() const;
  bool flagsReset_ = false;  // Start cleared the race flags: what they say now is this race's
  bool winPaid_ = false;

  // The player's bike's motion when it was frozen in the race, world metres and radians per second.
  struct Motion {
    engine::Vector3 velocity, angularVelocity;
  };
  std::optional<Motion> frozenMotion_;
};

// The fixed name every race scene gives its HUD camera object.
inline constexpr const char* kHudCameraName = "HUDCamera";
