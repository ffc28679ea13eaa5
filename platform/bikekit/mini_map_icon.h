#pragma once
// A mini-map icon's holder: the map draws the icons whose flag is set (no map renderer yet).
#include "platform/engine/component.h"

namespace engine {

class MiniMapIcon final : public Behaviour {
 public:
  bool visible = true;
};

}  // namespace engine
