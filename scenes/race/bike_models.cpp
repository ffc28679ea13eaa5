/*
 * Builds bikes and riders out of a few shared unit shapes. A bike body is merged into one mesh by
 * BodyPieces and cached per style, while its paint is a new material for each bike. The rider is
 * made of separate objects placed by Limb between joint positions. BuildBikeBody comes first,
 * because the seat it returns is the parent that BuildRiderFigure needs, and the rider's hands and
 * feet are worked out from the same grip and peg constants as the bike's targets.
 */
#include "scenes/race/bike_models.h"

#include <array>
#include <cmath>

#include "platform/render/scene/mesh_builder.h"
#include "platform/render/scene/mesh_filter.h"
#include "platform/render/scene/mesh_renderer.h"
#include "scenes/race/mesh_kit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

// Box, cylinder and sphere measure 1 across, so a scale applied to them reads directly as a size
// in metres.
struct Shapes {
  std::shared_ptr<Mesh> box = MeshBuilder::Box({1, 1, 1});
  std::shared_ptr<Mesh> cylinder = MeshBuilder::Cylinder(0.5f, 1, 14);
  std::shared_ptr<Mesh> sphere = MeshBuilder::Sphere(0.5f, 12, 8);
  std::shared_ptr<Mesh> capsule = MeshBuilder::Capsule(0.5f, 2, 10, 3);
};
// Built at the first call and kept; limbs, helmets and visors draw these same meshes, so changing
// one would change every figure.
const Shapes& shapes() {
  static const Shapes s;
  return s;
}

// The turn that lays a shape's +y axis along dir.
Quaternion Along(Vector3 dir) {
  const Vector3 d = dir.normalized();
  // LookRotation needs an up hint that is not parallel to d, so a direction within about 18
  // degrees of vertical takes forward instead. It aims +z along d, and the 90 degree pitch applied
  // before it brings the shape's +y onto that +z.
  const Vector3 hint = std::fabs(d.y) > 0.95f ? Vector3::forward() : Vector3::up();
  return Quaternion::LookRotation(d, hint) * Quaternion::Euler(90, 0, 0);
}

class BodyPieces {
 public:
  explicit BodyPieces(mesh_kit::MeshData& out) : out_(out) {}
  void Add(const Mesh& shape, Vector3 at, Vector3 euler, Vector3 scale, int sub) {
    mesh_kit::Append(out_, shape, Matrix4x4::TRS(at, Quaternion::Euler(euler), scale), sub);
  }
  // The pitch is in degrees about the x axis; a negative one leans the top of the box towards the
  // rear, as on the fairings.
  void Box(Vector3 at, Vector3 size, int sub, float pitch = 0) { Add(*shapes().box, at, {pitch, 0, 0}, size, sub); }
  // A rod of radius r from a to b.
  void Rod(Vector3 a, Vector3 b, float r, int sub) {
    // The cylinder is centred on its origin, so it goes to the midpoint; it has diameter 1 and
    // height 1, hence 2 * r across and the full distance along.
    mesh_kit::Append(out_, *shapes().cylinder,
                     Matrix4x4::TRS((a + b) * 0.5f, Along(b - a), {2 * r, Vector3::Distance(a, b), 2 * r}), sub);
  }
  // The roll of 90 degrees lays the cylinder's axis across the bike. Scale acts before that turn,
  // so x and z are the diameter (0.66) and y is the width (0.15). The metal disc is 0.02 wider
  // than the dark one and shows 0.01 on each side instead of being buried in it.
  void Wheel(float z) {
    Add(*shapes().cylinder, {0, 0.23f, z}, {0, 0, 90}, {0.66f, 0.15f, 0.66f}, kBikeDark);
    Add(*shapes().cylinder, {0, 0.23f, z}, {0, 0, 90}, {0.42f, 0.17f, 0.42f}, kBikeMetal);
  }

 private:
  mesh_kit::MeshData& out_;
};

std::shared_ptr<Mesh> MakeBody(int style) {
  mesh_kit::MeshData data(3);
  BodyPieces p(data);
  p.Wheel(-0.72f);
  p.Wheel(0.72f);
  // Frame, swing arm, forks and bars are common to every shape.
  const Vector3 head{0, 0.98f, 0.5f};
  p.Rod({0, 0.23f, -0.72f}, {0, 0.45f, -0.1f}, 0.04f, kBikeMetal);
  p.Rod({0, 0.45f, -0.15f}, head, 0.05f, kBikeDark);
  for (float side : {-1.0f, 1.0f}) p.Rod({side * 0.09f, 0.23f, 0.72f}, head + Vector3{side * 0.09f, 0, 0}, 0.03f, kBikeMetal);
  p.Rod({-kGripPosition.x, kGripPosition.y, kGripPosition.z}, kGripPosition, 0.022f, kBikeDark);
  p.Box({0, 0.45f, 0.05f}, {0.34f, 0.34f, 0.46f}, kBikeDark);           // engine
  p.Rod({0.16f, 0.32f, 0.1f}, {0.17f, 0.42f, -0.75f}, 0.05f, kBikeMetal);  // exhaust
  p.Box(kSeatPosition + Vector3{0, -0.03f, -0.02f}, {0.26f, 0.07f, 0.5f}, kBikeDark);  // seat
  for (float side : {-1.0f, 1.0f}) {
    p.Box({side * kPegPosition.x, kPegPosition.y, kPegPosition.z}, {0.12f, 0.03f, 0.05f}, kBikeMetal);
  }
  // The double remainder also wraps negative styles: 7 gives 2, and -1 gives -1 + 5 = 4.
  // BikeBodyMesh picks its cache slot by the same formula, and the two must stay alike or a slot
  // would hold another style's shape.
  switch (((style % 5) + 5) % 5) {
    case 0:  // sport: a full fairing round the front, a tail swept up
      p.Box({0, 0.86f, 0.2f}, {0.3f, 0.2f, 0.5f}, kBikePaint);
      p.Box({0, 0.78f, 0.56f}, {0.42f, 0.5f, 0.3f}, kBikePaint, -20);
      p.Box({0, 1.02f, -0.62f}, {0.22f, 0.14f, 0.42f}, kBikePaint, -12);
      break;
    case 1:  // naked: a round lamp, a fat tank, a stub tail
      p.Add(*shapes().sphere, {0, 0.92f, 0.66f}, {}, {0.2f, 0.2f, 0.16f}, kBikeMetal);
      p.Add(*shapes().capsule, {0, 0.9f, 0.2f}, {90, 0, 0}, {0.34f, 0.28f, 0.3f}, kBikePaint);
      p.Box({0, 0.98f, -0.55f}, {0.2f, 0.1f, 0.3f}, kBikePaint, -8);
      break;
    case 2:  // dirt: a high beak and fenders, a slim tank
      p.Box({0, 0.62f, 0.82f}, {0.16f, 0.04f, 0.5f}, kBikePaint, -15);
      p.Box({0, 0.88f, 0.18f}, {0.24f, 0.18f, 0.44f}, kBikePaint);
      p.Box({0, 0.96f, -0.7f}, {0.18f, 0.04f, 0.55f}, kBikePaint, -18);
      p.Box({0, 1.02f, 0.6f}, {0.24f, 0.24f, 0.08f}, kBikePaint);
      break;
    case 3:  // tourer: a tall screen and side cases
      p.Box({0, 0.88f, 0.2f}, {0.36f, 0.24f, 0.5f}, kBikePaint);
      p.Box({0, 0.86f, 0.58f}, {0.5f, 0.56f, 0.24f}, kBikePaint, -15);
      p.Box({0, 1.28f, 0.55f}, {0.42f, 0.32f, 0.03f}, kBikeDark, -25);
      for (float side : {-1.0f, 1.0f}) p.Box({side * 0.3f, 0.72f, -0.55f}, {0.2f, 0.34f, 0.5f}, kBikePaint);
      break;
    case 4:  // racer: a low fairing and a tail hump
      p.Box({0, 0.84f, 0.18f}, {0.28f, 0.18f, 0.52f}, kBikePaint);
      p.Box({0, 0.7f, 0.6f}, {0.4f, 0.42f, 0.34f}, kBikePaint, -28);
      p.Add(*shapes().sphere, {0, 1.04f, -0.5f}, {}, {0.24f, 0.16f, 0.4f}, kBikePaint);
      break;
  }
  return data.ToMesh("bike " + std::to_string(style));
}

GameObject& Limb(const std::string& name, engine::Transform& parent, Vector3 origin, Vector3 a, Vector3 b, float radius,
                 std::shared_ptr<engine::Material> material) {
  GameObject& limb = GameObject::Create(name, &parent);
  // The joints a and b are given in the same space as origin, which must be where parent stands in
  // that space; subtracting it makes the midpoint local to parent.
  limb.transform().SetLocalPosition((a + b) * 0.5f - origin);
  limb.transform().SetLocalRotation(Along(b - a));
  // The capsule is 2 long: its length scale is half the limb's.
  limb.transform().SetLocalScale({2 * radius, Vector3::Distance(a, b) / 2 + radius, 2 * radius});
  limb.AddComponent<engine::MeshFilter>().mesh = shapes().capsule;
  limb.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
  return limb;
}

std::shared_ptr<engine::Material> Paint(const std::string& name, Color color) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->color = color;
  return m;
}

}  // namespace

std::shared_ptr<Mesh> BikeBodyMesh(int style) {
  static std::array<std::shared_ptr<Mesh>, 5> made;
  auto& slot = made[static_cast<std::size_t>(((style % 5) + 5) % 5)];
  if (!slot) slot = MakeBody(style);
  return slot;
}

GameObject& BuildBikeBody(GameObject& bike, int style, Color paint, const RaceLook& look) {
  GameObject& body = GameObject::Create("Body", &bike.transform());
  body.AddComponent<engine::MeshFilter>().mesh = BikeBodyMesh(style);
  // The order must follow the sub-mesh numbers: kBikePaint, kBikeDark, kBikeMetal. The paint is
  // made anew here so that bikes sharing a body mesh can differ in colour.
  body.AddComponent<engine::MeshRenderer>().materials = {Paint("bike paint", paint), look.bikeDark, look.bikeChrome};

  GameObject& seat = GameObject::Create("Seat", &bike.transform());
  seat.transform().SetLocalPosition(kSeatPosition);
  // The constants describe the right side, where x is positive; a side of -1 mirrors them to the
  // left.
  for (float side : {1.0f, -1.0f}) {
    const char* hand = side > 0 ? "RightHandTarget" : "LeftHandTarget";
    const char* foot = side > 0 ? "RightFootTarget" : "LeftFootTarget";
    GameObject::Create(hand, &bike.transform()).transform().SetLocalPosition({side * kGripPosition.x, kGripPosition.y, kGripPosition.z});
    GameObject::Create(foot, &bike.transform()).transform().SetLocalPosition({side * kPegPosition.x, kPegPosition.y, kPegPosition.z});
  }
  return seat;
}

// Main and Player get no offset, so positions under them are still in the seat's space until the
// pelvis moves to the hip. From there on each child is placed relative to the hip, which is why
// the Limb calls pass hip as their origin.
GameObject& BuildRiderFigure(GameObject& seat, Color suitColor, Color helmetColor, const RaceLook& look) {
  auto suit = Paint("suit", suitColor);
  auto helmet = Paint("helmet", helmetColor);
  auto boots = look.bikeDark;
  GameObject& main = GameObject::Create("Main", &seat.transform());
  GameObject& player = GameObject::Create("Player", &main.transform());

  // Joints in the seat's space: the rider leans over the tank, hands on the grips, feet on the pegs.
  const Vector3 hip{0, 0.08f, -0.05f}, neck{0, 0.58f, 0.22f}, head{0, 0.78f, 0.36f};
  const Vector3 toBike = kSeatPosition;
  GameObject& pelvis = GameObject::Create("Palvis", &player.transform());
  pelvis.transform().SetLocalPosition(hip);
  Limb("Hips", pelvis.transform(), hip, hip + Vector3{-0.13f, 0, 0}, hip + Vector3{0.13f, 0, 0}, 0.11f, suit);
  // The spine stays at the pelvis's own position, so it pivots at the hip. The chest, head and
  // arms hang from it and follow when it turns, while the legs hang from the pelvis and do not.
  GameObject& spine = GameObject::Create("Spine", &pelvis.transform());
  Limb("Chest", spine.transform(), hip, hip + Vector3{0, 0.08f, 0}, neck, 0.17f, suit);
  GameObject& skull = GameObject::Create("Head", &spine.transform());
  skull.transform().SetLocalPosition(head - hip);
  skull.transform().SetLocalScale({0.32f, 0.32f, 0.34f});
  skull.AddComponent<engine::MeshFilter>().mesh = shapes().sphere;
  skull.AddComponent<engine::MeshRenderer>().SetMaterial(helmet);
  GameObject& visor = GameObject::Create("Visor", &skull.transform());
  // The skull's scale applies to these numbers too. The visor reaches 0.33 + 0.2 = 0.53 forward
  // against the sphere's 0.5, so about 1 cm of it stands out of the helmet at the skull's depth of
  // 0.34.
  visor.transform().SetLocalPosition({0, 0.05f, 0.33f});
  visor.transform().SetLocalScale({0.7f, 0.3f, 0.4f});
  visor.AddComponent<engine::MeshFilter>().mesh = shapes().box;
  visor.AddComponent<engine::MeshRenderer>().SetMaterial(look.riderSkin);

  for (float side : {1.0f, -1.0f}) {
    const std::string s = side > 0 ? "_R" : "_L";
    const Vector3 shoulder{side * 0.2f, 0.55f, 0.22f};
    // Takes the grip from the bike's space to the seat's: the right one becomes (0.3, 0.09, 0.6).
    // This holds as long as the seat is neither turned nor scaled.
    const Vector3 grip = Vector3{side * kGripPosition.x, kGripPosition.y, kGripPosition.z} - toBike;
    const Vector3 elbow{side * 0.3f, 0.3f, 0.36f};
    Limb("UpperArm" + s, spine.transform(), hip, shoulder, elbow, 0.06f, suit);
    // Upper arm and forearm meet at the elbow but are siblings under the spine, so a pose that
    // moves one must move the other as well. Thigh and shin are siblings in the same way.
    Limb("Forearm" + s, spine.transform(), hip, elbow, grip, 0.05f, suit);
    const Vector3 joint{side * 0.12f, 0.06f, -0.05f};
    const Vector3 knee{side * 0.24f, 0.12f, 0.3f};
    const Vector3 peg = Vector3{side * kPegPosition.x, kPegPosition.y, kPegPosition.z} - toBike;
    Limb("Thigh" + s, pelvis.transform(), hip, joint, knee, 0.08f, suit);
    Limb("Shin" + s, pelvis.transform(), hip, knee, peg + Vector3{0, 0.05f, 0}, 0.06f, boots);
  }
  return pelvis;
}

}  // namespace scenes
