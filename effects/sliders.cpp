/*
 * Looks the camera effect up once at the start and writes to it each time Focus is called.
 */
#include "effects/sliders.h"

#include "platform/ui/slider.h"

using namespace engine;

void Sliders::Start() {
  GameObject* camera = GameObject::FindWithTag("MainCamera");
  fmDof = camera ? camera->GetComponent<DepthOfField>() : nullptr;
}

void Sliders::Focus(GameObject* slider) {
  DepthOfField* effect = fmDof.get();
  const Slider* source = slider ? slider->GetComponent<Slider>() : nullptr;
  // Copied unscaled, so the slider's own range is the range of focus it can set.
  if (effect && source) effect->focus = source->value();
}
