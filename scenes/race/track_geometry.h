#pragma once
// The ground a race rides on, built from a track's centreline: the road (a ribbon 14 m wide,
// sampled every 3 m, following the centreline's heights), low walls along both edges, and the
// terrain around it, which lies just under the road near it and rises into the environment's
// dunes, mountains or flat lots further out. Each comes with its collision copy.
#include <memory>

#include "core/enviornments.h"
#include "platform/engine/math.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/scene/mesh.h"
#include "scenes/race/road_index.h"
#include "scenes/tracks/track_catalog.h"

namespace scenes {

struct TrackGeometry {
  std::shared_ptr<const engine::Mesh> road, walls, terrain;  // world metres (terrain: around terrainCenter)
  std::shared_ptr<const engine::TriangleMesh> roadCollider, wallsCollider, terrainCollider;
  engine::Vector3 terrainCenter;  // where the terrain object stands
  engine::Vector2 extent;         // metres the terrain covers, x by z
  std::shared_ptr<const RoadIndex> index;  // the centreline, for placing things near the road
};

// Metres from the centreline to the inner face of the walls.
inline constexpr float kWallOffset = 7.2f;

// The geometry of a layout's group track dressed for an environment. Built on first use and
// shared by every scene after (the meshes are never changed); lives until the program ends.
// Throws std::out_of_range for a value outside the enumerations.
const TrackGeometry& GeometryFor(tracks::Layout layout, tracks::Group group, Enviornments environment);

}  // namespace scenes
