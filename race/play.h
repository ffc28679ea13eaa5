#pragma once
// The race controller: sets the level up, releases the riders when the start sequence ends,
// shows and hides the race controls, and covers cuts with screen fades. One per race scene,
// on the object "timer"; every in-race component reaches it through playScript.
#include <string>
#include <vector>

#include "core/enviornments.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/text_label.h"
#include "platform/vehicles/waypoint_container.h"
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
  std::vector<engine::Ref<engine::GameObject>> levels_hurdles = std::vector<engine::Ref<engine::GameObject>>(10);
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
  void OnDestroy() override;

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

  // The slow fade to full cover and back, and the quick flash.
  void start_fading();
  void SpeedFading();
  engine::Routine fadeOut();
  engine::Routine fadeIn();
  engine::Routine FadingOut();
  engine::Routine FadingIn();

  // The scene object carrying the HUD camera; the race's pop-up screens are its children.
  static engine::GameObject* HudCamera();
  // The level's group, when it has one (levels 1 to 10).
  std::optional<race::Group> group() const { return race::GroupForLevel(level); }

  ENGINE_METHODS(play, engine::Behaviour, ENGINE_METHOD(AssignWaypoints), ENGINE_METHOD(CallStartAI),
                 ENGINE_METHOD(StartAI), ENGINE_METHOD(HideControlles), ENGINE_METHOD(ShowControlles),
                 ENGINE_METHOD(OnOppo), ENGINE_METHOD(OnPausebt), ENGINE_METHOD(PauseAI), ENGINE_METHOD(ResumeAI),
                 ENGINE_METHOD(start_fading), ENGINE_METHOD(SpeedFading))

 private:
  race::Layout layout() const;
  engine::GameObject* GroupTrack() const;
  engine::WaypointContainer* GroupRoute() const;
  void SetMapCamActive(bool active);
  void FreezeBike(bool frozen);
  void SetOpacity(float opacity);
  void ResetFade();
};

// The fixed name every race scene gives its HUD camera object.
inline constexpr const char* kHudCameraName = "HUDCamera";
