/*
 * Scales the sideways step by frame time; re-aiming after it curves the path.
 */
#include "effects/look_at_effect.h"

#include "effects/prop_support.h"
#include "platform/engine/time.h"

using namespace engine;

void Look_AtEffect::Update() { props::MoveAndFace(transform(), {rightSpeed * Time::deltaTime(), 0, 0}, mainTarget); }
