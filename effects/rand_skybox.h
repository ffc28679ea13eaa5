#pragma once
// Picks one of five skies at random when the scene starts; two of them are rainy.
#include <array>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

// A sky as the renderer draws it: a gradient from the horizon up, and clouds (see RenderSettings).
struct SkyMaterial {
  engine::Color top;
  engine::Color horizon;
  float cloudCover = 0;
  engine::Color cloudColor = engine::Color::white();
};

class RandSkybox : public engine::Behaviour {
 public:
  int r = 0;                                // the sky chosen, 0 to 4
  std::array<SkyMaterial, 5> skyBoxes{};    // set by the scene
  engine::Ref<engine::GameObject> rain;     // the rain effect, shown with skies 1 and 3

  // Draws r, gives the scene's render settings (added to this object when the scene has none)
  // sky r, and activates rain for skies 1 and 3; otherwise rain stays as the scene left it.
  void Start() override;
};
