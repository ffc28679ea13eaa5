#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "core/game_manager.h"
#include "platform/bikekit/bike_physics.h"
#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_target.h"
#include "platform/vehicles/waypoint_container.h"
#include "race/controller_bike_zee.h"
#include "race/play.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Vector3;
namespace mathf = engine::mathf;

constexpr const char* kButtonNames[] = {"Gas", "Brake", "Left", "Right"};
constexpr double kReportEvery = 10;  // seconds of game time
constexpr float kToKmh = 3.6f;
// Steering: full input at this heading error (degrees); below kSteerDeadband of input, none.
constexpr float kFullSteerAt = 12;
constexpr float kSteerDeadband = 0.1f;
// Speed: what the bike is trusted to do in a bend and under the brakes (m/s^2), and how far
// bends are looked for (metres).
constexpr float kCornerGrip = 8.5f;
constexpr float kBraking = 6.0f;
constexpr float kLookForBends = 250;
constexpr float kOffRoute = 30;  // metres from the leg ridden beyond which it rejoins the route
constexpr float kStuckAfter = 3;  // seconds at a standstill with the gas held
// Metres between a deadly obstacle's middle and the line ridden past it, and the most the
// target is moved aside for one.
constexpr float kObstacleClearance = 2.2f;
constexpr float kMostAside = 6;
constexpr float kBackOutFor = 1.5f;
// A gate passed without counting: the bike counts as at a gate within kGateReach metres before
// or beyond it (and within its span). It slows to kCreep m/s, rides back at kRideBack (under the
// speed at which a knock throws the rider) to kBeforeGate metres before the gate's volume, gives
// up after kGoBackFor seconds, and turns at kCreep whenever it faces its way by more than kFacing
// degrees.
constexpr float kGateReach = 25;
constexpr float kGateHeadroom = 3;
constexpr float kCreep = 6;
constexpr float kRideBack = 11;
constexpr float kBeforeGate = 6;
constexpr double kGoBackFor = 60;
constexpr float kFacing = 30;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
float YawOf(Vector3 v) { return std::atan2(v.x, v.z) * mathf::kRad2Deg; }
// Brings negative indices into range too: Wrap(-1, 5) is 4, where -1 % 5 alone is -1. n must not
// be 0.
int Wrap(int i, int n) { return ((i % n) + n) % n; }

std::vector<Vector3> RouteOf(const play& race) {
  // The route the race handed its riders is the one it rides.
  const engine::WaypointContainer* route = race.RidersRoute();
  return route ? route->Points() : std::vector<Vector3>{};
}

// The gate the race counts next: the level's first active chained gate ("ForFinish"), else its
// finish gate once that is open.
GameObject* NextGate(const play& race) {
  const auto level = static_cast<std::size_t>(std::max(race.level, 0));
  const GameObject* hurdles = level >= 1 && level <= race.levels_hurdles.size() ? race.levels_hurdles[level - 1].get() : nullptr;
  if (const engine::Transform* chain = hurdles ? hurdles->transform().Find("ForFinish") : nullptr) {
    for (int i = 0; i < chain->childCount(); ++i) {
      GameObject& gate = chain->GetChild(i).gameObject();
      if (gate.activeInHierarchy()) return &gate;
    }
  }
  GameObject* finish = race.finishPoint.get();
  return finish && finish->activeInHierarchy() ? finish : nullptr;
}

// A place in the space of a gate's volume: metres from its middle, x across, z through it.
struct AtGate {
  Vector3 local;
  Vector3 half;  // the volume's half size
  bool Before() const { return local.z < 0; }
  bool Outside() const { return std::fabs(local.z) > half.z; }
};

AtGate Locate(const GameObject& gate, Vector3 position) {
  const auto* volume = gate.GetComponent<engine::BoxCollider>();
  const Vector3 size = volume ? volume->size() : Vector3{};
  const Vector3 local = gate.transform().InverseTransformPoint(position) - (volume ? volume->center() : Vector3{});
  return {local, {std::fabs(size.x) / 2, std::fabs(size.y) / 2, std::fabs(size.z) / 2}};
}

engine::BikePhysics* PlayerBike(const play& race) {
  GameObject* bike = race.myBike.get();
  return bike ? bike->GetComponent<engine::BikePhysics>() : nullptr;
}

}  // namespace

Autopilot::Autopilot(engine::Engine& engine, engine::ScriptedInput& input, std::ostream& out, RunEnd runEnd)
    : engine_(engine), input_(input), out_(out), runEnd_(runEnd) {
  engine_.AddSystem(engine::FramePhase::BeforeFrame, *this);
}

// Only leaves the frame phase. Buttons still down are let go by Finish, not here.
Autopilot::~Autopilot() { engine_.RemoveSystem(*this); }

void Autopilot::RunPhase(engine::FramePhase phase, float) {
  if (phase != engine::FramePhase::BeforeFrame || finished_) return;
  play* race = play::playScript.get();
  if (!race) {
    ReleaseAll();
    return;
  }
  if (!(race->handle() == race_)) {
    race_ = race->handle();
    StartRace();
  }
  if (engine_.time() >= nextReport_) {
    Report("");
    nextReport_ += kReportEvery;
  }
  if (race->myLap != lap_) {
    lap_ = race->myLap;
    if (race->levelStarted) Report("lap");
  }
  const GameManager& manager = GameManager::Instance();
  // Until the race is released its flags may still be the last race's: its Start clears them.
  if (race->levelStarted && (manager.game_over || manager.level_completed)) {
    ReleaseAll();
    WatchTheEnd(*race);
    return;
  }
  // Riding: released, not paused, and the controls on screen.
  if (!race->levelStarted || manager.pause || !GameObject::Find(kButtonNames[kGas])) {
    ReleaseAll();
    if (race->levelStarted && !manager.pause && !saidNoButtons_) {
      saidNoButtons_ = true;
      out_ << "autoplay: the race shows no touch button \"" << kButtonNames[kGas] << "\": nothing to ride with\n";
    }
    return;
  }
  Drive();
}

// Called every frame after the decision. The first call fixes the time, the place and the won or
// lost line; later calls only wait for the end screen or the time limit.
void Autopilot::WatchTheEnd(const play& race) {
  const double now = engine_.time();
  if (decidedAt_ < 0) {
    decidedAt_ = now;
    // The finish takes the player's controls and counts its place; a crash or a fall does neither.
    const engine::BikePhysics* bike = PlayerBike(race);
    place_ = bike && !bike->controlActive ? race.posCounter : 0;
    Report(GameManager::Instance().level_completed ? "won" : "lost");
  }
  if (runEnd_ == RunEnd::LeftToOthers) return;
  if (screenAt_ < 0) {
    const GameObject* hud = play::HudCamera();
    for (const char* name : {"level_complete_screen", "game_complete_screen", "game_over_screen_1"}) {
      const engine::Transform* screen = hud ? hud->transform().Find(name) : nullptr;
      if (screen && screen->gameObject().activeInHierarchy()) screenAt_ = now;
    }
  }
  // A second for the end screen to slide in and pay out, then the run is over.
  if ((screenAt_ >= 0 && now - screenAt_ >= 1) || now - decidedAt_ >= kEndWait) engine_.RequestQuit();
}

void Autopilot::StartRace() {
  ReleaseAll();
  sawRace_ = true;
  decidedAt_ = screenAt_ = -1;
  place_ = 0;
  saidNoButtons_ = false;
  route_ = RouteOf(*play::playScript);
  passed_ = 0;
  obstacles_.clear();
  lookedForObstacles_ = false;
  lap_ = play::playScript->myLap;
  stuckFor_ = backingOut_ = 0;
  gateView_ = {};
  StopGoingBack();
  nextReport_ = engine_.time();
  const engine::BikePhysics* bike = PlayerBike(*play::playScript);
  next_ = bike && !route_.empty() ? NearestAhead(bike->transform().position()) : 0;
}

void Autopilot::Drive() {
  engine::BikePhysics* bike = PlayerBike(*play::playScript);
  if (!bike) return;
  const Vector3 position = bike->transform().position();
  const float speed = bike->speed() / kToKmh;
  const float dt = engine_.deltaTime();
  kicks_.Step(engine_.time(), *play::playScript);
  if (route_.size() < 2) {
    Hold(kGas, true);
    return;
  }
  const play& race = *play::playScript;
  if (recovery_ != Recovery::kNone && recovery_ != Recovery::kTurning && engine_.time() - goingBackSince_ > kGoBackFor) {
    StopGoingBack();
    gateView_ = {};
  }
  if (recovery_ != Recovery::kBack) FollowRoute(position, speed);
  if (recovery_ == Recovery::kNone) WatchTheGate(race, position);
  if (recovery_ == Recovery::kSlowing && speed <= kCreep + 1 && bike->gameObject().CompareTag("Player")) {
    recovery_ = Recovery::kBack;
  }

  const float look = mathf::Clamp(5 + 0.5f * speed, 8, 30);
  Vector3 target;
  std::optional<float> slow;
  if (recovery_ == Recovery::kBack) slow = RideBackForTheGate(race, position, look, target);
  if (!slow) target = PointAhead(position, look);
  if (recovery_ == Recovery::kSlowing) slow = kCreep;
  const float swerve = AvoidObstacles(position, speed, target);
  const float error = mathf::DeltaAngle(YawOf(Flat(bike->transform().forward())), YawOf(Flat(target - position)));
  const float wanted = mathf::Clamp(error / kFullSteerAt, -1, 1);
  if (recovery_ == Recovery::kTurning && std::fabs(error) <= kFacing) recovery_ = Recovery::kNone;
  if ((recovery_ == Recovery::kTurning || recovery_ == Recovery::kBack) && std::fabs(error) > kFacing) slow = kCreep;

  // Stuck against something: back out for a moment, turning the other way.
  if (backingOut_ > 0) {
    backingOut_ -= dt;
    Hold(kGas, false);
    Hold(kBrake, true);
    Steer(steerWhileBacking_);
    return;
  }
  stuckFor_ = held_[kGas] && speed < 0.5f ? stuckFor_ + dt : 0;
  if (stuckFor_ > kStuckAfter) {
    stuckFor_ = 0;
    backingOut_ = kBackOutFor;
    steerWhileBacking_ = wanted >= 0 ? -1.0f : 1.0f;
  }

  Steer(wanted);
  const float allowed = std::min({CornerSpeed(position), swerve, slow.value_or(swerve)});
  Hold(kBrake, speed > allowed + 3);
  Hold(kGas, speed <= allowed);
}

void Autopilot::WatchTheGate(const play& race, Vector3 position) {
  GameObject* gate = NextGate(race);
  if (!gate) {
    gateView_ = {};
    return;
  }
  const AtGate at = Locate(*gate, position);
  const bool inSpan = std::fabs(at.local.x) <= at.half.x && std::fabs(at.local.y) <= at.half.y + kGateHeadroom &&
                      std::fabs(at.local.z) <= kGateReach;
  if (!(gateView_.gate == gate->handle()) || gateView_.lap != race.myLap) {
    // A gate that turns next with the bike at it (the finish that just counted a lap) is watched
    // once the bike has left it.
    gateView_ = {gate->handle(), race.myLap, !inSpan, inSpan, at.Before()};
    return;
  }
  const GateView was = gateView_;
  gateView_.armed = was.armed || !inSpan;
  gateView_.inSpan = inSpan;
  if (!inSpan || !at.Outside()) return;
  gateView_.before = at.Before();
  if (!was.inSpan || !was.armed || gateView_.before == was.before) return;
  // Through the volume and out, and the race still waits for this gate in this lap.
  goingBackFor_ = engine::Ref<GameObject>(gate);
  recovery_ = Recovery::kSlowing;
  approachBefore_ = was.before;
  goingBackSince_ = engine_.time();
  char line[160];
  std::snprintf(line, sizeof line, "autoplay: t=%.1f s went through gate %s without it counting: going back for it\n",
                engine_.time(), gate->name().c_str());
  out_ << line;
}

std::optional<float> Autopilot::RideBackForTheGate(const play& race, Vector3 position, float lookBack, Vector3& target) {
  GameObject* gate = goingBackFor_.get();
  const bool counted = !gate || NextGate(race) != gate;
  const AtGate at = gate ? Locate(*gate, position) : AtGate{};
  const bool before = !counted && at.Outside() && at.Before() == approachBefore_;
  if (counted || before) {
    // Back before it, it is watched again as the bike rides through.
    gateView_ = before ? GateView{gate->handle(), race.myLap, true, true, approachBefore_} : GateView{};
    StopGoingBack();
    recovery_ = Recovery::kTurning;
    next_ = NearestAhead(position);
    return std::nullopt;
  }
  if (at.local.magnitude() <= kGateReach) {
    const float side = approachBefore_ ? -1.0f : 1.0f;
    target = gate->transform().TransformPoint({0, 0, side * (at.half.z + kBeforeGate)});
    return kRideBack;
  }
  // Back along the route: the leg ridden is the one the bike is on again.
  const int n = static_cast<int>(route_.size());
  for (int k = 0; k < n; ++k) {
    const Vector3 a = route_[static_cast<std::size_t>(Wrap(next_ - 1, n))];
    if (Vector3::Dot(Flat(position - a), Flat(route_[static_cast<std::size_t>(next_)] - a)) >= 0) break;
    next_ = Wrap(next_ - 1, n);
  }
  target = PointAlong(position, lookBack, -1);
  return kRideBack;
}

void Autopilot::StopGoingBack() {
  goingBackFor_ = {};
  recovery_ = Recovery::kNone;
}

// Holds the wanted steering button until its ramp reaches the wanted input, and lets it fall
// back when past it: the ramp hovers there, as a thumb feathering the button would.
void Autopilot::Steer(float wanted) {
  const Button on = wanted > 0 ? kRight : kLeft;
  const Button off = on == kRight ? kLeft : kRight;
  // The opposite side goes up first, so left and right are never held together. A wanted input of
  // 0 picks left above, but the deadband releases it.
  Hold(off, false);
  if (std::fabs(wanted) < kSteerDeadband) {
    Hold(on, false);
    return;
  }
  const Controller_bike_zee* button = Controller_bike_zee::Named(kButtonNames[on]);
  const float ramp = button ? button->input : 0.0f;
  Hold(on, ramp < std::fabs(wanted));
}

void Autopilot::FollowRoute(Vector3 position, float speed) {
  const int n = static_cast<int>(route_.size());
  // The distance at which a point counts as reached: 5 m up to about 14 m/s, 7 m at 20 m/s, so a
  // fast bike does not have to hit it closely.
  const float reach = std::max(5.0f, speed * 0.35f);
  // At most one round of the route per call, so points that all lie within reach cannot keep the
  // loop going.
  for (int k = 0; k < n; ++k) {
    const Vector3 a = route_[static_cast<std::size_t>(Wrap(next_ - 1, n))];
    const Vector3 b = route_[static_cast<std::size_t>(next_)];
    const Vector3 leg = Flat(b - a);
    // Past the line across the leg's end, however far to the side: on a 10 m leg, 11 m along gives
    // 110 >= 100. Without this a point missed widely would stay the target. Legs of almost no
    // length are left to the reach test.
    const bool beyond = leg.sqrMagnitude() > 1e-6f && Vector3::Dot(Flat(position - a), leg) >= leg.sqrMagnitude();
    if (!beyond && Flat(b - position).magnitude() >= reach) break;
    ++passed_;
    if (engine::Trace* trace = engine_.trace()) {
      trace->Event("autoplay").Int("point", next_).Int("passed", passed_).Num("speed", speed * kToKmh).Int("lap", lap_);
    }
    next_ = Wrap(next_ + 1, n);
  }
  const Vector3 a = route_[static_cast<std::size_t>(Wrap(next_ - 1, n))];
  const Vector3 leg = Flat(route_[static_cast<std::size_t>(next_)] - a);
  const float t = leg.sqrMagnitude() > 1e-6f ? mathf::Clamp01(Vector3::Dot(Flat(position - a), leg) / leg.sqrMagnitude()) : 0;
  // t is clamped, so this is the distance to the leg itself, not to its endless line. Rejoining
  // changes next_ but does not count the skipped points in passed_.
  if ((Flat(position - a) - leg * t).magnitude() > kOffRoute) next_ = NearestAhead(position);
}

int Autopilot::NearestAhead(Vector3 position) const {
  const int n = static_cast<int>(route_.size());
  int best = 0;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < n; ++i) {
    const float d = Flat(route_[static_cast<std::size_t>(i)] - position).sqrMagnitude();
    if (d < bestDistance) bestDistance = d, best = i;
  }
  const Vector3 nearest = route_[static_cast<std::size_t>(best)];
  const Vector3 after = route_[static_cast<std::size_t>(Wrap(best + 1, n))];
  // Steps on when the bike is already past the nearest point, so it is not sent back: with points
  // at 0, 10 and 20 m and the bike at 12, the nearest is 10 but the answer is 20.
  return Vector3::Dot(Flat(position - nearest), Flat(after - nearest)) > 0 ? Wrap(best + 1, n) : best;
}

Vector3 Autopilot::PointAhead(Vector3 position, float distance) const { return PointAlong(position, distance, 1); }

Vector3 Autopilot::PointAlong(Vector3 position, float distance, int step) const {
  const int n = static_cast<int>(route_.size());
  const Vector3 a = route_[static_cast<std::size_t>(Wrap(next_ - 1, n))];
  const Vector3 b = route_[static_cast<std::size_t>(next_)];
  const Vector3 leg = Flat(b - a);
  const float t = leg.sqrMagnitude() > 1e-6f ? mathf::Clamp01(Vector3::Dot(Flat(position - a), leg) / leg.sqrMagnitude()) : 1;
  Vector3 at = a + (b - a) * t;
  float left = distance;
  for (int k = 0, i = step > 0 ? next_ : Wrap(next_ - 1, n); k < n; ++k, i = Wrap(i + step, n)) {
    const Vector3 point = route_[static_cast<std::size_t>(i)];
    const float d = Flat(point - at).magnitude();
    if (d >= left && d > 0) return at + (point - at) * (left / d);
    left -= d;
    at = point;
  }
  return at;
}

// The fastest speed (m/s) from which every bend within kLookForBends can still be taken after braking.
float Autopilot::CornerSpeed(Vector3 position) const {
  const int n = static_cast<int>(route_.size());
  float allowed = std::numeric_limits<float>::infinity();
  // Distance to the bend being looked at: straight to the next point, then leg by leg.
  float along = Flat(route_[static_cast<std::size_t>(next_)] - position).magnitude();
  for (int k = 0, i = next_; k < n && along < kLookForBends; ++k, i = Wrap(i + 1, n)) {
    const Vector3 in = Flat(route_[static_cast<std::size_t>(i)] - route_[static_cast<std::size_t>(Wrap(i - 1, n))]);
    const Vector3 out = Flat(route_[static_cast<std::size_t>(Wrap(i + 1, n))] - route_[static_cast<std::size_t>(i)]);
    const float li = in.magnitude(), lo = out.magnitude();
    // Legs of 0.1 m or less give no usable direction and count as straight.
    const float turn = li > 0.1f && lo > 0.1f ? Vector3::Angle(in, out) * mathf::kDeg2Rad : 0;
    if (turn > 0.01f) {
      // Treats the shorter leg as a chord of the bend's circle. Legs of 20 m turning 90 degrees
      // give 20 / (2 * 0.707) = 14.1 m, so about 11 m/s in the bend, and sqrt(120 + 600) = 26.8
      // m/s when it is still 50 m away.
      const float radius = std::min(li, lo) / (2 * std::sin(turn / 2));
      allowed = std::min(allowed, std::sqrt(kCornerGrip * radius + 2 * kBraking * along));
    }
    along += lo;
  }
  // Stays infinite when no bend is in range, which keeps the gas down and the brake up.
  return allowed;
}

float Autopilot::AvoidObstacles(Vector3 position, float speed, Vector3& target) {
  // The level's obstacles are in the scene once the race rides.
  if (!lookedForObstacles_) {
    lookedForObstacles_ = true;
    for (GameObject* obstacle : GameObject::FindGameObjectsWithTag("gameover")) obstacles_.emplace_back(obstacle);
  }
  const Vector3 toTarget = Flat(target - position);
  const float length = toTarget.magnitude();
  float allowed = std::numeric_limits<float>::infinity();
  if (length < 1) return allowed;
  const Vector3 ahead = toTarget / length;
  const Vector3 right{ahead.z, 0, -ahead.x};
  const float range = std::max(length, 10 + 1.5f * speed);
  float aside = 0, nearest = range;
  for (const engine::Ref<GameObject>& entry : obstacles_) {
    const GameObject* obstacle = entry.get();
    if (!obstacle || !obstacle->activeInHierarchy()) continue;
    const Vector3 offset = Flat(obstacle->transform().position() - position);
    const float along = Vector3::Dot(offset, ahead);
    const float across = Vector3::Dot(offset, right);
    if (along < 1 || along > nearest || std::fabs(across) >= kObstacleClearance) continue;
    // Pass it on the side the line already passes it, far enough at its distance.
    const float needed = (across > 0 ? -1.0f : 1.0f) * (kObstacleClearance - std::fabs(across));
    aside = needed * std::max(1.0f, length / along);
    nearest = along;
    // The swerve's sideways pull, 2 needed v^2 / along^2, within what the bike is trusted with.
    allowed = along * std::sqrt(kCornerGrip / (2 * std::fabs(needed)));
  }
  target += right * mathf::Clamp(aside, -kMostAside, kMostAside);
  return allowed;
}

void Autopilot::Hold(Button button, bool down) {
  if (held_[button] == down) return;
  const int id = kPointerBase + button;
  const char* name = kButtonNames[button];
  GameObject* object = GameObject::Find(name);
  if (down) {
    const engine::PointerTarget* box = object ? object->GetComponent<engine::PointerTarget>() : nullptr;
    const std::optional<engine::Vector2> at = box ? engine::EventSystem::ScreenPointOf(*box) : std::nullopt;
    // A failed press leaves held_ false, so the next call tries again. A release, by contrast,
    // always goes through.
    if (!at || !input_.PointerDownOn(id, name)) return;
    heldAt_[button] = *at;
  } else if (!object || !input_.PointerUpOn(id, name)) {
    // The button went away under the finger: lift it where it went down.
    input_.PointerUp(id, heldAt_[button]);
  }
  held_[button] = down;
}

void Autopilot::ReleaseAll() {
  for (int b = 0; b < kButtonCount; ++b) Hold(static_cast<Button>(b), false);
}

void Autopilot::Report(const char* why) {
  const play* race = play::playScript.get();
  if (!race) return;
  const engine::BikePhysics* bike = PlayerBike(*race);
  char line[200];
  std::snprintf(line, sizeof line, "autoplay: t=%.1f s%s%s speed=%.0f km/h route point %d of %zu, %d passed, lap %d of %d",
                engine_.time(), *why ? " " : "", why, bike ? bike->speed() : 0.0f, next_, route_.size(), passed_,
                race->myLap, race->totalLaps);
  out_ << line << '\n';
  // Flushed per line, so progress can be followed while the run goes on.
  out_.flush();
}

void Autopilot::Finish() {
  if (finished_) return;
  ReleaseAll();
  // Stops RunPhase from pressing anything again and makes a second call do nothing.
  finished_ = true;
  // The finish sets these flags once it decides the race; a run that ends first has no result yet.
  const GameManager& manager = GameManager::Instance();
  const char* result = manager.level_completed ? "won" : manager.game_over ? "lost" : "none yet";
  out_ << "autoplay: result: " << result;
  if (place_ > 0) out_ << ", place " << place_;
  if (!sawRace_) {
    out_ << " (no race in this run)";
  } else if (const play* race = play::playScript.get()) {
    out_ << " (lap " << race->myLap << " of " << race->totalLaps << ", " << passed_ << " route points passed)";
  }
  out_ << '\n';
  out_.flush();
}

}  // namespace app
