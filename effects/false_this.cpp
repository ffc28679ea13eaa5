/*
 * Hides its object through a delayed call made by name, so the string must match the registered
 * method.
 */
#include "effects/false_this.h"

#include "platform/engine/game_object.h"

void FalseThis::Start() { Invoke("False", 8.0f); }

void FalseThis::False() { gameObject().SetActive(false); }
