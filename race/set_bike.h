#pragma once
// Dresses the race bike in the textures of the bike chosen in the garage (BikeSelected), once,
// when it starts.
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/texture2d.h"

class SetBike : public engine::Behaviour {
 public:
  // --- set by the scene ---
  std::vector<std::shared_ptr<engine::Material>> bodyMaterial;  // every material of the bike's body
  std::vector<std::shared_ptr<engine::Material>> tyreMaterial;  // entry 0 is the tyres
  std::vector<std::shared_ptr<const engine::Texture2D>> bodyMaterials;  // one per garage bike
  std::vector<std::shared_ptr<const engine::Texture2D>> tyreMaterials;  // one per garage bike

  // A garage bike without textures here (or none at all) leaves the materials as they are, with one log line.
  void Start() override;
};
