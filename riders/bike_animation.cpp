/*
 * Turns bike motion, probe hits and kicks into a rider who is either seated or lying as a ragdoll.
 * Update works in a fixed order: count down, probe, take a pending kick, re-seat at zero, feed the
 * animator. The timer is the shared state: a fall loads it with RestTime, and while it is zero the
 * re-seating repeats every frame. The IK callback reads the speed last stored by the feeding step.
 */
#include "riders/bike_animation.h"

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "platform/device/device.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "race/stand_on_road.h"
#include "riders/rider_pose.h"

using namespace engine;

void BikeAnimation::Awake() {
  if (Transform* bike = myBike.get()) {
    BikeScript = bike->GetComponent<BikePhysics>();
    bikeRigidbody = bike->GetComponent<Rigidbody>();
  }
  if (Transform* root = player.get()) {
    animator = root->GetComponent<Animator>();
    myPosition = root->localPosition();
    myRotation = root->localRotation();
  }
  // The timer starts at 0, so the first Update normally seats the rider and switches this off
  // again.
  DisableRagdoll(true);
}

void BikeAnimation::Update() {
  const float dt = Time::deltaTime();
  timer = mathf::MoveTowards(timer, 0, dt);
  BikePhysics* bike = BikeScript.get();
  if (bike) ProbeForCrash(*bike);
  // Taken before the zero test below, so the fall loads the timer first and Reseat does not undo
  // it in the same frame.
  if (hited) {
    hited = false;
    Fall();
  }
  if (timer == 0) Reseat();
  if (bike && animator && animator->enabled()) FeedAnimator(*bike, dt);
}

void BikeAnimation::ProbeForCrash(BikePhysics& bike) {
  Transform* probe = eventPoint.get();
  if (!probe) return;
  // In the air the ray tips down a quarter unit per unit forward, about 14 degrees.
  const Vector3 along = bike.grounded() ? Vector3(0, 0, 1) : Vector3(0, -0.25f, 1);
  RaycastHit hit;
  if (!Physics::Raycast(probe->position(), probe->TransformDirection(along), 1, &hit)) return;
  if (!(bike.speed() > kCrashSpeed)) return;
  Transform* hitObject = hit.transform();
  if (!hitObject || &hitObject->root() == &bike.transform().root()) return;
  if (GameManager::Instance().level_completed) return;

  Transform* root = player.get();
  // Only a rider still attached gets the sound, vibration and tag change; further hits while
  // detached go straight to Fall, which restarts the wait.
  if (root && root->parent()) {
    if (GameSettings::sound) {
      if (AudioSource* sound = crashSound.get()) sound->Play();
    }
    if (GameSettings::vibration) Device::Vibrate();
    if (GameObject* tagged = playerObject.get()) tagged->SetTag("Untagged");
    root->SetParent(nullptr, true);
  }
  Fall();
}

void BikeAnimation::Fall() {
  DisableRagdoll(true);
  SetAnimatorEnabled(false);
  if (BikePhysics* bike = BikeScript.get()) bike->crash = true;
  timer = RestTime;
}

void BikeAnimation::Reseat() {
  SetAnimatorEnabled(true);
  DisableRagdoll(false);
  if (GameObject* tagged = playerObject.get()) tagged->SetTag("Player");
  BikePhysics* bike = BikeScript.get();
  if (Transform* root = player.get()) {
    if (Transform* seat = bike ? bike->settings.seat.get() : nullptr) root->SetParent(seat, true);
    root->SetLocalPosition(myPosition);
    root->SetLocalRotation(myRotation);
  }
  // Everything above repeats each frame while seated; the crash flag limits the lift and
  // straightening below to once per fall.
  if (!bike || !bike->crash) return;
  if (Rigidbody* body = bikeRigidbody.get()) {
    race::StandOnRoad(*bike);
    body->AddForce({0, 10000, 0}, ForceMode::Force);
    body->MoveRotation(Quaternion::Euler(0, body->transform().eulerAngles().y, 0));
  }
  bike->crash = false;
}

void BikeAnimation::FeedAnimator(const BikePhysics& bike, float dt) {
  // grounded still holds the previous frame's value here; it is updated further down.
  if (bike.speed() > kCrashSpeed && grounded) {
    steer = bike.steeringInput;
  } else {
    steer = mathf::MoveTowards(steer, 0, 10 * dt);
  }
  if (bike.grounded()) {
    grounded = true;
    groundedTime = 2;
  } else {
    // At 10 per second, the 2 set on the ground lasts 0.2 s, so a short hop does not reach the
    // animator as airborne.
    groundedTime = mathf::MoveTowards(groundedTime, 0, 10 * dt);
    if (groundedTime == 0) grounded = false;
  }
  speed = bike.speed();
  if (bike.currentGear() <= 0 && bike.backward()) speed = -speed;
  animator->SetFloat("speed", speed);
  animator->SetFloat("right", steer);
  animator->SetBool("grounded", grounded);
}

void BikeAnimation::OnAnimatorIK(int /*layer*/) {
  Animator* a = animator.get();
  if (!a || !a->enabled()) return;
  riders::PinRules rules;
  // Reversing at 12 km/h stores -12, so rest is false and PinLimbs places the left hand alone.
  rules.rest = speed > -1;
  const BikePhysics* bike = BikeScript.get();
  rules.leftFoot = bike && bike->speed() > kLeftFootSpeed;
  rules.footRotations = true;
  riders::PinLimbs(*a, ikActive, IKPoints, rules);
}

void BikeAnimation::ActiveRagdoll() { hited = true; }

void BikeAnimation::DisableRagdoll(bool active) {
  if (Transform* root = player.get()) riders::SwitchRagdoll(*root, active, false);
}

void BikeAnimation::OnRightClipEnd() { riders::EndKick(kickHandler.get(), IKPoints, riders::KickSide::Right); }

void BikeAnimation::OnLeftClipEnd() { riders::EndKick(kickHandler.get(), IKPoints, riders::KickSide::Left); }

void BikeAnimation::SetAnimatorEnabled(bool enabled) {
  if (Transform* root = player.get()) {
    if (auto* a = root->GetComponent<Animator>()) a->SetEnabled(enabled);
  }
}
