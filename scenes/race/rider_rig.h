#pragma once
// The riders' bodies as the pose and kick components need them, on the figures and bikes that
// race_riders.h builds: every body part a rigid body with a collider and a joint (kinematic
// while seated), an animator with "speed", "right", "grounded" and "Win", the pose component
// with its grip and peg targets, and in Rage the kick clips, kicking legs, side detectors and
// kick receiver volumes; the six kick buttons; the pedestrians and props along a track. Every
// object made lives until its scene unloads.
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "race/play.h"
#include "riders/assign_ik.h"
#include "riders/bike_animation.h"
#include "riders/kick_handler.h"
#include "scenes/tracks/track.h"

namespace scenes {

// What RigRider made; all null when the bike carries no rider figure.
struct RiderRig {
  engine::Ref<engine::GameObject> rider;  // "Seat/Main/Player": the animator and the pose component
  engine::Ref<BikeAnimation> pose;        // the player's
  engine::Ref<AssignIk> computerPose;     // a computer rider's
  engine::Ref<KickHandler> kickHandler;   // Rage only: on the bike's child "Kick"
};

// Kick clips, seconds: the end events fire at the last frame.
inline constexpr float kKickClipLength = 0.6f;

// Rigs the rider figure on bike (BuildRiderFigure's "Seat/Main/Player"). The player's bike
// (isPlayer) gets BikeAnimation with the crash probe "eventPoint" at its front, a crash sound and
// ChangeDrag, and its BikePhysics seat becomes "Main" so that a re-seat keeps "Main/Player"; a
// computer rider gets AssignIk re-seating under "Main". With rage: the rider's KickHandler, a
// Kicker on each shin, the trigger volume of the bike's "KickReciever" marker (made when
// missing) and, on a computer bike, the side detectors (PlayerDetector, collide 1 left, 2 right).
// Call inside the scene build, after the bike's own components. Logs and returns an empty rig
// when the figure is missing.
RiderRig RigRider(engine::GameObject& bike, bool isPlayer, bool rage);

// The kick buttons under bikeUI: "KickControls" (KickController) holding six SpriteButtons,
// "LeftKick" and "RightKick" for bikes 1, 2 and 3 in turn; pair k is bound to handlers[k] (the
// last one given when there are fewer). They start inactive, but for a player who never chose
// a bike in the bike shop ("currentBike" not 1 to 3) the first pair starts on: the controller
// only switches the chosen pair on, and the garage's riders would have no kicks at all. Call
// inside the scene build, before hud::MoveToHudLayer. No handler: nothing is made.
void BuildKickButtons(engine::Transform& bikeUI, const std::vector<engine::Ref<KickHandler>>& handlers);

// Everything above for a race scene, once its builder has set up race (play): every computer
// bike and every player bike rigged, in Rage the kick buttons under race.bikeUI bound to the
// bike the race will ride, and the trackside of track1, track2 and track3.
void RigRace(play& race, bool rage);

// People and loose objects beside the track under trackRoot (so they live and show with it):
// spectators that cheer (RandomAIAnim), walkers on stretches heading +z (Runner), people that
// shuffle away from the road (InjuredMove, InjuredMove2) and crates launched as the track shows
// (AddingForce). Spots are beyond the walls and clear of every other stretch of road.
void BuildTrackside(engine::GameObject& trackRoot, const tracks::Track& track);

}  // namespace scenes
