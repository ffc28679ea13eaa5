#pragma once
// What a bike and its rider look like, in primitive shapes. A bike's origin is on the ground
// between its wheels, +z forward; its body is one mesh in three sub-meshes (paint, dark pieces,
// metal). The rider is a hierarchy of limbs, so that poses can move them.
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/mesh.h"
#include "scenes/race/race_look.h"

namespace scenes {

// Sub-meshes of a bike body.
inline constexpr int kBikePaint = 0, kBikeDark = 1, kBikeMetal = 2;

// The garage's bike shapes: 0 sport (full fairing), 1 naked street bike, 2 dirt bike, 3 tourer,
// 4 racer; other values wrap. Built once, shared (never changed); lives until the program ends.
std::shared_ptr<const engine::Mesh> BikeBodyMesh(int style);

// A person on foot from the rider's body parts, about the middle of the body (its feet 0.65 m
// below, the shoulders 0.45 m above; no head): legs in darker trousers, arms hanging. Built once,
// shared (never changed).
std::shared_ptr<engine::Mesh> PersonBodyMesh();

// Where the rider sits and holds on, in the bike's space (metres).
inline constexpr engine::Vector3 kSeatPosition{0, 0.96f, -0.18f};
inline constexpr engine::Vector3 kGripPosition{0.3f, 1.05f, 0.42f};  // the right grip; the left one mirrors it
inline constexpr engine::Vector3 kPegPosition{0.2f, 0.36f, -0.05f};  // the right peg; the left one mirrors it

// The bike's body "Body" under bike, painted paint, with the look's dark and metal pieces, plus
// the rider's seat "Seat" and the four grip and peg targets ("RightHandTarget", ...). Returns the seat.
engine::GameObject& BuildBikeBody(engine::GameObject& bike, int style, engine::Color paint, const RaceLook& look);

// A rider on the seat: "Main"/"Player" holding the pelvis "Palvis" and from it the torso, the
// helmeted head and the limbs, reaching for the grips and pegs. Returns the pelvis.
engine::GameObject& BuildRiderFigure(engine::GameObject& seat, engine::Color suit, engine::Color helmet,
                                     const RaceLook& look);

}  // namespace scenes
