#pragma once
// A trigger volume on one side of a computer rider's bike: once armed (10 s after it starts),
// the player coming alongside on that side starts the rider's kick towards it.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "riders/kick_handler.h"

class PlayerDetector : public engine::Behaviour {
 public:
  static constexpr float kArmAfter = 10.0f;  // seconds
  static constexpr std::int32_t kLeft = 1;
  static constexpr std::int32_t kRight = 2;

  std::int32_t collide = 0;  // the side watched, set by the scene: kLeft or kRight; others never kick
  engine::Ref<KickHandler> kickHandler;  // this object's or the nearest parent's, found when it starts
  bool onetime = false;      // armed

  // Disarms, finds the handler and arms in kArmAfter seconds.
  void Start() override;
  // The player's collider (tag "Player") entering an armed volume starts a kick to this side,
  // unless that side is already kicking.
  void OnTriggerEnter(engine::Collider& other) override;
  // Arms the detector.
  void SetBool();

  ENGINE_METHODS(PlayerDetector, engine::Behaviour, ENGINE_METHOD(SetBool))
};
