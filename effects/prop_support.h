#pragma once
// What the race-scene props share: whether the race is under way, showing one of two children,
// and the look-at movers' step.
#include <string_view>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace props {

// True while the race controller exists with its riders released and the race is not paused,
// lost or won.
bool RaceRuns();

// Activates child `shown` and deactivates child `hidden` of parent. A child the scene left
// out is skipped (quietly: the loops that call this run twice a second for the whole race).
void ShowChild(engine::Transform& parent, int shown, int hidden);
// The same with children found by name (inactive ones included).
void ShowChild(engine::Transform& parent, std::string_view shown, std::string_view hidden);

// Moves mover by step (world units along its own axes), then turns it to face target. Without
// a target it only moves.
void MoveAndFace(engine::Transform& mover, engine::Vector3 step, const engine::Ref<engine::Transform>& target);

}  // namespace props
