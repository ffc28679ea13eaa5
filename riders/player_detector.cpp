/*
 * Once armed, turns the player's entry into a kick through the rider's handler, whose flag for
 * that side blocks a restart.
 */
#include "riders/player_detector.h"

#include "platform/engine/game_object.h"

using namespace engine;

void PlayerDetector::Start() {
  onetime = false;
  kickHandler = gameObject().GetComponentInParent<KickHandler>();
  Invoke("SetBool", kArmAfter);
}

void PlayerDetector::OnTriggerEnter(Collider& other) {
  // Entries before arming are dropped, not remembered: the player has to enter again.
  if (!other.CompareTag("Player") || !onetime) return;
  KickHandler* handler = kickHandler.get();
  if (!handler) return;
  if (collide == kRight && !handler->isRightKicked) {
    handler->RightKick();
  } else if (collide == kLeft && !handler->isLeftKicked) {
    handler->LeftKick();
  }
}

void PlayerDetector::SetBool() { onetime = true; }
