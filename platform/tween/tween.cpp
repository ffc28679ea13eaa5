/*
 * Forwards every call to the TweenSystem service of the current engine and keeps no state here;
 * the engine is looked up afresh on each call, so a tween can be paused, stopped or counted only
 * while the engine that holds it is current.
 */
#include "platform/tween/tween.h"

#include "platform/engine/engine.h"
#include "platform/tween/tween_system.h"

namespace engine {
namespace {
TweenSystem& System() { return Engine::Current().Service<TweenSystem>(); }
}  // namespace

void Tween::MoveTo(GameObject& object, const TweenArgs& args) { System().Add(object, TweenKind::Move, args); }

void Tween::RotateTo(GameObject& object, const TweenArgs& args) { System().Add(object, TweenKind::Rotate, args); }

void Tween::ScaleTo(GameObject& object, const TweenArgs& args) { System().Add(object, TweenKind::Scale, args); }

void Tween::Pause(GameObject& object) { System().Pause(object); }

void Tween::Resume(GameObject& object) { System().Resume(object); }

void Tween::Stop(GameObject& object) { System().Stop(object); }

int Tween::Count(const GameObject& object) { return System().Count(object); }

}  // namespace engine
