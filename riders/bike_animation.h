#pragma once
// The player's rider pose: pins hands and feet to the grips and pegs in the IK pass, feeds the
// rider's animator, knocks the rider off when the bike hits something above 50 km/h or a kick
// lands, and puts it back on the seat RestTime seconds later, the bike stood up on the road.
// Sits on the rider's root object, next to its animator.
#include "platform/animator/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/bikekit/bike_physics.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "riders/ik_points_class.h"
#include "riders/kick_handler.h"

class BikeAnimation : public engine::Behaviour {
 public:
  using IKPointsClass = ::IKPointsClass;

  engine::Ref<engine::Animator> animator;  // taken from player when created
  bool ikActive = false;                    // set by the scene
  float RestTime = 5;                       // seconds the rider lies after a fall
  IKPointsClass IKPoints;                   // set by the scene
  engine::Ref<engine::Transform> myBike;    // the bike: its BikePhysics and Rigidbody are taken when created
  engine::Ref<engine::Transform> player;    // the rider's root object
  engine::Ref<engine::Transform> eventPoint;  // the crash probe's origin, at the front of the bike
  engine::Ref<engine::AudioSource> crashSound;
  engine::Ref<engine::Rigidbody> bikeRigidbody;
  engine::Ref<engine::BikePhysics> BikeScript;
  engine::Vector3 myPosition;               // player's seated local pose, saved when created
  engine::Quaternion myRotation;
  float timer = 0;         // seconds left lying on the ground
  float steer = 0;         // fed to the animator as "right"
  float speed = 0;         // km/h, negative while reversing; fed as "speed"
  float groundedTime = 0;  // seconds of grace before the rider counts as airborne
  bool grounded = true;    // fed as "grounded"
  bool hited = false;      // a kick landed; taken on the next frame
  engine::Ref<KickHandler> kickHandler;    // set by the scene
  engine::Ref<engine::GameObject> playerObject;  // tagged "Player" while seated, "Untagged" after a crash

  // Speeds the rider reacts to, km/h.
  static constexpr float kCrashSpeed = 50;     // a hit above it knocks the rider off
  static constexpr float kLeftFootSpeed = 30;  // at or below it the left foot leaves its peg

  // Takes the bike's parts and the animator, saves the seated pose, turns the ragdoll on (the
  // first frame seats the rider).
  void Awake() override;
  // Counts the fall down, probes for a crash, takes a kick, re-seats the rider once the count
  // is 0 and feeds the animator.
  void Update() override;
  void OnAnimatorIK(int layer) override;

  // A kick landed: the rider falls on the next frame.
  void ActiveRagdoll();
  // true turns the ragdoll on (trigger colliders are left alone).
  void DisableRagdoll(bool active);
  // Kick clip end events.
  void OnRightClipEnd();
  void OnLeftClipEnd();

  ENGINE_METHODS(BikeAnimation, engine::Behaviour, ENGINE_METHOD(ActiveRagdoll), ENGINE_METHOD(DisableRagdoll),
                 ENGINE_METHOD(OnRightClipEnd), ENGINE_METHOD(OnLeftClipEnd))

 private:
  void ProbeForCrash(engine::BikePhysics& bike);
  void Fall();
  void Reseat();
  void FeedAnimator(const engine::BikePhysics& bike, float dt);
  void SetAnimatorEnabled(bool enabled);
};
