#pragma once
// Every environment of the game, one row each: the start layout its races use and its race
// scene per mode. A new environment is a new enumeration value and row here; the scene content
// that dresses it (look, relief, props) switches over the enumeration, so the compiler lists
// every place that must learn it.
#include <array>

#include "core/enviornments.h"
#include "core/race_modes.h"
#include "core/scene_names.h"
#include "race/start_layouts.h"

namespace race {

struct EnvironmentRow {
  Enviornments environment;
  Layout layout;
  const char* normalScene;  // its race scene of each mode
  const char* rageScene;
};

// In enumeration order: row n holds the environment of value n.
inline constexpr auto kEnvironments = std::to_array<EnvironmentRow>({
    {Enviornments::Desert, Layout::D, scene_names::kNormalDesert, scene_names::kRageDesert},
    {Enviornments::Snow, Layout::S, scene_names::kNormalSnow, scene_names::kRageSnow},
    {Enviornments::City, Layout::S, scene_names::kNormalCity, scene_names::kRageCity},
});

constexpr bool InEnumerationOrder() {
  for (std::size_t i = 0; i < kEnvironments.size(); ++i) {
    if (static_cast<std::size_t>(kEnvironments[i].environment) != i) return false;
  }
  return true;
}
static_assert(InEnumerationOrder(), "row n of kEnvironments must hold the environment of value n");

// The row of environment; null for a value outside the enumeration.
constexpr const EnvironmentRow* EnvironmentFor(Enviornments environment) {
  const auto value = static_cast<std::size_t>(environment);
  return value < kEnvironments.size() ? &kEnvironments[value] : nullptr;
}

// The start layout of environment; layout D for a value outside the enumeration, as a scene
// may hold one.
constexpr Layout LayoutFor(Enviornments environment) {
  const EnvironmentRow* row = EnvironmentFor(environment);
  return row ? row->layout : Layout::D;
}

// The race scene of a mode in environment; null for a mode or environment outside its enumeration.
constexpr const char* RaceSceneFor(RaceModes mode, Enviornments environment) {
  const EnvironmentRow* row = EnvironmentFor(environment);
  if (!row) return nullptr;
  switch (mode) {
    case RaceModes::Normal: return row->normalScene;
    case RaceModes::Rage: return row->rageScene;
  }
  return nullptr;
}

}  // namespace race
