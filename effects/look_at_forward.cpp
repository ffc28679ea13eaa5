/*
 * Steps along its facing by frame time, then re-aims for the next step.
 */
#include "effects/look_at_forward.h"

#include "effects/prop_support.h"
#include "platform/engine/time.h"

using namespace engine;

void Look_AtForward::Update() { props::MoveAndFace(transform(), {0, 0, speed * Time::deltaTime()}, mainTarget); }
