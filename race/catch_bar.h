#pragma once
// What the two catch goals share: the on-screen bar that fills while a target is within reach,
// the judgement after a catch, and the way back to the race or on to the level's completion.
// ChaseCar and checkDistance differ only in what keeps the bar filling and in their goals.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class CatchBar : public engine::Behaviour {
 public:
  float speed = 0.7f;                       // fill per second of scaled time
  engine::Ref<engine::GameObject> bar;      // the catch bar
  engine::Ref<engine::GameObject> filling;  // its fill: a clipped sprite clipped to the fill's width
  float increse = 0;                        // fill, 0 to 1
  bool once = false;                        // the current catch has been taken

  // Catches that complete level (the value of "levelConditions"); 0 for a level without a goal.
  virtual int CatchesNeeded(int level) const = 0;

  // Hides the bar and the race's view, then after 4 s goes back to the race or completes the level.
  void CheckForAnimation();
  // After a catch that is not the last: the controls and the camera return and the count goes up.
  void BackToControlles();
  void CallLevelComplete();

  ENGINE_METHODS(CatchBar, engine::Behaviour, ENGINE_METHOD(CheckForAnimation), ENGINE_METHOD(BackToControlles),
                 ENGINE_METHOD(CallLevelComplete))

 protected:
  // One step of filling (dt scaled seconds). True when this step completes a catch: once is then
  // set, the fade has started and the judgement is due in 1.1 s.
  bool Fill(float dt);
  // The bar is put away: empty, hidden, the pause button back.
  void Abandon();

 private:
  void SetClipWidth(float width);
  float ClipWidth() const;
};
