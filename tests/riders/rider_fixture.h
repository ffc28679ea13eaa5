#pragma once
// A fresh engine and game state per test, and riders cut down to what the pose and kick
// components touch: a bike with a seat ("Main"), grips, pegs and a kick receiver volume; a
// rider root ("Player") with its animator and pose component over a pelvis and one kicking leg,
// each a body with a solid collider, the leg with a kick trigger on its foot; the kick handler.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/statics.h"
#include "platform/animator/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "platform/bikekit/bike_physics.h"
#include "platform/device/device.h"
#include "platform/device/recording_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/player_prefs.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/vehicle_ai.h"
#include "riders/assign_ik.h"
#include "riders/bike_animation.h"
#include "riders/kick_handler.h"
#include "riders/kicker.h"

namespace riders_test {

using namespace engine;

// The kick clips last this long; their end events reach the pose component.
inline constexpr float kKickClip = 0.5f;

// Riding loops; "RightKick" and "LeftKick" from any state play the kick and go back to riding.
inline void AddRiderStates(Animator& anim) {
  anim.AddParameter("speed", AnimatorParameterType::Float);
  anim.AddParameter("right", AnimatorParameterType::Float);
  anim.AddParameter("grounded", AnimatorParameterType::Bool, 1);
  anim.AddState("Ride", {"ride", 1, true, {}});
  anim.AddState("RightKick", {"kick_r", kKickClip, false, {{kKickClip, "OnRightClipEnd"}}}, "Ride");
  anim.AddState("LeftKick", {"kick_l", kKickClip, false, {{kKickClip, "OnLeftClipEnd"}}}, "Ride");
  anim.AddTransition(std::string(Animator::kAnyState), "RightKick", "RightKick");
  anim.AddTransition(std::string(Animator::kAnyState), "LeftKick", "LeftKick");
}

struct Rig {
  Ref<GameObject> bike;
  Ref<Rigidbody> bikeBody;
  Ref<Transform> seat, root;  // "Main" and the rider "Player" on it
  Ref<Animator> animator;
  Ref<Rigidbody> pelvis, leg;
  Ref<Collider> pelvisBox, legCapsule, foot;  // foot: the kick trigger
  Ref<Transform> rightGrip, leftGrip, rightPeg, leftPeg, eventPoint;
  Ref<KickHandler> handler;
  Ref<Kicker> kicker;
  Ref<Collider> receiver;  // the bike's "KickReciever" volume
  Ref<AssignIk> ai;        // a computer rider's pose
  Ref<BikeAnimation> pose;  // the player's

  IKPointsClass& points() { return ai ? ai->IKPoints : pose->IKPoints; }
};

class RiderTest : public testing::Test {
 protected:
  explicit RiderTest(double framesPerSecond = 60) : engine(std::make_unique<VirtualClock>(framesPerSecond)) {
    ResetShared();
  }
  ~RiderTest() override { ResetShared(); }

  static void ResetShared() {
    PlayerPrefs::Use(std::make_unique<MemoryStore>());
    statics::ResetAll();
    UseRecordingDevice();
  }

  // A rider on its bike at `at`, heading +z. Call inside a build.
  static Rig MakeRider(const std::string& name, bool player, Vector3 at) {
    Rig r;
    GameObject& bike = GameObject::Create(name);
    bike.transform().SetPosition(at);
    auto& body = bike.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    r.bike = bike;
    r.bikeBody = body;
    if (player) {
      bike.SetTag("Player");
      bike.AddComponent<BikePhysics>();
    } else {
      bike.AddComponent<CarController>();
      bike.AddComponent<VehicleAI>();
    }
    auto child = [](const char* n, Transform& parent, Vector3 local) -> Transform& {
      GameObject& o = GameObject::Create(n, &parent);
      o.transform().SetLocalPosition(local);
      return o.transform();
    };
    Transform& b = bike.transform();
    r.seat = child("Main", b, {0, 0.9f, 0});
    r.rightGrip = child("RightGrip", b, {0.3f, 1.0f, 0.6f});
    r.leftGrip = child("LeftGrip", b, {-0.3f, 1.0f, 0.6f});
    r.rightPeg = child("RightPeg", b, {0.25f, 0.4f, 0});
    r.leftPeg = child("LeftPeg", b, {-0.25f, 0.4f, 0});
    r.eventPoint = child("eventPoint", b, {0, 0.7f, 0.9f});
    r.rightGrip->SetLocalEulerAngles({0, 0, 20});
    r.leftPeg->SetLocalEulerAngles({0, 30, 0});

    Transform& receiver = child("KickReciever", b, {0, 0.6f, 0});
    receiver.gameObject().SetTag("KickReciever");
    auto& receiverBox = receiver.gameObject().AddComponent<BoxCollider>();
    receiverBox.SetSize({1.0f, 1.2f, 1.8f});
    receiverBox.SetTrigger(true);
    r.receiver = receiverBox;

    Transform& root = child("Player", *r.seat, {0, 0.05f, -0.1f});
    root.SetLocalEulerAngles({5, 0, 0});
    r.root = root;
    auto& anim = root.gameObject().AddComponent<Animator>();
    AddRiderStates(anim);
    r.animator = anim;

    Transform& pelvis = child("Pelvis", root, {0, 0.1f, 0});
    r.pelvis = pelvis.gameObject().AddComponent<Rigidbody>();
    auto& pelvisBox = pelvis.gameObject().AddComponent<BoxCollider>();
    pelvisBox.SetSize({0.3f, 0.2f, 0.2f});
    r.pelvisBox = pelvisBox;
    Transform& leg = child("Leg", pelvis, {0.2f, -0.2f, 0.2f});
    r.leg = leg.gameObject().AddComponent<Rigidbody>();
    auto& capsule = leg.gameObject().AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.06f);
    capsule.SetHeight(0.5f);
    r.legCapsule = capsule;
    leg.gameObject().AddComponent<CharacterJoint>().SetConnectedBody(r.pelvis.get());
    Transform& foot = child("KickFoot", leg, {0, -0.3f, 0});
    auto& footBox = foot.gameObject().AddComponent<BoxCollider>();
    footBox.SetSize({0.3f, 0.3f, 0.3f});
    footBox.SetTrigger(true);
    r.foot = footBox;

    GameObject& kick = child("Kick", b, {}).gameObject();
    auto& handler = kick.AddComponent<KickHandler>();
    handler.anim = anim;
    handler.rightFoot = r.rightPeg;
    handler.leftFoot = r.leftPeg;
    handler.isPlayer = player;
    r.handler = handler;

    IKPointsClass points{r.rightGrip, r.leftGrip, r.rightPeg, r.leftPeg};
    if (player) {
      auto& kickSound = kick.AddComponent<AudioSource>();
      kickSound.SetClip(Synthesize(SynthSound::Kick));
      kickSound.SetPlayOnAwake(false);
      auto& crash = child("CrashSound", b, {}).gameObject().AddComponent<AudioSource>();
      crash.SetClip(Synthesize(SynthSound::Crash));
      crash.SetPlayOnAwake(false);
      auto& pose = root.gameObject().AddComponent<BikeAnimation>();
      pose.ikActive = true;
      pose.IKPoints = points;
      pose.myBike = b;
      pose.player = root;
      pose.eventPoint = r.eventPoint;
      pose.crashSound = crash;
      pose.kickHandler = handler;
      pose.playerObject = bike;
      bike.GetComponent<BikePhysics>()->settings.seat = r.seat;
      r.pose = pose;
    } else {
      auto& pose = root.gameObject().AddComponent<AssignIk>();
      pose.ikActive = true;
      pose.IKPoints = points;
      pose.player = root;
      pose.mainBody = r.seat;
      pose.kickHandler = handler;
      r.ai = pose;
    }
    auto& kicker = foot.gameObject().AddComponent<Kicker>();
    kicker.isPlayer = player;
    r.kicker = kicker;
    return r;
  }

  Rig BuildRider(const std::string& name, bool player, Vector3 at = {}) {
    Rig r;
    engine.Build([&] { r = MakeRider(name, player, at); });
    return r;
  }

  // Runs frames up to the first one at or after `seconds` of game time.
  void RunTo(double seconds) {
    while (engine.time() < seconds - 1e-9) engine.RunFrame();
  }

  // Holds the bike at `at`, heading +z, moving at exactly kmh as the riding model reads it at
  // each physics step, for that many frames.
  void Drive(Rig& r, float kmh, int frames, Vector3 at = {}) {
    const float metresPerSecond = ExactMetresPerSecond(kmh);
    for (int i = 0; i < frames; ++i) {
      r.bike->transform().SetPosition(at);
      r.bikeBody->SetVelocity({0, 0, metresPerSecond});
      engine.RunFrame();
    }
  }

  // The speed in m/s that the riding model reads back as exactly kmh when there is one (a plain
  // kmh / 3.6 may come back a rounding off, which matters at a threshold); kmh / 3.6 otherwise.
  static float ExactMetresPerSecond(float kmh) {
    const float guess = kmh / 3.6f;
    float down = guess, up = guess;
    for (int ulps = 0; ulps < 64; ++ulps, down = std::nextafter(down, 0.0f), up = std::nextafter(up, 1e9f)) {
      if (std::sqrt(down * down) * 3.6f == kmh) return down;
      if (std::sqrt(up * up) * 3.6f == kmh) return up;
    }
    return guess;
  }

  static const RecordingDevice& device() { return dynamic_cast<const RecordingDevice&>(Device::Backend()); }

  Engine engine;
};

// Vectors compared per axis within tolerance.
inline testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  const Vector3 d = actual - expected;
  if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace riders_test
