#pragma once
// The scenery along a track, by environment: rocks of several shapes, cacti, dead trees and dunes
// in the desert; pines of several sizes, snow-capped rocks, banks and drifts in the snow; brick
// blocks, towers, street lamps and trees in the city, placed by a fixed hash. All of one track's
// props are one mesh (one sub-mesh per kind of prop, listed in `kinds`), standing on the flat
// ground beside the road and never on another stretch of it.
#include <functional>
#include <memory>
#include <vector>

#include "core/enviornments.h"
#include "platform/engine/math.h"
#include "platform/render/scene/mesh.h"
#include "scenes/tracks/track_catalog.h"

namespace scenes {

enum class PropKind { Rock, Cactus, PineNeedles, Trunk, SnowBank, Building, Roof, LampPost, LampHead, Dune, Tower, Leaves };

// One shared shape where a prop stands, merged into sub-mesh `sub` of the props' mesh, tinted.
// uvTile > 0 projects its uvs, one repeat every uvTile metres (mesh_kit::Append).
struct PlacedShape {
  std::shared_ptr<const engine::Mesh> shape;
  engine::Matrix4x4 pose;
  int sub = 0;
  engine::Color tint;
  float uvTile = 0;
};

struct PropSet {
  // World metres; sub-mesh i holds kinds[i]. Deferred: the placed shapes merged at its first read.
  std::shared_ptr<const engine::Mesh> mesh;
  std::vector<PropKind> kinds;
  std::shared_ptr<const std::vector<PlacedShape>> placed;  // in the order they are merged
};

// The props of a layout's group track dressed for an environment. Built on first use and shared
// by every scene after (never changed); lives until the program ends. Throws std::out_of_range
// for a value outside the enumerations.
const PropSet& PropsFor(tracks::Layout layout, tracks::Group group, Enviornments environment);
// Calls corners(a, b, c) with the world corners of every triangle of props.mesh, shape by shape,
// without making the mesh.
void ForEachTriangle(const PropSet& props, const std::function<void(engine::Vector3, engine::Vector3, engine::Vector3)>& corners);

}  // namespace scenes
