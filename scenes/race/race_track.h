#pragma once
// One race track as scene objects: "trackN" (inactive; the race activates the level's) holding
// the road (tagged "roads"), the walls, the terrain and the props, each drawn and solid; the
// computer riders' route "Waypoints" (inactive, a WaypointContainer whose children are the route
// points, each tagged "AIPoint" with a trigger volume across the road); and "MapCam", a camera
// looking down on the whole track into the mini-map's box, with the road's outline "MapRoad".
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/vehicles/waypoint_container.h"
#include "scenes/race/race_look.h"
#include "scenes/tracks/track_catalog.h"

namespace scenes {

struct BuiltTrack {
  engine::Ref<engine::GameObject> track;
  engine::Ref<engine::WaypointContainer> route;
};

// Builds the track of a layout's group as the root object `name`. The objects live until the
// scene unloads.
BuiltTrack BuildTrack(const std::string& name, tracks::Layout layout, tracks::Group group, const RaceLook& look);
// Has the track's "MapCam" draw into box, a HUD object size across (engine::ViewportOnHud).
void ShowMapIn(const BuiltTrack& track, engine::GameObject& box, engine::Vector2 size);

}  // namespace scenes
