#include "scenes/race/race_props.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "effects/finish_move.h"
#include "effects/fire_on_off.h"
#include "effects/laser_move.h"
#include "effects/light_on_off.h"
#include "effects/police_light.h"
#include "effects/rand_skybox.h"
#include "effects/random_cams.h"
#include "effects/ring_move.h"
#include "effects/siren_play.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "platform/render/camera.h"
#include "platform/render/scene/mesh_builder.h"
#include "platform/render/scene/mesh_filter.h"
#include "platform/render/scene/mesh_renderer.h"
#include "platform/render/scene/particle_system.h"
#include "scenes/race/mesh_kit.h"
#include "scenes/race/race_flow.h"
#include "scenes/race/track_geometry.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Metres from the centreline: the walls' outer face, then the strip beside them that the scenery
// leaves free (city buildings begin past it).
constexpr float kWallOuter = kWallOffset + 0.5f;
constexpr float kKerbside = kWallOuter + 0.9f;
// Half the police car's width: parked on the kerbside, it fits between the walls and the blocks.
constexpr float kPoliceHalfWidth = 0.8f;
// City lamp posts stand at every multiple of this along the road; nothing here goes near one.
constexpr float kLampSpacing = 54.0f;
// The terrain lies this far under the road beside it.
constexpr float kUnderRoad = 0.6f;
// Degrees the laser beams climb from the horizontal.
constexpr float kBeamClimb = 55.0f;

// Shared shapes, made once.
struct Shapes {
  std::shared_ptr<const engine::Mesh> box = engine::MeshBuilder::Box({1, 1, 1});
  std::shared_ptr<const engine::Mesh> drum = engine::MeshBuilder::Cylinder(0.5f, 1, 12);
  std::shared_ptr<const engine::Mesh> lamp = engine::MeshBuilder::Sphere(0.5f, 10, 6);
};
const Shapes& shapes() {
  static const Shapes s;
  return s;
}

Matrix4x4 At(Vector3 position, Vector3 size, Quaternion turn = Quaternion::identity()) {
  return Matrix4x4::TRS(position, turn, size);
}

// A mesh built once by name and shared by every scene after (never changed).
std::shared_ptr<const engine::Mesh> Shared(const std::string& name, const std::function<void(mesh_kit::MeshData&)>& build) {
  static std::map<std::string, std::shared_ptr<const engine::Mesh>> made;
  auto& mesh = made[name];
  if (!mesh) {
    mesh_kit::MeshData data;
    build(data);
    mesh = data.ToMesh(name);
  }
  return mesh;
}

// A police sedan, origin on the ground at its middle, +z forward, in vertex colours; the light
// bar's housing on the roof (its lamps are objects of their own).
std::shared_ptr<const engine::Mesh> PoliceCarMesh() {
  return Shared("PoliceCar", [](mesh_kit::MeshData& data) {
    const Color white{0.93f, 0.93f, 0.95f}, navy{0.06f, 0.10f, 0.30f}, glass{0.12f, 0.15f, 0.2f}, tyre{0.06f, 0.06f, 0.07f};
    const engine::Mesh& box = *shapes().box;
    const float w = 2 * kPoliceHalfWidth;
    mesh_kit::Append(data, box, At({0, 0.58f, 0}, {w - 0.02f, 0.66f, 4.2f}), 0, white);
    mesh_kit::Append(data, box, At({0, 0.62f, 0}, {w, 0.2f, 3.0f}), 0, navy);
    mesh_kit::Append(data, box, At({0, 1.15f, -0.2f}, {w - 0.2f, 0.5f, 2.2f}), 0, glass);
    mesh_kit::Append(data, box, At({0, 1.42f, -0.2f}, {w - 0.18f, 0.06f, 2.0f}), 0, white);
    mesh_kit::Append(data, box, At({0, 1.5f, 0}, {1.1f, 0.1f, 0.32f}), 0, tyre);
    for (float x : {0.1f - kPoliceHalfWidth, kPoliceHalfWidth - 0.1f}) {
      for (float z : {-1.35f, 1.35f}) {
        mesh_kit::Append(data, *shapes().drum, At({x, 0.33f, z}, {0.66f, 0.26f, 0.66f}, Quaternion::Euler(0, 0, 90)), 0, tyre);
      }
    }
  });
}

// A beam one metre long along +x from the origin: its length is its x scale.
std::shared_ptr<const engine::Mesh> BeamMesh() {
  return Shared("Beam", [](mesh_kit::MeshData& data) {
    mesh_kit::Append(data, *shapes().box, At({0.5f, 0, 0}, {1, 0.07f, 0.07f}), 0);
  });
}

std::shared_ptr<engine::Material> Glow(const std::string& name, Color color) {
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  material->color = color;
  material->emission = color;
  material->unlit = true;
  return material;
}

std::shared_ptr<engine::Material> Painted(const std::string& name) {
  auto material = std::make_shared<engine::Material>();
  material->name = name;  // white: the vertex colours show
  return material;
}

// The materials of one scene's dressing (a scene may change its own).
struct Materials {
  std::shared_ptr<engine::Material> painted = Painted("dressing");
  std::shared_ptr<engine::Material> red = Glow("red lamp", {1.0f, 0.12f, 0.08f});
  std::shared_ptr<engine::Material> blue = Glow("blue lamp", {0.15f, 0.35f, 1.0f});
  std::shared_ptr<engine::Material> laser = Glow("laser", {0.2f, 1.0f, 0.35f});
};

GameObject& Drawn(const std::string& name, Transform& parent, std::shared_ptr<const engine::Mesh> mesh,
                  std::shared_ptr<engine::Material> material) {
  GameObject& object = GameObject::Create(name, &parent);
  object.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
  object.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
  return object;
}

GameObject& Lamp(const std::string& name, Transform& parent, Vector3 at, Vector3 size,
                 const std::shared_ptr<engine::Material>& material) {
  GameObject& lamp = Drawn(name, parent, shapes().box, material);
  lamp.transform().SetLocalPosition(at);
  lamp.transform().SetLocalScale(size);
  return lamp;
}

// The clips are made once and shared by every scene.
std::shared_ptr<const engine::AudioClip> SirenClip() {
  static const std::shared_ptr<const engine::AudioClip> clip = engine::Synthesize(engine::SynthSound::Siren);
  return clip;
}

engine::AudioSource& Siren(GameObject& object, float pitch) {
  auto& source = object.AddComponent<engine::AudioSource>();
  source.SetClip(SirenClip());
  source.SetPlayOnAwake(false);
  source.SetPitch(pitch);
  // Every car's siren sounds everywhere on the track, in step with the others.
  source.SetVolume(0.12f);
  return source;
}

// A spot on the ground beside the road.
struct Roadside {
  Vector3 position;  // on the ground
  float heading;     // the road's, degrees
  float road;        // the road's surface height beside it
  bool clear;        // no stretch of road or its walls within reach
};

class RoadsidePlacer {
 public:
  RoadsidePlacer(const tracks::Track& track, const RoadIndex& index) : track_(track), index_(index) {}

  // side: +1 right of the road, -1 left; lateral: metres from the centreline of its middle;
  // reach: metres it spans across, each way from its middle.
  Roadside At(float distance, float side, float lateral, float reach) const {
    const tracks::TrackPoint p = track_.At(distance);
    const Vector3 right = Vector3{p.tangent.z, 0, -p.tangent.x}.normalized();
    Vector3 at = p.position + right * (side * lateral);
    const float needed = kWallOuter + reach;
    const bool clear = index_.Distance(at.x, at.z, needed) >= needed - 0.05f;
    at.y = index_.LowestWithin(at.x, at.z, 30.0f, p.position.y) - kUnderRoad;
    return {at, p.heading, p.position.y, clear};
  }

  float length() const { return track_.length(); }

 private:
  const tracks::Track& track_;
  const RoadIndex& index_;
};

// count distances spread round the track from `first` metres on, each moved to the middle between
// two city lamp posts (plus offset).
std::vector<float> Spread(const RoadsidePlacer& place, int count, float first, float offset) {
  std::vector<float> out;
  const float step = (place.length() - first) / static_cast<float>(count);
  for (int k = 0; k < count; ++k) {
    const float raw = first + step * static_cast<float>(k);
    out.push_back(std::round(raw / kLampSpacing) * kLampSpacing + kLampSpacing / 2 + offset);
  }
  return out;
}

void Pose(GameObject& object, const Roadside& spot, float turn = 0) {
  object.transform().SetPositionAndRotation(spot.position, Quaternion::Euler(0, spot.heading + turn, 0));
}

// The walls hide what stands low beside them: a car, a drum or a laser stands on a block
// (concrete, crates, a plinth) that lifts it to kLift over the road, the block itself out of sight
// behind the wall.
constexpr float kLift = 1.0f;

GameObject& Lifted(const std::string& name, Transform& dressing, std::shared_ptr<const engine::Mesh> mesh, const Materials& m,
                   const Roadside& spot, Vector3 footprint, const std::string& blockName, Color block) {
  GameObject& object = Drawn(name, dressing, std::move(mesh), m.painted);
  Pose(object, spot);
  const float height = spot.road + kLift - spot.position.y;
  object.transform().SetPosition(spot.position + Vector3{0, height, 0});
  GameObject& stand = Drawn("Stand", object.transform(), Shared(blockName, [block](mesh_kit::MeshData& data) {
                              mesh_kit::Append(data, *shapes().box, At({0, -0.5f, 0}, {1, 1, 1}), 0, block);
                            }),
                            m.painted);
  stand.transform().SetLocalScale({footprint.x, height, footprint.z});
  return object;
}

void PoliceCars(Transform& dressing, const RoadsidePlacer& place, const Materials& m) {
  int k = 0;
  for (float d : Spread(place, 3, 150, 0)) {
    const float side = k % 2 == 0 ? 1.0f : -1.0f;
    const Roadside spot = place.At(d, side, kKerbside, kPoliceHalfWidth);
    if (!spot.clear) continue;
    GameObject& car = Lifted("PoliceCar", dressing, PoliceCarMesh(), m, spot, {2 * kPoliceHalfWidth + 0.2f, 0, 4.6f},
                             "Concrete", {0.62f, 0.62f, 0.6f});
    // The lamps start as the bar rests: red lit. They blink once the race is under way.
    Lamp("RedLight", car.transform(), {-0.3f, 1.6f, 0}, {0.44f, 0.14f, 0.3f}, m.red);
    Lamp("BlueLight", car.transform(), {0.3f, 1.6f, 0}, {0.44f, 0.14f, 0.3f}, m.blue).SetActive(false);
    car.AddComponent<PoliceLight>();
    Siren(car, 1.0f);
    Siren(GameObject::Create("Siren2", &car.transform()), 1.25f);
    car.AddComponent<SirenPlay>();
    ++k;
  }
}

void Fire(Transform& parent, Vector3 at, float size) {
  GameObject& fire = GameObject::Create("Fire", &parent);
  fire.transform().SetLocalPosition(at);
  fire.transform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));
  auto& flames = fire.AddComponent<engine::ParticleSystem>();
  flames.emissionRate = 40 * size;
  flames.startLifetime = 0.7f;
  flames.startSpeed = 2.2f * size;
  flames.spreadAngle = 16;
  flames.startSize = 0.5f * size;
  flames.gravityModifier = -0.1f;
  flames.maxParticles = 80;
  flames.startColor = Color(1.0f, 0.5f, 0.1f);
  flames.blend = engine::ParticleBlend::Additive;
  fire.AddComponent<FireOnOff>();
}

// What burns by the road, and whether police cars stand there and the weather falls as snow.
enum class FireKind { Drum, CampFire, Bin };
struct RoadsideKind {
  FireKind fire;
  bool policeCars;
  bool snowfall;
};
RoadsideKind RoadsideOf(Enviornments environment) {
  switch (environment) {
    case Enviornments::Desert: return {FireKind::Drum, false, false};
    case Enviornments::Snow: return {FireKind::CampFire, false, true};
    case Enviornments::City: return {FireKind::Bin, true, false};
  }
  return {FireKind::Drum, false, false};  // a value outside the enumeration dresses as the desert
}

// Burning drums in the desert, bins in the city, camp fires in the snow.
void Fires(Transform& dressing, const RoadsidePlacer& place, Enviornments environment, const Materials& m) {
  const FireKind fire = RoadsideOf(environment).fire;
  const bool snow = fire == FireKind::CampFire;
  const bool city = fire == FireKind::Bin;
  const std::shared_ptr<const engine::Mesh> base =
      snow ? Shared("CampFire",
                    [](mesh_kit::MeshData& data) {
                      for (float yaw : {0.0f, 60.0f, 120.0f}) {
                        const Matrix4x4 log = At({0, 0.12f, 0}, {0.18f, 0.18f, 1.4f}, Quaternion::Euler(0, yaw, 0));
                        mesh_kit::Append(data, *shapes().box, log, 0, {0.35f, 0.22f, 0.12f});
                      }
                    })
           : Shared(city ? "Bin" : "Drum", [city](mesh_kit::MeshData& data) {
               const Color metal = city ? Color(0.2f, 0.22f, 0.22f) : Color(0.45f, 0.22f, 0.1f);
               mesh_kit::Append(data, *shapes().drum, At({0, 0.45f, 0}, {0.6f, 0.9f, 0.6f}), 0, metal);
             });
  int k = 0;
  for (float d : Spread(place, 4, 300, 12)) {
    const float side = k % 2 == 0 ? -1.0f : 1.0f;
    const Roadside spot = place.At(d, side, snow ? kKerbside + 2.5f : kKerbside, snow ? 1.0f : 0.5f);
    ++k;
    if (!spot.clear) continue;
    if (snow) {
      // Out in the open, big enough to show over the wall.
      GameObject& camp = Drawn("CampFire", dressing, base, m.painted);
      Pose(camp, spot);
      Fire(camp.transform(), {0, 0.2f, 0}, 2.0f);
    } else {
      GameObject& drum = Lifted("Drum", dressing, base, m, spot, {0.9f, 0, 0.9f}, "Crates", {0.5f, 0.36f, 0.2f});
      Fire(drum.transform(), {0, 0.92f, 0}, 1.0f);
    }
  }
}

// Posts on both sides whose beams climb over the road towards each other.
void Lasers(Transform& dressing, const RoadsidePlacer& place, const Materials& m) {
  const std::shared_ptr<const engine::Mesh> base = Shared("LaserPost", [](mesh_kit::MeshData& data) {
    mesh_kit::Append(data, *shapes().box, At({0, 0.35f, 0}, {0.4f, 0.7f, 0.4f}), 0, {0.12f, 0.12f, 0.14f});
  });
  for (float d : Spread(place, 3, 450, 20)) {
    for (float side : {-1.0f, 1.0f}) {
      const Roadside spot = place.At(d, side, kKerbside, 0.3f);
      if (!spot.clear) continue;
      GameObject& post = Lifted("LaserPost", dressing, base, m, spot, {0.4f, 0, 0.4f}, "Plinth", {0.12f, 0.12f, 0.14f});
      GameObject& beam = Drawn("Laser", post.transform(), BeamMesh(), m.laser);
      beam.transform().SetLocalPosition({0, 0.75f, 0});
      // The beam (its local x) 55° up and in over the road: the post's right points away from it.
      const float up = kBeamClimb * engine::mathf::kDeg2Rad;
      const Vector3 along = post.transform().TransformDirection({-side * std::cos(up), std::sin(up), 0});
      // Turning +x onto +z first, the look rotation then lays it along the beam.
      beam.transform().SetRotation(Quaternion::LookRotation(along, post.transform().forward()) * Quaternion::Euler(0, -90, 0));
      beam.transform().SetLocalScale({0, 1, 1});
      beam.AddComponent<LaserMove>();
    }
  }
}

// A signal post each side just past the grid, lamp 0 red over lamp 1 blue.
void StartSignals(Transform& dressing, const RoadsidePlacer& place, const Materials& m) {
  const std::shared_ptr<const engine::Mesh> base = Shared("SignalPost", [](mesh_kit::MeshData& data) {
    const Color dark{0.15f, 0.15f, 0.17f};
    mesh_kit::Append(data, *shapes().box, At({0, 2.2f, 0}, {0.22f, 4.4f, 0.22f}), 0, dark);
    mesh_kit::Append(data, *shapes().box, At({0, 4.15f, 0}, {0.5f, 1.3f, 0.5f}), 0, dark);
  });
  for (float side : {-1.0f, 1.0f}) {
    const Roadside spot = place.At(10, side, kWallOuter + 0.5f, 0.2f);
    if (!spot.clear) continue;
    GameObject& post = Drawn("SignalLight", dressing, base, m.painted);
    Pose(post, spot);
    Lamp("Red", post.transform(), {0, 4.45f, -0.27f}, {0.34f, 0.34f, 0.06f}, m.red);
    Lamp("Blue", post.transform(), {0, 3.85f, -0.27f}, {0.34f, 0.34f, 0.06f}, m.blue);
    post.AddComponent<LightOnOff>();
  }
}

void DressTrack(GameObject& track, tracks::Layout layout, tracks::Group group, Enviornments environment,
                const Materials& m) {
  const TrackGeometry& ground = GeometryFor(layout, group, environment);
  if (!ground.index) return;
  const RoadsidePlacer place(tracks::TrackFor(layout, group), *ground.index);
  Transform& dressing = GameObject::Create("Dressing", &track.transform()).transform();
  if (RoadsideOf(environment).policeCars) PoliceCars(dressing, place, m);
  Fires(dressing, place, environment, m);
  Lasers(dressing, place, m);
  StartSignals(dressing, place, m);
}

// Two banners over the finish gate on a wire between masts, swaying opposite ways.
void FinishBanners(GameObject& finish, const RaceLook& look) {
  const std::shared_ptr<const engine::Mesh> masts = Shared("BannerRig", [](mesh_kit::MeshData& data) {
    const float half = kWallOffset + 0.9f;
    for (float side : {-1.0f, 1.0f}) mesh_kit::Append(data, *shapes().box, At({side * half, 4.5f, 0}, {0.3f, 9.0f, 0.3f}), 0);
    mesh_kit::Append(data, *shapes().box, At({0, 8.85f, 0}, {2 * half, 0.05f, 0.05f}), 0);
  });
  GameObject& rig = Drawn("FinishBanners", finish.transform(), masts, look.gatePost);
  const std::array<std::shared_ptr<engine::Material>, 2> faces = {look.checker, look.finishBanner};
  for (int k = 0; k < 2; ++k) {
    // The second hangs behind the first, turned round: its local x runs the other way.
    GameObject& sway = GameObject::Create("Sway" + std::to_string(k + 1), &rig.transform());
    sway.transform().SetLocalPosition({0, 7.95f, k == 0 ? -0.15f : 0.15f});
    sway.transform().SetLocalRotation(Quaternion::Euler(0, k == 0 ? 0.0f : 180.0f, 0));
    GameObject& banner = Drawn("FinishBanner", sway.transform(), shapes().box, faces[static_cast<std::size_t>(k)]);
    banner.transform().SetLocalScale({3.0f, 1.6f, 0.06f});
    banner.AddComponent<FinishMove>();
  }
}

// Each start shot as three takes: as set up, from higher with a tighter lens, and closer in
// with a wider one, all on the shot's aim; the shot's own camera gives way to them.
void StartTakes(const play& race) {
  GameObject* cams = GameObject::Find("StartCam");
  if (!cams) return;
  // The pack's middle, which every shot frames.
  Vector3 pack;
  int riders = 0;
  for (const auto& rider : race.aiBikes) {
    if (const GameObject* bike = rider.get()) pack += bike->transform().position(), ++riders;
  }
  if (riders == 0) return;
  pack = pack / static_cast<float>(riders);
  for (Transform* shot : cams->transform().children()) {
    engine::Camera* own = shot->gameObject().GetComponent<engine::Camera>();
    if (!own || shot->Find("Take0")) continue;
    const Vector3 eye = shot->position(), ahead = shot->forward();
    // The point of the shot's aim nearest the pack.
    const Vector3 aim = eye + ahead * std::max(2.0f, Vector3::Dot(pack - eye, ahead));
    const std::array<std::pair<Vector3, float>, 3> takes = {{{eye, own->fieldOfView},
                                                              {eye + Vector3{0, 1.2f, 0}, own->fieldOfView * 0.85f},
                                                              {eye + (aim - eye) * 0.25f, own->fieldOfView * 1.15f}}};
    for (std::size_t i = 0; i < takes.size(); ++i) {
      GameObject& take = GameObject::Create("Take" + std::to_string(i), shot);
      take.transform().SetPositionAndRotation(takes[i].first, Quaternion::LookRotation(aim - takes[i].first));
      auto& camera = take.AddComponent<engine::Camera>();
      camera.depth = own->depth;
      camera.fieldOfView = takes[i].second;
      camera.nearClipPlane = own->nearClipPlane;
      camera.farClipPlane = own->farClipPlane;
      camera.clearFlags = own->clearFlags;
      camera.cullingMask = own->cullingMask;
      take.SetActive(i == 0);
    }
    own->SetEnabled(false);
    shot->gameObject().AddComponent<RandomCams>();
  }
}

Color Mix(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1}; }

// The falling weather in front of the follow camera, off until a wet sky turns it on.
GameObject& Rain(GameObject& camera, Enviornments environment) {
  const bool snow = RoadsideOf(environment).snowfall;
  GameObject& rain = GameObject::Create("Rain", &camera.transform());
  // Close in front of the lens: at racing speed the camera leaves older drops behind at once.
  for (float x : {-3.5f, 0.0f, 3.5f}) {
    GameObject& cloud = GameObject::Create("Drops", &rain.transform());
    cloud.transform().SetLocalPosition({x, snow ? 4.0f : 5.0f, snow ? 9.0f : 13.0f});
    cloud.transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    auto& drops = cloud.AddComponent<engine::ParticleSystem>();
    drops.emissionRate = snow ? 60 : 140;
    drops.startLifetime = snow ? 1.6f : 0.55f;
    drops.startSpeed = snow ? 3.0f : 12;
    drops.spreadAngle = snow ? 70 : 40;
    drops.startSize = snow ? 0.25f : 0.16f;
    drops.gravityModifier = snow ? 0.05f : 1.0f;
    drops.maxParticles = 120;
    drops.startColor = snow ? Color(1, 1, 1, 1) : Color(0.72f, 0.78f, 0.9f, 0.95f);
    drops.blend = engine::ParticleBlend::Alpha;
    drops.randomSeed = static_cast<std::uint32_t>(x + 20);
  }
  rain.SetActive(false);
  return rain;
}

// The scene's own sky, a wet grey, a warm evening, a storm and a deep clear blue, each with its
// clouds; the horizons
// stay near the fog colour, so that the distance still fades into the sky.
void Skies(const RaceLook& look, GameObject& camera) {
  GameObject* sky = GameObject::Find("Sky");
  if (!sky || sky->GetComponent<RandSkybox>()) return;
  auto& skies = sky->AddComponent<RandSkybox>();
  const Color fog = look.fogEnd > 0 ? look.fogColor : look.skyHorizon;
  skies.skyBoxes = {{
      {look.skyTop, look.skyHorizon, look.cloudCover, look.cloudColor},
      {Color(0.40f, 0.44f, 0.50f), Mix(fog, Color(0.55f, 0.57f, 0.6f), 0.5f), 0.85f, Color(0.62f, 0.64f, 0.68f)},
      {Mix(look.skyTop, Color(0.16f, 0.22f, 0.5f), 0.5f), Mix(fog, Color(1.0f, 0.7f, 0.45f), 0.45f), 0.35f,
       Color(1.0f, 0.78f, 0.62f)},
      {Color(0.24f, 0.26f, 0.31f), Mix(fog, Color(0.38f, 0.4f, 0.44f), 0.55f), 0.95f, Color(0.36f, 0.38f, 0.42f)},
      {Mix(look.skyTop, Color(0.1f, 0.3f, 0.85f), 0.6f), Mix(look.skyHorizon, Color::white(), 0.3f), 0.12f, Color::white()},
  }};
  skies.rain = Rain(camera, look.environment);
}

void SpinRings(const play& race) {
  const std::size_t entry = static_cast<std::size_t>(kRingLevel - 1);
  GameObject* level = entry < race.levels_hurdles.size() ? race.levels_hurdles[entry].get() : nullptr;
  if (!level) return;
  for (Transform* ring : level->transform().children()) {
    if (ring->gameObject().name().rfind("Ring (", 0) != 0) continue;
    if (Transform* hoop = ring->Find("Hoop"); hoop && !hoop->gameObject().GetComponent<RingMove>()) {
      hoop->gameObject().AddComponent<RingMove>();
    }
  }
}

}  // namespace

void AddRaceProps(play& race, const RaceLook& look, tracks::Layout layout) {
  const Materials materials;
  const std::pair<GameObject*, tracks::Group> tracksByGroup[] = {
      {race.track1.get(), tracks::Group::A}, {race.track2.get(), tracks::Group::B}, {race.track3.get(), tracks::Group::C}};
  for (const auto& [track, group] : tracksByGroup) {
    if (track && !track->transform().Find("Dressing")) DressTrack(*track, layout, group, look.environment, materials);
  }
  if (GameObject* finish = race.finishPoint.get(); finish && !finish->transform().Find("FinishBanners")) {
    FinishBanners(*finish, look);
  }
  StartTakes(race);
  if (GameObject* camera = race.m_camera.get()) Skies(look, *camera);
  SpinRings(race);
}

}  // namespace scenes
