#pragma once
// The race's moving dressing, added to a built race scene. Along each track (under its child
// "Dressing", shown with the track): police cars "PoliceCar" in the city (a PoliceLight over the
// children "RedLight" and "BlueLight", a SirenPlay over its own source and the child "Siren2"),
// start signals "SignalLight" (LightOnOff) beside the grid, burning drums or camp fires whose
// "Fire" flares on and off (FireOnOff), and laser posts whose "Laser" beam stretches over the road
// (LaserMove). Over the finish gate "FinishPoint": two banners swaying opposite ways (FinishMove). Each
// start camera under "StartCam" becomes three takes "Take0".."Take2" of its shot, one shown at
// random (RandomCams). The sky "Sky" draws one of five skies (RandSkybox), two of them with the
// rain (snow in the snow) "Rain" falling in front of the follow camera. The rings of the ring
// level spin (RingMove). Nothing here is solid: the riders ride through or past it all.
#include "race/play.h"
#include "scenes/race/race_look.h"
#include "scenes/tracks/track_catalog.h"

namespace scenes {

// All of the above for a race whose fields (tracks, riders, follow camera, finish gates, level
// objects) are set, in the scene being built, whose tracks are layout's. The objects live until
// the scene unloads. A second call in the same scene does nothing.
void AddRaceProps(play& race, const RaceLook& look, tracks::Layout layout);

}  // namespace scenes
