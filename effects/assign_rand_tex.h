#pragma once
// Gives a shared material one of five textures at random when it starts.
#include <array>
#include <memory>

#include "platform/engine/component.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/texture2d.h"

class AssignRandTex : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Material> mat;                 // set by the scene
  std::array<std::shared_ptr<const engine::Texture2D>, 5> tex;  // set by the scene
  int r = 0;                                             // the texture chosen, 0 to 4

  // Draws r and makes tex[r] the main texture of mat (every renderer sharing it shows it).
  void Start() override;
};
