#pragma once
// The vehicle package's global settings, one set per engine (a fresh engine starts from the defaults).
#include "platform/engine/engine.h"

namespace engine {

class VehicleSettings final : public EngineService {
 public:
  explicit VehicleSettings(Engine&) {}
  // The current engine's settings; throws std::logic_error without an engine.
  static VehicleSettings& Get() { return Engine::Current().Service<VehicleSettings>(); }

  // Holding the brake at a standstill backs the vehicle up (else the brake only holds it).
  bool autoReverse = true;
};

}  // namespace engine
