#pragma once
// On every bike, the player's and each computer rider's: counts laps at the finish gates
// ("Finish" for the player, "Oppo" for the riders), records the finishing order in the race's
// posCounter, decides the player's result by the level's place rule, and loses the race when
// the player's bike hits an object tagged "gameover".
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class play;

class CollisionScript : public engine::Behaviour {
 public:
  bool once = false;   // this bike has finished (stays set)
  int currentLap = 1;  // a computer rider's current lap

  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collision& collision) override;

  // The player's finishing effects: "Particles" on the bike and the place's child of "Positions".
  void OnPosition();
  // A finished rider stands still and upright on the road where it is, keeping its heading.
  void StopAI();
  void CallLevelComplete();
  void CallGameOver();

  ENGINE_METHODS(CollisionScript, engine::Behaviour, ENGINE_METHOD(OnPosition), ENGINE_METHOD(StopAI),
                 ENGINE_METHOD(CallLevelComplete), ENGINE_METHOD(CallGameOver))

 private:
  void PlayerCrossed(play& race);
  void RiderCrossed(play& race);
  void PlayerFinished(play& race);
  // A bike with several colliders meets a gate once per crossing: an entry while another of its
  // colliders was inside the same gate in this or the last physics step is the same crossing.
  bool ContinuesCrossing(const engine::Collider& gate);

  struct GateSeen {
    engine::Handle gate;
    long long step = 0;
  };
  std::vector<GateSeen> gatesSeen_;
  long long step_ = 0;  // physics steps seen by this bike
};
