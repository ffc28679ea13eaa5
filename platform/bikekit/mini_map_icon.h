#pragma once
// A mini-map icon's holder: marks the flat shape the map camera draws for its object.
#include "platform/engine/component.h"

namespace engine {

class MiniMapIcon final : public Behaviour {
 public:
  bool visible = true;
};

}  // namespace engine
