#pragma once
// Placed in every race scene on the player's rider: puts the outfit chosen in the garage
// (GameSettings::bikerDress) on the rider's body and helmet materials, once, when it starts.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/texture2d.h"

class ChangeBikerDress : public engine::Behaviour {
 public:
  // --- set by the scene ---
  std::vector<std::shared_ptr<const engine::Texture2D>> allDress;   // body texture of each outfit
  std::vector<std::shared_ptr<const engine::Texture2D>> allHelmet;  // helmet texture of each outfit
  std::shared_ptr<engine::Material> bike;    // the rider's body
  std::shared_ptr<engine::Material> helmet;  // the rider's helmet
  std::int32_t testDress = 0;                // held for the scene

  // An outfit without a texture here leaves that material as it is.
  void Start() override;
};
