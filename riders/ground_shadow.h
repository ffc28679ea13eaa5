#pragma once
// Lays the BlobShadow on its object on the ground below, wherever the object is thrown: on the
// first solid collider under it that has no body (bikes and limbs are passed through), fading
// as the object rises and gone once it is out of reach. Only while the blob is drawn: a seated
// rider shares his bike's, and his own keeps the drop and opacity it was given.
#include "platform/engine/component.h"

class GroundShadow : public engine::Behaviour {
 public:
  float reach = 5;  // metres above the ground at which the shadow has faded out

  void Start() override;
  void LateUpdate() override;

 private:
  bool Seated() const;

  float opacity_ = 0, drop_ = 0;  // as the blob was given
};
