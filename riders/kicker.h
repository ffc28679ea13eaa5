#pragma once
// A trigger volume on a rider's kicking leg. While its rider kicks (either side), a kick
// receiver volume it touches is knocked over: a computer bike by the player, or the player by a
// computer rider. The knock pushes along world +x whatever the side of the kick.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/physics/collider.h"

class AssignIk;
class BikeAnimation;
class KickHandler;

class Kicker : public engine::Behaviour {
 public:
  static constexpr float kResetAfter = 3.0f;  // seconds until the computer bikes drive again

  std::string Tag = "KickReciever";  // the tag a touched collider must carry
  float thurst = 1000;               // impulse, newton seconds (and its angular twin)
  bool isPlayer = false;             // set by the scene on the player's kicking volumes
  engine::Ref<engine::GameObject> temp1;  // the computer bike knocked over last
  engine::Ref<BikeAnimation> bikeAnimaton;  // the player's pose: this object's or the nearest parent's
  engine::Ref<AssignIk> assignIK;           // a computer rider's pose, found the same way

  // Finds the pose components.
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Knocks the computer bike in temp1 over: its rider falls, its driver and controller stop,
  // it is pushed and tipped; ResetToDefault in 3 s. Nothing unless temp1 carries a computer rider.
  void PlayerKick();
  // Gives every computer bike of the race its controller and driver back.
  void ResetToDefault();

  ENGINE_METHODS(Kicker, engine::Behaviour, ENGINE_METHOD(PlayerKick), ENGINE_METHOD(ResetToDefault))

 private:
  KickHandler* Handler() const;
  void KnockPlayer(engine::GameObject& bike);
};
