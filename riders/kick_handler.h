#pragma once
// One rider's kick state (the player's and each computer rider's): it starts kicks to either
// side. A kick lasts until its clip's end event reaches the rider's pose component, which
// clears the side's flag and puts the foot back on its peg.
#include "platform/animator/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

class KickHandler : public engine::Behaviour {
 public:
  // The handler that started last; nothing reads it.
  static inline engine::Ref<KickHandler> Static;

  // --- set by the scene ---
  // The rider's animator; its object carries the rider's pose component (BikeAnimation for the
  // player, AssignIk for a computer rider).
  engine::Ref<engine::Animator> anim;
  // The foot pegs: the foot targets a kick's end restores.
  engine::Ref<engine::Transform> rightFoot;
  engine::Ref<engine::Transform> leftFoot;
  bool isPlayer = false;

  // --- state ---
  bool isRightKicked = false;
  bool isLeftKicked = false;

  // Clears both flags and becomes Static.
  void Start() override;
  void OnDestroy() override;

  // Starts (or restarts) a kick to that side: sets its flag, plays the kick sound (the audio
  // source on this object) for the player while the sound setting is on, lets go of that foot's
  // target and fires the animation trigger "RightKick" / "LeftKick".
  void RightKick();
  void LeftKick();
  // Reloads the active scene by its build index.
  void Restart();

  ENGINE_METHODS(KickHandler, engine::Behaviour, ENGINE_METHOD(RightKick), ENGINE_METHOD(LeftKick),
                 ENGINE_METHOD(Restart))

 private:
  void Kick(bool right);
};
