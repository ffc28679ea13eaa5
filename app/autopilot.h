#pragma once
// --autoplay: rides the player's bike of the running race as a player would, holding the touch
// buttons "Gas", "Brake", "Left" and "Right" with one pointer each through the input system. It
// steers toward the route a little way ahead (the route the race gave its riders, else its
// level group's), lets go of the gas or brakes before bends too fast to take, and backs out
// when stuck. It never moves the bike itself. It writes one line per 10 s of game time and per
// lap to out, and an "autoplay" trace line per route point passed. It rides round the race's
// deadly obstacles (objects tagged "gameover"), and goes back for a gate of the level that its
// bike went through without it counting (its rider off the seat). Once the race is decided it
// lets go; riding alone it then waits for the end screen (at most kEndWait seconds) and ends the
// run, while beside an input script it leaves the run to the script and rides the next race.
#include <array>
#include <optional>
#include <ostream>
#include <vector>

#include "app/autopilot_kicks.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/input/scripted_input.h"

class play;

namespace app {

class Autopilot final : public engine::FrameSystem {
 public:
  // Pointer ids of the four buttons: kPointerBase + 0 to 3 for Gas, Brake, Left, Right (apart from
  // fingers, keys and the input script).
  static constexpr int kPointerBase = 200;

  // Whether a decided race ends the run, or someone else (an input script) does.
  enum class RunEnd { WithTheRace, LeftToOthers };

  // Joins engine's before-frame phase: make it after the input system, so that what it queues on
  // input is delivered at the start of the next frame. engine, input and out must outlive it.
  Autopilot(engine::Engine& engine, engine::ScriptedInput& input, std::ostream& out,
            RunEnd runEnd = RunEnd::WithTheRace);
  ~Autopilot() override;
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  void RunPhase(engine::FramePhase phase, float dt) override;
  // Lets go of the buttons and writes "autoplay: result: won|lost|none yet[, place N] (...)"; call
  // once when the run ends.
  void Finish();

  // Seconds of game time from the race's decision to the end of the run, when no end screen shows.
  static constexpr double kEndWait = 15;

  // Route points passed in this race, and the one being approached (index into the route).
  int pointsPassed() const { return passed_; }
  int routePoint() const { return next_; }
  int routeSize() const { return static_cast<int>(route_.size()); }

 private:
  enum Button { kGas, kBrake, kLeft, kRight, kButtonCount };

  void StartRace();
  void Drive();
  void Hold(Button button, bool down);
  void ReleaseAll();
  void FollowRoute(engine::Vector3 position, float speed);
  void Steer(float wanted);
  engine::Vector3 PointAhead(engine::Vector3 position, float distance) const;
  float CornerSpeed(engine::Vector3 position) const;
  // Moves target aside so that the way to it passes the race's deadly obstacles ("gameover")
  // with room to spare; returns the speed (m/s) at which that swerve can be ridden.
  float AvoidObstacles(engine::Vector3 position, float speed, engine::Vector3& target);
  int NearestAhead(engine::Vector3 position) const;
  // The route distance metres from the bike's place on the leg it rides, ahead (step 1) or back
  // (step -1).
  engine::Vector3 PointAlong(engine::Vector3 position, float distance, int step) const;
  // Notices the bike going through the race's next gate without the race counting it; then the
  // gate is gone back for.
  void WatchTheGate(const play& race, engine::Vector3 position);
  // Riding back for that gate: sets target (lookBack metres back along the route, or just before
  // the gate once near it) and returns the speed (m/s) to ride at; nothing once the bike is back
  // before the gate or the gate counted.
  std::optional<float> RideBackForTheGate(const play& race, engine::Vector3 position, float lookBack, engine::Vector3& target);
  void StopGoingBack();
  void Report(const char* why);
  // The race is decided: remember the place, and end the run once its end screen is up (when
  // the run ends with the race).
  void WatchTheEnd(const play& race);

  engine::Engine& engine_;
  engine::ScriptedInput& input_;
  std::ostream& out_;
  RunEnd runEnd_;
  std::array<bool, kButtonCount> held_{};
  std::array<engine::Vector2, kButtonCount> heldAt_{};  // screen pixels each pointer went down at

  engine::Handle race_;               // the race controller this route belongs to
  std::vector<engine::Vector3> route_;
  std::vector<engine::Ref<engine::GameObject>> obstacles_;  // looked for once the race rides
  bool lookedForObstacles_ = false;
  int next_ = 0;
  int passed_ = 0;
  int lap_ = 0;
  double nextReport_ = 0;
  float stuckFor_ = 0;
  float backingOut_ = 0;
  float steerWhileBacking_ = 0;
  bool sawRace_ = false;
  bool finished_ = false;
  double decidedAt_ = -1;  // game time the race was decided; < 0 while it runs
  double screenAt_ = -1;   // game time its end screen was first seen up
  int place_ = 0;          // the player's finishing place, 0 when it did not finish
  bool saidNoButtons_ = false;
  // The next gate as last seen from the bike: which one, in which lap, whether the bike has been
  // away from it since (armed), was within its reach, and on which side it was last outside its
  // volume (before: local z < 0).
  struct GateView {
    engine::Handle gate;
    int lap = 0;
    bool armed = false;
    bool inSpan = false;
    bool before = false;
  };
  GateView gateView_;
  // Going back for a gate passed without counting: slowing down on the route (and waiting for the
  // rider to be seated), riding back along it, then turning to ride it again.
  enum class Recovery { kNone, kSlowing, kBack, kTurning };
  Recovery recovery_ = Recovery::kNone;
  engine::Ref<engine::GameObject> goingBackFor_;
  bool approachBefore_ = false;  // the side the bike came to that gate from
  double goingBackSince_ = 0;
  AutopilotKicks kicks_{input_};  // Rage races only
};

}  // namespace app
