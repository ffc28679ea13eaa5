#pragma once
// Tags its object when it starts.
#include <string>

#include "platform/engine/component.h"

class AssignTag : public engine::Behaviour {
 public:
  std::string tag;  // set by the scene

  // Sets this object's tag to `tag`.
  void Start() override;
};
