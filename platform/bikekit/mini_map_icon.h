#pragma once
// A mini-map icon's holder: marks the flat shape the map camera draws for its object. While
// visible is false the shape is not drawn (its object's MeshRenderer is switched off); setting it
// true again brings the shape back.
#include "platform/engine/component.h"

namespace engine {

class MiniMapIcon final : public Behaviour {
 public:
  bool visible = true;

  void Start() override;
  void LateUpdate() override;

 private:
  bool shown_ = true;  // what the renderer was last told
};

}  // namespace engine
