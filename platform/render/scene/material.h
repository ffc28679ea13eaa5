#pragma once
// How a surface looks: shared by any number of renderers (hold it in a std::shared_ptr). The
// renderer reads every field each frame, so a change (a fade of the colour's alpha) shows at once.
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/render/scene/texture2d.h"

namespace engine {

class Material {
 public:
  std::string name;
  Color color = Color::white();              // multiplies the texture and the vertex colours
  std::shared_ptr<const Texture2D> mainTexture;  // null: plain colour; shared ones are const
  Vector2 mainTextureScale{1, 1};            // uv tiling
  Vector2 mainTextureOffset{0, 0};
  bool unlit = false;                        // ignores lights (colour x texture as it is)
  Color emission = Color::black();           // added after lighting; black for none
  bool transparent = false;                  // blended and drawn after opaque surfaces; also when color.a < 1
  bool doubleSided = false;                  // back faces drawn too
  // Opaque surfaces draw by rising order, the nearest first within one. What others stand on
  // (the road, the ground) draws after them, so that its hidden part is never shaded.
  int drawOrder = 0;

  bool blended() const { return transparent || color.a < 1.0f; }
};

}  // namespace engine
