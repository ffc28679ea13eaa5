#pragma once
// The look of a scene's world: sky, ambient light and fog. A scene adds one to any object; the
// renderer uses the first one enabled on an active object, or these defaults when there is none.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings final : public Behaviour {
 public:
  // Sky gradient behind perspective cameras that clear to the sky: horizon colour at and below
  // the horizon, blending to skyTop straight up.
  Color skyTop{0.22f, 0.42f, 0.78f};
  Color skyHorizon{0.7f, 0.8f, 0.92f};
  // Clouds over that sky, lit by the first light (which also draws the sun's disc there).
  float cloudCover = 0;  // share of the sky under cloud, 0 (clear) to 1 (overcast)
  Color cloudColor = Color::white();
  Color ambientLight{0.35f, 0.37f, 0.42f};  // added to every lit surface

  // Fog of perspective cameras, by distance from the camera (world units).
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.7f, 0.8f, 0.92f};
  float fogDensity = 0.01f;    // exponential modes
  float fogStartDistance = 50;  // linear mode
  float fogEndDistance = 300;
};

}  // namespace engine
