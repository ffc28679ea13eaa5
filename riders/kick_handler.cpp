/*
 * Both public kicks go through Kick, which raises the side's flag, frees the foot and fires the
 * trigger. riders::EndKick undoes the first two. In between, Kicker reads the flags to decide
 * whether a touch counts as a knock.
 */
#include "riders/kick_handler.h"

#include "core/game_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "riders/assign_ik.h"
#include "riders/bike_animation.h"

using namespace engine;

void KickHandler::Start() {
  isRightKicked = isLeftKicked = false;
  Static = this;
}

void KickHandler::OnDestroy() {
  // A handler that started later may have taken Static over, so only the current holder clears it.
  if (Static == this) Static = nullptr;
}

void KickHandler::RightKick() { Kick(true); }

void KickHandler::LeftKick() { Kick(false); }

void KickHandler::Kick(bool right) {
  (right ? isRightKicked : isLeftKicked) = true;
  if (isPlayer && GameSettings::sound) {
    if (AudioSource* sound = GetComponent<AudioSource>()) sound->Play();
  }
  Animator* animator = anim.get();
  if (!animator) return;
  IKPointsClass* points = nullptr;
  if (isPlayer) {
    if (auto* pose = animator->GetComponent<BikeAnimation>()) points = &pose->IKPoints;
  } else if (auto* pose = animator->GetComponent<AssignIk>()) {
    points = &pose->IKPoints;
  }
  // With its target gone, PinLimbs no longer places this foot at the peg.
  if (points) (right ? points->rightFoot : points->leftFoot) = nullptr;
  animator->SetTrigger(right ? "RightKick" : "LeftKick");
}

void KickHandler::Restart() { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex); }
