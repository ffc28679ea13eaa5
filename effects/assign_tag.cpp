/*
 * Copies the tag field to its object at Start.
 */
#include "effects/assign_tag.h"

#include "platform/engine/game_object.h"

void AssignTag::Start() { gameObject().SetTag(tag); }
