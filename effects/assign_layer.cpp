/*
 * Applies the layer field at Start, so later edits to the field alone change nothing.
 */
#include "effects/assign_layer.h"

#include "platform/engine/game_object.h"

void AssignLayer::Start() { gameObject().SetLayer(layer); }
