#include "scenes/race/rider_rig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "core/saved_keys.h"
#include "platform/animator/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "platform/bikekit/bike_physics.h"
#include "platform/engine/log.h"
#include "platform/physics/box_collider.h"
#include "platform/store/player_prefs.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/scene/blob_shadow.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/mesh_builder.h"
#include "platform/render/scene/mesh_filter.h"
#include "platform/render/scene/mesh_renderer.h"
#include "race/environment_table.h"
#include "riders/adding_force.h"
#include "riders/change_drag.h"
#include "riders/injured_move.h"
#include "riders/injured_move2.h"
#include "riders/kick_controller.h"
#include "riders/kicker.h"
#include "riders/player_detector.h"
#include "riders/random_ai_anim.h"
#include "riders/runner.h"
#include "scenes/race/animated_pose.h"
#include "scenes/race/bike_models.h"
#include "scenes/race/hud_kit.h"
#include "scenes/tracks/track_catalog.h"

namespace scenes {
namespace {

using engine::Animator;
using engine::AnimatorParameterType;
using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

GameObject& Child(const std::string& name, Transform& parent, Vector3 at) {
  GameObject& object = GameObject::Create(name, &parent);
  object.transform().SetLocalPosition(at);
  return object;
}

// The rotation that turns +y to dir.
Quaternion UpTo(Vector3 dir) {
  const Vector3 d = dir.normalized();
  const Vector3 axis = Vector3::Cross(Vector3::up(), d);
  if (axis.sqrMagnitude() < 1e-8f) return d.y >= 0 ? Quaternion::identity() : Quaternion::Euler(180, 0, 0);
  return Quaternion::AngleAxis(Vector3::Angle(Vector3::up(), d), axis);
}

// --- the ragdoll --------------------------------------------------------------------------

// A limb of the figure: a capsule mesh 2 long, scaled (2r, L/2 + r, 2r) and turned so that +y
// runs from its near joint to its far one.
struct Limb {
  Transform* t = nullptr;
  float length = 0;  // metres between the joints
  // The joints in the limb's own (scaled) space.
  Vector3 nearEnd() const { return {0, -EndY(), 0}; }
  Vector3 farEnd() const { return {0, EndY(), 0}; }
  float EndY() const {
    const Vector3 s = t->localScale();
    return s.y > 0 ? (s.y - s.x * 0.5f) / s.y : 0.0f;
  }
};

Limb LimbAt(Transform& rider, const std::string& path) {
  Limb limb;
  limb.t = rider.Find(path);
  if (limb.t) {
    const Vector3 s = limb.t->localScale();
    limb.length = 2 * (s.y - s.x * 0.5f);
  }
  return limb;
}

Rigidbody& Body(GameObject& part, float mass) {
  auto& body = part.AddComponent<Rigidbody>();
  body.SetMass(mass);
  body.SetKinematic(true);
  body.SetAngularDrag(0.5f);
  return body;
}

// part hangs from parentBody at anchor (part's own space), within a cone of swing degrees.
void Hang(GameObject& part, Rigidbody& parentBody, Vector3 anchor, float swing, float twist) {
  auto& joint = part.AddComponent<engine::CharacterJoint>();
  joint.SetConnectedBody(&parentBody);
  joint.SetAnchor(anchor);
  joint.SetAxis({0, 1, 0});
  joint.SetSwingAxis({1, 0, 0});
  joint.SetSwingLimits(swing, swing);
  joint.SetTwistLimits(-twist, twist);
}

// A limb as a body of its own with a capsule a little slimmer than its mesh, hung at its near joint.
Rigidbody* LimbBody(const Limb& limb, float mass, Rigidbody& parentBody) {
  if (!limb.t) return nullptr;
  GameObject& part = limb.t->gameObject();
  Rigidbody& body = Body(part, mass);
  auto& capsule = part.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.4f);
  capsule.SetHeight(2);
  capsule.SetEnabled(false);
  Hang(part, parentBody, limb.nearEnd(), 50, 30);
  return &body;
}

struct Figure {
  Transform* rider = nullptr;
  Transform* pelvis = nullptr;
  Transform* spine = nullptr;
  Limb thigh[2], shin[2];  // [0] right, [1] left
};

// Pelvis, torso (with the head's collider), head, arms and legs become bodies, kinematic and
// with their solid colliders off while seated. Masses in kilograms, about 75 in all.
void BuildRagdoll(Figure& f) {
  Rigidbody& pelvis = Body(f.pelvis->gameObject(), 12);
  auto& hips = f.pelvis->gameObject().AddComponent<engine::BoxCollider>();
  hips.SetCenter({0, 0.08f, 0});  // sits on the tank, not in it
  hips.SetSize({0.3f, 0.14f, 0.22f});
  hips.SetEnabled(false);

  Rigidbody* torso = &pelvis;
  if (f.spine) {
    torso = &Body(f.spine->gameObject(), 20);
    Hang(f.spine->gameObject(), pelvis, {}, 30, 20);
    if (Transform* chest = f.spine->Find("Chest")) {
      auto& capsule = chest->gameObject().AddComponent<engine::CapsuleCollider>();
      capsule.SetRadius(0.4f);
      capsule.SetHeight(2);
      capsule.SetEnabled(false);
    }
    if (Transform* head = f.spine->Find("Head")) {
      Body(head->gameObject(), 5);
      auto& ball = head->gameObject().AddComponent<engine::SphereCollider>();
      ball.SetEnabled(false);
      // The neck: a little below the helmet's centre, in its (scaled) space.
      Hang(head->gameObject(), *torso, {0, -0.6f, -0.3f}, 30, 30);
    }
    for (const char* side : {"_R", "_L"}) {
      Rigidbody* upper = LimbBody(LimbAt(*f.spine, std::string("UpperArm") + side), 3, *torso);
      if (upper) LimbBody(LimbAt(*f.spine, std::string("Forearm") + side), 2, *upper);
    }
  }
  for (int s = 0; s < 2; ++s) {
    Rigidbody* thigh = LimbBody(f.thigh[s], 8, pelvis);
    if (thigh && f.shin[s].t) {
      // The shin hangs from the thigh's far end (the knee), which is its own near end.
      LimbBody(f.shin[s], 5, *thigh);
    }
  }
}

// --- the animator and the clips' poses -------------------------------------------------------

void AddRiderClips(Animator& anim, bool kicks) {
  anim.AddParameter("speed", AnimatorParameterType::Float);
  anim.AddParameter("right", AnimatorParameterType::Float);
  anim.AddParameter("grounded", AnimatorParameterType::Bool, 1);
  anim.AddState("Ride", {"ride", 1, true, {}});
  anim.AddState("Win", {"win", 1, true, {}});
  anim.AddTransition(std::string(Animator::kAnyState), "Win", "Win");
  if (!kicks) return;
  anim.AddState("RightKick", {"kick_right", kKickClipLength, false, {{kKickClipLength, "OnRightClipEnd"}}}, "Ride");
  anim.AddState("LeftKick", {"kick_left", kKickClipLength, false, {{kKickClipLength, "OnLeftClipEnd"}}}, "Ride");
  anim.AddTransition(std::string(Animator::kAnyState), "RightKick", "RightKick");
  anim.AddTransition(std::string(Animator::kAnyState), "LeftKick", "LeftKick");
}

// Holds every part of the figure seated; a kick straightens that leg out sideways and a little
// down (the kicking volume on its foot sweeps the next bike's side); a win sits the rider up.
void AddRiderPoses(AnimatedPose& pose, Figure& f) {
  for (Transform* part : f.rider->gameObject().GetComponentsInChildren<Transform>(true)) {
    if (part != f.rider && part->gameObject().GetComponent<Rigidbody>()) pose.Hold(*part);
  }
  for (int s = 0; s < 2; ++s) {
    const Limb& thigh = f.thigh[s];
    const Limb& shin = f.shin[s];
    if (!thigh.t || !shin.t || thigh.t->parent() != f.pelvis || shin.t->parent() != f.pelvis) continue;
    const float side = s == 0 ? 1.0f : -1.0f;
    const Vector3 hip = f.pelvis->InverseTransformPoint(thigh.t->TransformPoint(thigh.nearEnd()));
    const Vector3 out = Vector3(side, -0.3f, 0.1f).normalized();
    const Quaternion along = UpTo(out);
    const char* state = s == 0 ? "RightKick" : "LeftKick";
    pose.Swing(state, *thigh.t, hip + out * (thigh.length * 0.5f), along);
    pose.Swing(state, *shin.t, hip + out * (thigh.length + shin.length * 0.5f), along);
  }
  if (f.spine) {
    pose.Swing("Win", *f.spine, f.spine->localPosition(), Quaternion::Euler(-35, 0, 0) * f.spine->localRotation());
  }
}

// --- kicks -------------------------------------------------------------------------------

// The kicking volume on a shin's foot end: 0.6 across, 0.5 along the leg and 0.9 along the bike,
// in metres whatever the shin's scale.
void KickFoot(const Limb& shin, bool isPlayer) {
  if (!shin.t) return;
  GameObject& foot = Child("KickFoot", *shin.t, shin.farEnd());
  const Vector3 s = shin.t->lossyScale();
  auto& box = foot.AddComponent<engine::BoxCollider>();
  box.SetSize({0.6f / s.x, 0.5f / s.y, 0.9f / s.z});
  box.SetTrigger(true);
  foot.AddComponent<Kicker>().isPlayer = isPlayer;
}

// The bike's kick receiver: its frame and rider, from the wheels to above the helmet.
void ReceiverVolume(GameObject& bike) {
  Transform* marker = bike.transform().Find("KickReciever");
  GameObject& receiver = marker ? marker->gameObject() : Child("KickReciever", bike.transform(), {0, 1.1f, 0});
  receiver.SetTag("KickReciever");
  const Vector3 at = receiver.transform().localPosition();
  auto& box = receiver.AddComponent<engine::BoxCollider>();
  box.SetCenter(Vector3{0, 0.9f, 0} - at);
  box.SetSize({0.9f, 1.4f, 2.0f});
  box.SetTrigger(true);
}

// A side detector reaches 1.8 m out: about as far as the kicking foot.
void Detector(Transform& kick, int collide) {
  const float side = collide == PlayerDetector::kRight ? 1.0f : -1.0f;
  GameObject& volume =
      Child(collide == PlayerDetector::kRight ? "DetectorRight" : "DetectorLeft", kick, {side * 1.05f, 0.8f, 0});
  auto& box = volume.AddComponent<engine::BoxCollider>();
  box.SetSize({1.5f, 1.6f, 3.0f});
  box.SetTrigger(true);
  volume.AddComponent<PlayerDetector>().collide = collide;
}

// A source that plays only when told, of a clip made once and shared by every scene.
engine::AudioSource& Sound(GameObject& object, engine::SynthSound sound) {
  static const auto kick = engine::Synthesize(engine::SynthSound::Kick);
  static const auto crash = engine::Synthesize(engine::SynthSound::Crash);
  auto& source = object.AddComponent<engine::AudioSource>();
  source.SetClip(sound == engine::SynthSound::Kick ? kick : crash);
  source.SetPlayOnAwake(false);
  return source;
}

}  // namespace

RiderRig RigRider(GameObject& bike, bool isPlayer, bool rage) {
  RiderRig rig;
  Transform& b = bike.transform();
  Transform* main = b.Find("Seat/Main");
  Figure f;
  f.rider = b.Find("Seat/Main/Player");
  f.pelvis = f.rider ? f.rider->Find("Palvis") : nullptr;
  if (!main || !f.pelvis) {
    engine::Log("rider rig: " + bike.path() + " has no rider figure");
    return rig;
  }
  f.spine = f.pelvis->Find("Spine");
  f.thigh[0] = LimbAt(*f.pelvis, "Thigh_R");
  f.thigh[1] = LimbAt(*f.pelvis, "Thigh_L");
  f.shin[0] = LimbAt(*f.pelvis, "Shin_R");
  f.shin[1] = LimbAt(*f.pelvis, "Shin_L");
  GameObject& rider = f.rider->gameObject();
  rig.rider = rider;

  BuildRagdoll(f);
  auto& anim = rider.AddComponent<Animator>();
  AddRiderClips(anim, rage);
  AddRiderPoses(rider.AddComponent<AnimatedPose>(), f);

  IKPointsClass targets{b.Find("RightHandTarget"), b.Find("LeftHandTarget"), b.Find("RightFootTarget"),
                        b.Find("LeftFootTarget")};
  if (rage) {
    GameObject& kick = Child("Kick", b, {});
    auto& handler = kick.AddComponent<KickHandler>();
    handler.anim = anim;
    handler.rightFoot = targets.rightFoot;
    handler.leftFoot = targets.leftFoot;
    handler.isPlayer = isPlayer;
    if (isPlayer) Sound(kick, engine::SynthSound::Kick);
    rig.kickHandler = handler;
    for (const Limb& shin : f.shin) KickFoot(shin, isPlayer);
    ReceiverVolume(bike);
    if (!isPlayer) {
      Detector(kick.transform(), PlayerDetector::kLeft);
      Detector(kick.transform(), PlayerDetector::kRight);
    }
  }

  if (isPlayer) {
    auto& pose = rider.AddComponent<BikeAnimation>();
    pose.ikActive = true;
    pose.IKPoints = targets;
    pose.myBike = b;
    pose.player = f.rider;
    pose.eventPoint = Child("eventPoint", b, {0, 0.75f, 0.95f}).transform();
    pose.crashSound = Sound(Child("CrashSound", b, {}), engine::SynthSound::Crash);
    pose.kickHandler = rig.kickHandler;
    pose.playerObject = bike;
    if (auto* physics = bike.GetComponent<engine::BikePhysics>()) physics->settings.seat = *main;
    if (!bike.GetComponent<ChangeDrag>()) bike.AddComponent<ChangeDrag>();
    rig.pose = pose;
  } else {
    auto& pose = rider.AddComponent<AssignIk>();
    pose.ikActive = true;
    pose.IKPoints = targets;
    pose.player = f.rider;
    pose.mainBody = *main;
    pose.kickHandler = rig.kickHandler;
    rig.computerPose = pose;
  }
  return rig;
}

// --- the kick buttons ----------------------------------------------------------------------

void BuildKickButtons(Transform& bikeUI, const std::vector<engine::Ref<KickHandler>>& handlers) {
  if (handlers.empty()) return;
  GameObject& panel = Child("KickControls", bikeUI, {});
  // Over the steering buttons on the left and the gas and brake on the right.
  constexpr float kX = 4.7f, kY = -1.0f, kSize = 1.1f;
  const Color face{0.90f, 0.55f, 0.10f, 0.8f};
  const int chosen = engine::PlayerPrefs::GetInt(keys::kCurrentBike);
  const bool noneChosen = chosen < 1 || chosen > 3;
  std::array<engine::Ref<GameObject>, 6> buttons;
  for (std::size_t bike = 0; bike < 3; ++bike) {
    KickHandler* handler = handlers[std::min(bike, handlers.size() - 1)].get();
    GameObject* target = handler ? &handler->gameObject() : nullptr;
    for (int right = 0; right < 2; ++right) {
      auto& button = hud::Button(right ? "RightKick" : "LeftKick", panel.transform(),
                                 {right ? kX : -kX, kY, 0}, {kSize, kSize}, face, right ? "KICK >" : "< KICK",
                                 target, right ? "RightKick" : "LeftKick", 30);
      hud::Anchor(button.gameObject(), {right ? 1.0f : -1.0f, -1});
      button.gameObject().SetActive(noneChosen && bike == 0);
      buttons[bike * 2 + static_cast<std::size_t>(right)] = button.gameObject();
    }
  }
  panel.AddComponent<KickController>().controls = buttons;
  hud::MoveToHudLayer(panel);
}

// --- beside the track -----------------------------------------------------------------------

namespace {

std::shared_ptr<engine::Material> Cloth(Color color) {
  auto material = std::make_shared<engine::Material>();
  material->name = "clothes";
  material->color = color;
  return material;
}

void Shape(GameObject& object, std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
  object.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
  object.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
}

// A standing person facing +z: "Body" (which the spectators' clips move) with a head, and a
// shadow at the feet.
GameObject& Person(const std::string& name, Transform& parent, Vector3 at, float yaw, Color clothes) {
  // Meshes are shared by every scene (never changed); materials are each scene's own.
  static const std::shared_ptr<const engine::Mesh> body = PersonBodyMesh();
  static const std::shared_ptr<const engine::Mesh> head = engine::MeshBuilder::Sphere(0.13f, 10, 6);
  GameObject& person = Child(name, parent, at);
  person.transform().SetLocalEulerAngles({0, yaw, 0});
  GameObject& torso = Child("Body", person.transform(), {0, 0.65f, 0});
  Shape(torso, body, Cloth(clothes));
  Shape(Child("Head", torso.transform(), {0, 0.8f, 0}), head, Cloth({0.85f, 0.65f, 0.5f}));
  auto& shadow = person.AddComponent<engine::BlobShadow>();
  shadow.size = {0.7f, 0.6f};
  shadow.opacity = 0.4f;
  shadow.height = 0.8f;
  return person;
}

// Cheers every 3 s: leans right, jumps or leans left.
void Spectator(Transform& parent, Vector3 at, float yaw, Color clothes) {
  GameObject& person = Person("Spectator", parent, at, yaw, clothes);
  auto& anim = person.AddComponent<Animator>();
  anim.AddState("Idle", {"idle", 1, true, {}});
  auto& pose = person.AddComponent<AnimatedPose>();
  Transform& torso = *person.transform().Find("Body");
  const Vector3 rest = torso.localPosition();
  struct Move {
    const char* name;
    Vector3 position;
    Quaternion rotation;
  };
  const Move moves[] = {{"Right", rest, Quaternion::Euler(0, 0, -20)},
                        {"Jump", rest + Vector3{0, 0.4f, 0}, {}},
                        {"Left", rest, Quaternion::Euler(0, 0, 20)}};
  for (const Move& move : moves) {
    anim.AddState(move.name, {move.name, 0.8f, false, {}}, "Idle");
    anim.AddTransition(std::string(Animator::kAnyState), move.name, move.name);
    pose.Swing(move.name, torso, move.position, move.rotation);
  }
  person.AddComponent<RandomAIAnim>();
}

constexpr float kBeyondWalls = 10.0f;  // metres from the centreline: past the walls at 7.2
constexpr float kEvery = 90.0f;         // metres of road between spots

// Whether a spot keeps clear of every stretch of road (the walls and a margin included).
bool Clear(const tracks::Track& track, Vector3 spot) {
  return std::fabs(track.Nearest(spot).lateral) >= kBeyondWalls - 0.5f;
}

}  // namespace

void BuildTrackside(GameObject& trackRoot, const tracks::Track& track) {
  GameObject& group = Child("Trackside", trackRoot.transform(), {});
  Transform& root = group.transform();
  static const std::shared_ptr<const engine::Mesh> crate = engine::MeshBuilder::Box({1.2f, 1.2f, 1.2f});
  const auto wood = Cloth({0.55f, 0.38f, 0.2f});
  const std::array<Color, 4> clothes = {
      {{0.8f, 0.2f, 0.2f}, {0.2f, 0.4f, 0.8f}, {0.9f, 0.8f, 0.2f}, {0.3f, 0.6f, 0.3f}}};

  int spot = 0;
  for (float d = kEvery * 0.5f; d < track.length() - kEvery * 0.5f; d += kEvery, ++spot) {
    const tracks::TrackPoint p = track.At(d);
    const Vector3 right = Vector3::Cross(Vector3::up(), p.tangent).normalized();
    const float side = spot % 2 == 0 ? 1.0f : -1.0f;
    const Vector3 at = p.position + right * (side * kBeyondWalls);
    if (!Clear(track, at)) continue;
    const float facingRoad = p.heading + (side > 0 ? -90.0f : 90.0f);
    const Color colour = clothes[static_cast<std::size_t>(spot) % clothes.size()];
    const Vector3 along = p.tangent * 1.6f;
    switch (spot % 4) {
      case 0:  // a few spectators facing the road
        for (int k = -1; k <= 1; ++k) Spectator(root, at + along * static_cast<float>(k), facingRoad, colour);
        break;
      case 1:  // walkers, where world +z runs along the road
        if (p.tangent.z > 0.9f) {
          for (int k = 0; k < 2; ++k) {
            GameObject& walker = Person("Walker", root, at + right * (side * 1.2f * k), 0, colour);
            auto& runner = walker.AddComponent<Runner>();
            runner.speed = 0.02f;  // a walk, per frame
            runner.acceleration = 0;
          }
        } else {
          Spectator(root, at, facingRoad, colour);
        }
        break;
      case 2: {  // two people shuffling away from the road, each from a spot whose +z points away
        Transform& away = Child("InjuredSpot", root, at).transform();
        away.SetLocalEulerAngles({0, facingRoad + 180, 0});
        Person("Injured", away, {}, 0, colour).AddComponent<InjuredMove>().speed = 0.6f;
        Transform& back = Child("InjuredSpot", root, at + along * 2).transform();
        back.SetLocalEulerAngles({0, facingRoad, 0});
        Person("Injured", back, {}, 180, colour).AddComponent<InjuredMove2>().speed = 0.5f;
        break;
      }
      default: {  // a crate knocked off along +z as the track shows
        GameObject& box = Child("Crate", root, at + Vector3{0, 1.0f, 0});
        Shape(box, crate, wood);
        box.AddComponent<engine::BoxCollider>().SetSize({1.2f, 1.2f, 1.2f});
        auto& body = box.AddComponent<Rigidbody>();
        body.SetMass(800);
        box.AddComponent<AddingForce>();
        break;
      }
    }
  }
}

// --- a whole race ------------------------------------------------------------------------------

void RigRace(play& race, bool rage) {
  for (const engine::Ref<GameObject>& bike : race.aiBikes) {
    if (GameObject* b = bike.get()) RigRider(*b, false, rage);
  }
  const int ridden = race.RiddenEntry();
  engine::Ref<KickHandler> kicks;
  for (std::size_t i = 0; i < race.bikes.size(); ++i) {
    GameObject* b = race.bikes[i].get();
    if (!b) continue;
    const RiderRig rig = RigRider(*b, true, rage);
    if (static_cast<int>(i) == ridden) kicks = rig.kickHandler;
  }
  if (rage && kicks) {
    if (GameObject* bikeUI = race.bikeUI.get()) BuildKickButtons(bikeUI->transform(), {kicks});
  }
  const tracks::Layout layout = race::LayoutFor(race.presentEnvoirnment);
  const std::array<std::pair<GameObject*, tracks::Group>, 3> tracksOf = {{{race.track1.get(), tracks::Group::A},
                                                                          {race.track2.get(), tracks::Group::B},
                                                                          {race.track3.get(), tracks::Group::C}}};
  for (const auto& [root, group] : tracksOf) {
    if (root) BuildTrackside(*root, tracks::TrackFor(layout, group));
  }
}

}  // namespace scenes
