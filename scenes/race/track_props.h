#pragma once
// The scenery along a track, by environment: rocks and cacti in the desert, pines and snow banks
// in the snow, buildings and street lamps in the city. All of one track's props are one mesh
// (one sub-mesh per kind of prop, listed in `kinds`), standing on the flat ground beside the road
// and never on another stretch of it.
#include <memory>
#include <vector>

#include "core/enviornments.h"
#include "platform/render/scene/mesh.h"
#include "scenes/tracks/track_catalog.h"

namespace scenes {

enum class PropKind { Rock, Cactus, PineNeedles, Trunk, SnowBank, Building, Roof, LampPost, LampHead };

struct PropSet {
  std::shared_ptr<const engine::Mesh> mesh;  // world metres; sub-mesh i holds kinds[i]
  std::vector<PropKind> kinds;
};

// The props of a layout's group track dressed for an environment. Built on first use and shared
// by every scene after (never changed); lives until the program ends. Throws std::out_of_range
// for a value outside the enumerations.
const PropSet& PropsFor(tracks::Layout layout, tracks::Group group, Enviornments environment);

}  // namespace scenes
