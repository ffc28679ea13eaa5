#include "scenes/race/race_riders.h"

#include <array>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "platform/bikekit/bike_physics.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/scene/blob_shadow.h"
#include "platform/render/scene/particle_system.h"
#include "platform/render/scene/wheel_spray.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/vehicle_ai.h"
#include "riders/ground_shadow.h"
#include "scenes/menus/garage_look.h"
#include "scenes/race/bike_models.h"
#include "scenes/race/map_icon.h"
#include "scenes/race/race_layers.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr int kGarageBikes = garage_look::kItems;
constexpr float kRiderIconSize = 90;  // metres: a few pixels on the map of a whole track

// Each rider's paint and suit, so that the pack can be told apart.
constexpr std::array<Color, 9> kRiderPaint = {{{0.85f, 0.10f, 0.10f}, {0.10f, 0.35f, 0.85f}, {0.95f, 0.75f, 0.05f},
                                               {0.10f, 0.65f, 0.25f}, {0.55f, 0.15f, 0.70f}, {0.95f, 0.45f, 0.05f},
                                               {0.05f, 0.70f, 0.75f}, {0.90f, 0.90f, 0.92f}, {0.20f, 0.20f, 0.22f}}};

// Only yaw is applied, so a bike starts upright whatever the slope of the road under its grid
// pose.
void Place(GameObject& bike, const race::Pose& pose) {
  bike.transform().SetPositionAndRotation(pose.position, engine::Quaternion::Euler(0, pose.yaw, 0));
}

// The frame's solid box: high enough that only the wheels touch the road.
void Frame(GameObject& bike, const char* tag) {
  bike.SetTag(tag);
  auto& frame = bike.AddComponent<engine::BoxCollider>();
  frame.SetCenter({0, 0.78f, 0});
  frame.SetSize({0.45f, 0.55f, 1.7f});
}

// A soft shadow under the bike and its seated rider, and one under the rider alone for when it
// lies beside the bike (a seated rider's is hidden inside the bike's).
void Shadows(GameObject& bike, GameObject& pelvis) {
  auto& under = bike.AddComponent<engine::BlobShadow>();
  under.size = {1.1f, 2.5f};
  under.opacity = 0.55f;
  under.height = 0.6f;
  under.drop = 0.1f;  // the suspension holds the origin this far over the road
  auto& body = pelvis.AddComponent<engine::BlobShadow>();
  body.size = {0.9f, 1.1f};
  body.opacity = 0.4f;
  body.drop = 0.12f;
  body.height = 0.15f;
  pelvis.AddComponent<GroundShadow>();  // on the ground below a thrown rider
}

// What the rear wheel throws up at speed, from where it meets the road.
void Spray(GameObject& bike, const RaceLook& look) {
  auto& spray = bike.AddComponent<engine::WheelSpray>();
  spray.offset = {0, -0.05f, -0.78f};
  spray.color = look.spray;
  spray.rate = look.sprayRate;
}

void KickMarker(GameObject& bike) {
  GameObject& marker = GameObject::Create("KickReciever", &bike.transform());
  marker.SetTag("KickReciever");
  marker.transform().SetLocalPosition({0, 1.1f, 0});
}

Color Mix(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1}; }

// The camera that circles the bike once the player has finished.
void RotateCam(GameObject& bike) {
  GameObject& cam = GameObject::Create("RotateCam", &bike.transform());
  cam.transform().SetLocalPosition({3.5f, 1.8f, 4.5f});
  // From 1.8 m up, dropping 0.9 m over the way in, the view crosses the bike's middle at 0.9 m.
  cam.transform().SetLocalRotation(engine::Quaternion::LookRotation(Vector3{-3.5f, -0.9f, -4.5f}));
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.depth = 4;
  camera.farClipPlane = 2500;
  camera.cullingMask = race_layers::kWorldMask;
  cam.SetActive(false);
}

// Confetti over the bike when it has placed.
void Particles(GameObject& bike) {
  GameObject& burst = GameObject::Create("Particles", &bike.transform());
  burst.transform().SetLocalPosition({0, 2.2f, 0});
  // Pitched by -90 degrees so that the particles shoot upwards; gravity then pulls them back.
  burst.transform().SetLocalRotation(engine::Quaternion::Euler(-90, 0, 0));
  auto& particles = burst.AddComponent<engine::ParticleSystem>();
  particles.emissionRate = 60;
  particles.startSpeed = 6;
  particles.spreadAngle = 40;
  particles.startLifetime = 1.6f;
  particles.startSize = 0.18f;
  particles.gravityModifier = 0.5f;
  particles.startColor = Color(1.0f, 0.85f, 0.2f);
  particles.blend = engine::ParticleBlend::Alpha;
  burst.SetActive(false);
}

void EngineSound(GameObject& bike) {
  GameObject& sounds = GameObject::Create("All Audio Sources", &bike.transform());
  auto& engineSound = sounds.AddComponent<engine::AudioSource>();
  // Synthesized on the first call only; the bikes share the one clip.
  static const std::shared_ptr<const engine::AudioClip> hum = engine::Synthesize(engine::SynthSound::Engine);
  engineSound.SetClip(hum);
  engineSound.SetLoop(true);
  engineSound.SetVolume(0.4f);
}

// The lane rider i keeps: its place across the grid, with the second row moved half a column
// towards the middle, so that no two riders share a line and the fast ones behind can pass.
float LaneOf(const race::StartGrid& grid, int i) {
  const race::Pose& first = grid.riders[0];
  const engine::Vector3 right = engine::Quaternion::Euler(0, first.yaw, 0) * engine::Vector3::right();
  // The dot product keeps just the sideways part, in metres from rider 0, so how far back a rider
  // stands does not matter.
  float lane = engine::Vector3::Dot(grid.riders[static_cast<std::size_t>(i)].position - first.position, right);
  const bool secondRow = i % 2 == 0 && i > 0;
  // An even rider 2.6 m to the right moves to 1.3 and ends at 0.85 * 1.3 = 1.105; one at exactly 0
  // moves right.
  if (secondRow) lane += lane > 0 ? -1.3f : 1.3f;
  return 0.85f * lane;
}

}  // namespace

std::vector<engine::Ref<GameObject>> BuildComputerRiders(const RiderOptions& options, const RaceLook& look) {
  std::vector<engine::Ref<GameObject>> riders;
  for (int i = 0; i < 9; ++i) {
    GameObject& bike = GameObject::Create("AIBike" + std::to_string(i));
    Place(bike, options.grid.riders[static_cast<std::size_t>(i)]);
    bike.AddComponent<engine::Rigidbody>();
    Frame(bike, "enemy");
    bike.AddComponent<engine::CarController>();
    bike.AddComponent<engine::VehicleAI>().laneOffset = LaneOf(options.grid, i);
    const Color paint = kRiderPaint[static_cast<std::size_t>(i)];
    GameObject& seat = BuildBikeBody(bike, i, paint, look);
    // Leathers in the rider's own colour, under a lighter helmet.
    Shadows(bike, BuildRiderFigure(seat, paint, Mix(paint, Color::white(), 0.3f), look));
    Spray(bike, look);
    if (options.kicks) KickMarker(bike);
    MapIcon(bike.transform(), kRiderIconColor, kRiderIconSize);
    riders.emplace_back(bike);
  }
  return riders;
}

PlayerBikes BuildPlayerBikes(const RiderOptions& options, const RaceLook& look) {
  PlayerBikes out;
  for (int k = 0; k < kGarageBikes; ++k) {
    GameObject& bike = GameObject::Create("PlayerBike" + std::to_string(k + 1));
    Place(bike, options.grid.player);
    bike.AddComponent<engine::Rigidbody>();
    Frame(bike, "Player");
    auto& physics = bike.AddComponent<engine::BikePhysics>();
    const Color paint = garage_look::BikePaint(k);
    GameObject& seat = BuildBikeBody(bike, k, paint, look);
    physics.settings.seat = seat.transform();
    GameObject& pelvis = BuildRiderFigure(seat, Color(0.12f, 0.14f, 0.2f), Mix(paint, Color::white(), 0.2f), look);
    Shadows(bike, pelvis);
    Spray(bike, look);
    out.pelvises.emplace_back(pelvis);
    RotateCam(bike);
    Particles(bike);
    EngineSound(bike);
    if (options.kicks) KickMarker(bike);
    // Larger, and over the pack's icons where they meet.
    MapIcon(bike.transform(), kPlayerIconColor, kRiderIconSize * 1.2f).transform().SetLocalPosition({0, 50, 0});
    bike.SetActive(false);
    out.bikes.emplace_back(bike);
  }
  return out;
}

}  // namespace scenes
