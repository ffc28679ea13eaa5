/*
 * Steps sideways by frame time, then re-aims, which bends the path round the target.
 */
#include "effects/look_at.h"

#include "effects/prop_support.h"
#include "platform/engine/time.h"

using namespace engine;

void Look_At::Update() { props::MoveAndFace(transform(), {speed * Time::deltaTime(), 0, 0}, mainTarget); }
