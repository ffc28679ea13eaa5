#pragma once
// The camera's depth-of-field effect holder: a post-process would read the focus (no renderer yet).
#include "platform/engine/component.h"

namespace engine {

class DepthOfField final : public Behaviour {
 public:
  float focus = 10.0f;  // the focus value a menu slider sets
};

}  // namespace engine
