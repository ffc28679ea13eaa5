#pragma once
// Move-to, rotate-to and scale-to tweens, driven by an argument table:
//
//   Tween::MoveTo(obj, TweenArgs::Hash("y", 15.0f, "time", 0.5f, "easetype", "linear"));
//
// Keys (any letter case): "x", "y", "z" targets (an axis not given keeps its value at the
// start); "time" seconds (1); "speed" units (degrees) per second, wins over "time"; "delay"
// seconds (0); "islocal" (false: world; scale is always local); "easetype" linear,
// easeOutBack, easeOutElastic, easeOutExpo (the default); "looptype" none, loop, pingPong;
// "oncomplete" a method name, sent to "oncompletetarget" (the tweened object by default).
//
// Tweens run in scaled time and stand still while their object is inactive or paused. The
// start value is read when the delay is over; a tween that starts replaces the running tween
// of the same kind on its object. Loops send oncomplete at the end of every leg.
#include "platform/engine/game_object.h"
#include "platform/tween/tween_args.h"

namespace engine {

// Front door to the current engine's TweenSystem.
class Tween {
 public:
  // Moves the position (units; world unless "islocal"). The tween lives until it ends, is
  // replaced or stopped, or the object is destroyed.
  static void MoveTo(GameObject& object, const TweenArgs& args);
  // Turns the Euler angles (degrees, per axis as plain numbers: 1080 is three turns). Lives as MoveTo.
  static void RotateTo(GameObject& object, const TweenArgs& args);
  // Scales the local scale (factors). Lives as MoveTo.
  static void ScaleTo(GameObject& object, const TweenArgs& args);
  // The object's tweens held now stand still until Resume; tweens started later run.
  static void Pause(GameObject& object);
  // Lets the object's paused tweens run on from where they stood.
  static void Resume(GameObject& object);
  // Drops every tween of object at once, without completion messages.
  static void Stop(GameObject& object);
  // Tweens of object held now: running, delayed or paused.
  static int Count(const GameObject& object);
};

}  // namespace engine
