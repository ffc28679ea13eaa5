#include "scenes/race/bike_models.h"

#include <algorithm>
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

// Smoked glass: dark, a little blue, so the helmet reads from any side.
constexpr Color kVisorTint{0.08f, 0.1f, 0.16f};
// The leathers' pads and gloves: the suit's colour darkened to this.
constexpr Color kPadTint{0.16f, 0.16f, 0.18f};

// How finely a model is turned. The full detail (level 0) is what a player sees up close; the
// coarser levels stand in where the model is smaller on screen, their facets and what they
// leave out (tread blocks, spokes) under about half a pixel there.
struct Detail {
  int level;
  int round;      // segments round a turned piece (pods, cylinders, the helmet)
  int rings;      // of the helmet, pole to pole
  int podSteps;   // along a pod's profile
  int wheel;      // segments round a tyre and rim
  int tyreSteps;  // round a tyre's section
  int limb;       // segments round a limb
  // A tube's sides for the full model's count.
  int TubeSides(int full) const { return std::max(3, full / (level + 1)); }
};
constexpr int kLevels = 3;
constexpr std::array<Detail, kLevels> kDetails{{{0, 12, 8, 8, 24, 10, 10}, {1, 8, 5, 6, 12, 6, 6}, {2, 6, 4, 4, 8, 4, 4}}};
const Detail& kFull = kDetails[0];

// The share of the view's height (of the model's bounding sphere) under which each level is
// drawn: a bike's coarse level from about 20 m in the chase camera's 60 degrees, its coarsest
// from about 55 m; a limb's or a helmet's, whose facets are larger against their size, nearer
// than those shares alone would put them.
using Shares = std::array<float, kLevels>;
constexpr Shares kBodyBelow{0, 0.11f, 0.04f};
constexpr Shares kPartBelow{0, 0.035f, 0.012f};

using Make = std::shared_ptr<Mesh> (*)(const Detail&);

// Hangs the coarser levels of what make(detail) makes under full, each built at its first draw.
template <class MakeLevel>
void AddCoarserLevels(Mesh& full, MakeLevel make, const Shares& below) {
  Mesh* finer = &full;
  for (int i = 1; i < kLevels; ++i) {
    auto level = Mesh::Deferred(full.name + " (level " + std::to_string(i) + ")",
                                [make, i] { return make(kDetails[static_cast<std::size_t>(i)]); });
    finer->coarser = {level, below[static_cast<std::size_t>(i)]};
    finer = level.get();
  }
}

// A round-ended spindle one unit long about y and one wide: tanks, seats, fairings and visors
// are this, stretched.
std::shared_ptr<Mesh> MakePod(const Detail& d) {
  std::vector<engine::Vector2> profile;
  for (int i = 0; i <= d.podSteps; ++i) {
    const float y = -0.5f + static_cast<float>(i) / static_cast<float>(d.podSteps);
    // Fuller than an ellipse, so stretched pods read as bodywork rather than eggs.
    const float r = 0.5f * std::pow(std::max(0.0f, 1 - 4 * y * y), 0.35f);
    profile.push_back({r, y});
  }
  return MeshBuilder::Lathe(profile, d.round);
}

// A limb one unit wide and two long about y (as the capsule it replaced), thicker at its near
// end (-y) and rounded at both. A padded limb's far end is dark, as leathers are at the collar,
// elbows, knees and gloves (the vertex colours darken the suit's colour or outfit).
std::shared_ptr<Mesh> MakeLimb(const Detail& d, bool padded) {
  auto limb = MeshBuilder::Lathe({{0, -1}, {0.35f, -0.93f}, {0.5f, -0.7f}, {0.5f, -0.3f}, {0.42f, 0.4f}, {0.39f, 0.58f},
                                  {0.36f, 0.75f}, {0.25f, 0.93f}, {0, 1}},
                                 d.limb);
  if (padded) {
    std::vector<Color> colors;
    for (const Vector3& p : limb->positions()) colors.push_back(p.y > 0.7f ? kPadTint : Color::white());
    limb->SetColors(std::move(colors));
  }
  return limb;
}
std::shared_ptr<Mesh> MakePlainLimb(const Detail& d) { return MakeLimb(d, false); }
std::shared_ptr<Mesh> MakePaddedLimb(const Detail& d) { return MakeLimb(d, true); }

std::shared_ptr<Mesh> MakeHelmet(const Detail& d) { return MeshBuilder::Sphere(0.5f, d.round, d.rings); }

// A tyre's section turned about y: outer radius 0.33, width 0.15 (along y).
std::shared_ptr<Mesh> MakeTyre(const Detail& d) {
  std::vector<engine::Vector2> section;
  for (int i = 0; i <= d.tyreSteps; ++i) {
    const float a = -engine::mathf::kPi / 2 + 2 * engine::mathf::kPi * static_cast<float>(i % d.tyreSteps) / static_cast<float>(d.tyreSteps);
    section.push_back({0.265f + 0.065f * std::cos(a), 0.075f * std::sin(a)});
  }
  return MeshBuilder::Lathe(section, d.wheel);
}

// The rim: a flat band inside the tyre, its section a small ring.
std::shared_ptr<Mesh> MakeRim(const Detail& d) {
  return MeshBuilder::Lathe({{0.2f, -0.05f}, {0.215f, -0.05f}, {0.215f, 0.05f}, {0.2f, 0.05f}, {0.2f, -0.05f}}, d.wheel);
}

struct Shapes {
  std::shared_ptr<const Mesh> box, cylinder, sphere, pod, limb, paddedLimb, tyre, rim;
};

// The pieces at a detail. At full detail, those a figure wears as they are (limbs, helmet,
// visor) step down by themselves; the rest is merged into bodies, which step down whole.
Shapes MakeShapes(const Detail& d) {
  auto worn = [&d](Make make) -> std::shared_ptr<const Mesh> {
    std::shared_ptr<Mesh> mesh = make(d);
    if (d.level == 0) AddCoarserLevels(*mesh, make, kPartBelow);
    return mesh;
  };
  return {MeshBuilder::Box({1, 1, 1}), MeshBuilder::Cylinder(0.5f, 1, d.round), worn(MakeHelmet), worn(MakePod),
          worn(MakePlainLimb), worn(MakePaddedLimb), MakeTyre(d), MakeRim(d)};
}
// Each detail's built at its first use: a run that draws nothing far never makes the coarser.
const Shapes& ShapesAt(const Detail& d) {
  static std::array<std::unique_ptr<const Shapes>, kLevels> made;
  auto& slot = made[static_cast<std::size_t>(d.level)];
  if (!slot) slot = std::make_unique<const Shapes>(MakeShapes(d));
  return *slot;
}
const Shapes& shapes() { return ShapesAt(kFull); }

// The turn that lays a shape's +y axis along dir.
Quaternion Along(Vector3 dir) {
  const Vector3 d = dir.normalized();
  // LookRotation needs an up hint that is not parallel to d, so a direction within about 18
  // degrees of vertical takes forward instead. It aims +z along d, and the 90 degree pitch applied
  // before it brings the shape's +y onto that +z.
  const Vector3 hint = std::fabs(d.y) > 0.95f ? Vector3::forward() : Vector3::up();
  return Quaternion::LookRotation(d, hint) * Quaternion::Euler(90, 0, 0);
}

// Where the limb mesh lies for a limb from a to b of that radius (see MakeLimb).
Matrix4x4 LimbPlacement(Vector3 a, Vector3 b, float radius) {
  return Matrix4x4::TRS((a + b) * 0.5f, Along(b - a), {2 * radius, Vector3::Distance(a, b) / 2 + radius, 2 * radius});
}

// How a bike's wheels are made: laced spokes, or a cast wheel of a few wide arms.
struct WheelStyle {
  int spokes;
  float spokeRadius;
};

class BodyPieces {
 public:
  BodyPieces(mesh_kit::MeshData& out, const Detail& detail) : out_(out), detail_(detail), shapes_(ShapesAt(detail)) {}
  const Shapes& shapes() const { return shapes_; }
  void Add(const Mesh& shape, Vector3 at, Vector3 euler, Vector3 scale, int sub) {
    mesh_kit::Append(out_, shape, Matrix4x4::TRS(at, Quaternion::Euler(euler), scale), sub);
  }
  void Box(Vector3 at, Vector3 size, int sub, float pitch = 0) { Add(*shapes().box, at, {pitch, 0, 0}, size, sub); }
  // Bodywork: a pod size (width, height, length) lying along z, nose pitched down by pitch degrees.
  void Pod(Vector3 at, Vector3 size, int sub, float pitch = 0) {
    mesh_kit::Append(out_, *shapes().pod, Matrix4x4::TRS(at, Quaternion::Euler(pitch + 90, 0, 0), {size.x, size.z, size.y}), sub);
  }
  // A tube through the points, radius r (or tapering through radii).
  void Tube(const std::vector<Vector3>& path, const std::vector<float>& radii, int sub, int sides = 8) {
    mesh_kit::Append(out_, *MeshBuilder::Tube(path, radii, detail_.TubeSides(sides)), Matrix4x4{}, sub);
  }
  // Both sides of the bike: the path as given for the right, mirrored for the left.
  void TubePair(std::vector<Vector3> path, const std::vector<float>& radii, int sub, int sides = 8) {
    Tube(path, radii, sub, sides);
    for (Vector3& p : path) p.x = -p.x;
    Tube(path, radii, sub, sides);
  }
  void Wheel(float z, WheelStyle style) {
    const Vector3 hub{0, kWheelHeight, z};
    const Vector3 axle{0, 0, 90};  // the lathe's y axis laid along x
    Add(*shapes().tyre, hub, axle, {1, 1, 1}, kBikeDark);
    Add(*shapes().rim, hub, axle, {1, 1, 1}, kBikeMetal);
    // Tread blocks round the crown, in two staggered rows.
    const int blocks = detail_.level == 0 ? 18 : 0;
    for (int k = 0; k < blocks; ++k) {
      const float a = 360.0f * static_cast<float>(k) / static_cast<float>(blocks);
      const float rad = a * engine::mathf::kPi / 180;
      const Vector3 at = hub + Vector3{(k % 2 ? 0.03f : -0.03f), 0.325f * std::cos(rad), 0.325f * std::sin(rad)};
      Add(*shapes().box, at, {a, 0, 0}, {0.06f, 0.018f, 0.05f}, kBikeDark);
    }
    Add(*shapes().cylinder, hub, axle, {0.09f, 0.12f, 0.09f}, kBikeMetal);  // hub
    Add(*shapes().cylinder, hub + Vector3{0.06f, 0, 0}, axle, {0.3f, 0.008f, 0.3f}, kBikeMetal);  // brake disc
    // Farther off, half the laced spokes, twice as thick, cover the wheel as much; farther
    // still, none show.
    if (detail_.level == 1 && style.spokes > 6) style = {style.spokes / 2, style.spokeRadius * 2};
    if (detail_.level > 1) style.spokes = 0;
    for (int k = 0; k < style.spokes; ++k) {
      const float rad = 2 * engine::mathf::kPi * static_cast<float>(k) / static_cast<float>(style.spokes);
      const Vector3 out{0, std::cos(rad), std::sin(rad)};
      const float side = (k % 2 ? 0.025f : -0.025f) * (style.spokes > 6 ? 1.0f : 0.0f);  // laced spokes cross
      Tube({hub + Vector3{side, 0, 0} + out * 0.04f, hub + out * 0.2f}, {style.spokeRadius}, kBikeMetal, 4);
    }
  }

  static constexpr float kWheelHeight = 0.23f;

 private:
  mesh_kit::MeshData& out_;
  const Detail& detail_;
  const Shapes& shapes_;
};

std::shared_ptr<Mesh> MakeBody(int style, const Detail& detail) {
  const int shape = ((style % 5) + 5) % 5;
  mesh_kit::MeshData data(3);
  BodyPieces p(data, detail);
  // The dirt bike and the tourer are laced; the road bikes run cast wheels.
  const WheelStyle wheels = shape == 2 || shape == 3 ? WheelStyle{16, 0.005f} : WheelStyle{5, 0.016f};
  p.Wheel(-0.72f, wheels);
  p.Wheel(0.72f, wheels);
  // Frame, swing arm, forks, bars, engine and exhaust are common to every shape.
  const Vector3 head{0, 0.98f, 0.5f}, pivot{0, 0.45f, -0.15f};
  p.TubePair({{0.08f, 0.23f, -0.72f}, {0.09f, 0.38f, -0.3f}, {0.08f, 0.45f, -0.12f}}, {0.03f, 0.04f}, kBikeMetal);  // swing arm
  p.TubePair({{0.06f, 0.97f, 0.48f}, {0.13f, 0.88f, 0.25f}, {0.12f, 0.72f, -0.08f}, {0.07f, 0.5f, -0.15f}}, {0.035f}, kBikeMetal);
  p.Tube({head + Vector3{0, -0.04f, 0}, {0, 0.6f, 0.42f}, {0, 0.3f, 0.22f}}, {0.035f}, kBikeMetal);  // down tube
  p.Tube({head + Vector3{0, -0.1f, 0.03f}, head + Vector3{0, 0.06f, -0.03f}}, {0.05f}, kBikeDark);  // steering head
  const Vector3 forkDrop = Vector3{0, BodyPieces::kWheelHeight, 0.72f} - head;
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 top = head + Vector3{side * 0.09f, 0.02f, 0};
    p.Tube({top, top + forkDrop * 0.55f}, {0.028f}, kBikeMetal);                                  // stanchion
    p.Tube({top + forkDrop * 0.5f, top + forkDrop * 1.02f}, {0.04f, 0.036f}, kBikeDark);            // slider
  }
  // Bars rise from the clamp and sweep back to the grips.
  p.Tube({{-kGripPosition.x, kGripPosition.y, kGripPosition.z}, {-0.14f, 1.03f, 0.47f}, {0.14f, 1.03f, 0.47f}, kGripPosition},
         {0.016f}, kBikeDark, 6);
  p.TubePair({{kGripPosition.x - 0.09f, kGripPosition.y, kGripPosition.z - 0.005f}, kGripPosition + Vector3{0.02f, 0, -0.01f}},
             {0.024f}, kBikeDark, 6);  // grips
  p.Box({0, 0.42f, 0.06f}, {0.3f, 0.28f, 0.4f}, kBikeDark);                              // crankcase
  p.Add(*p.shapes().cylinder, {0, 0.62f, 0.16f}, {-25, 0, 0}, {0.24f, 0.22f, 0.24f}, kBikeMetal);  // cylinder
  p.Add(*p.shapes().cylinder, {0, 0.42f, 0.06f}, {0, 0, 90}, {0.2f, 0.34f, 0.2f}, kBikeMetal);     // side covers
  // Header out of the cylinder, down under the engine and back along the right side to the can.
  p.Tube({{0.06f, 0.6f, 0.3f}, {0.1f, 0.4f, 0.36f}, {0.14f, 0.25f, 0.2f}, {0.17f, 0.28f, -0.15f}, {0.18f, 0.36f, -0.35f}},
         {0.028f, 0.03f, 0.035f}, kBikeMetal);
  p.Tube({{0.18f, 0.35f, -0.33f}, {0.19f, 0.42f, -0.62f}, {0.19f, 0.45f, -0.8f}}, {0.06f, 0.065f, 0.055f}, kBikeMetal, 12);  // can
  p.Pod(kSeatPosition + Vector3{0, -0.02f, -0.04f}, {0.26f, 0.09f, 0.56f}, kBikeDark, 3);  // seat
  for (float side : {-1.0f, 1.0f}) {
    p.Tube({{side * (kPegPosition.x - 0.07f), kPegPosition.y, kPegPosition.z}, {side * (kPegPosition.x + 0.05f), kPegPosition.y, kPegPosition.z}},
           {0.015f}, kBikeMetal, 6);
  }
  switch (shape) {
    case 0:  // sport: a full fairing round the front, a tail swept up
      p.Pod({0, 0.9f, 0.16f}, {0.34f, 0.24f, 0.6f}, kBikePaint, -6);     // tank
      p.Pod({0, 0.72f, 0.5f}, {0.44f, 0.56f, 0.5f}, kBikePaint, -30);    // fairing
      p.Pod({0, 1.08f, 0.66f}, {0.3f, 0.05f, 0.26f}, kBikeDark, -40);    // screen
      p.Pod({0, 1.02f, -0.6f}, {0.22f, 0.16f, 0.5f}, kBikePaint, 12);    // tail
      break;
    case 1:  // naked: a round lamp, a fat tank, a stub tail
      p.Add(*p.shapes().sphere, {0, 0.92f, 0.66f}, {}, {0.2f, 0.2f, 0.16f}, kBikeMetal);
      p.Pod({0, 0.92f, 0.18f}, {0.38f, 0.3f, 0.62f}, kBikePaint, -8);
      p.Pod({0, 0.98f, -0.58f}, {0.2f, 0.12f, 0.36f}, kBikePaint, 8);
      break;
    case 2:  // dirt: a high beak and fenders, a slim tank
      p.Pod({0, 0.62f, 0.84f}, {0.16f, 0.05f, 0.55f}, kBikePaint, 15);   // front fender
      p.Pod({0, 0.9f, 0.16f}, {0.26f, 0.2f, 0.5f}, kBikePaint, -4);
      p.Pod({0, 0.97f, -0.7f}, {0.18f, 0.05f, 0.6f}, kBikePaint, 18);    // rear fender
      p.Pod({0, 1.02f, 0.6f}, {0.24f, 0.26f, 0.1f}, kBikePaint);         // number board
      break;
    case 3:  // tourer: a tall screen and side cases
      p.Pod({0, 0.9f, 0.2f}, {0.4f, 0.28f, 0.6f}, kBikePaint, -6);
      p.Pod({0, 0.84f, 0.56f}, {0.54f, 0.6f, 0.34f}, kBikePaint, -15);
      p.Pod({0, 1.28f, 0.57f}, {0.44f, 0.36f, 0.04f}, kBikeDark, -25);   // screen
      for (float side : {-1.0f, 1.0f}) p.Pod({side * 0.3f, 0.72f, -0.55f}, {0.2f, 0.36f, 0.55f}, kBikePaint);
      break;
    case 4:  // racer: a low fairing and a tail hump
      p.Pod({0, 0.86f, 0.16f}, {0.32f, 0.22f, 0.6f}, kBikePaint, -6);
      p.Pod({0, 0.7f, 0.56f}, {0.42f, 0.46f, 0.5f}, kBikePaint, -35);
      p.Pod({0, 1.04f, -0.5f}, {0.24f, 0.18f, 0.44f}, kBikePaint, 10);
      break;
  }
  return data.ToMesh("bike " + std::to_string(style));
}

// padded: dark at b (see MakeLimb).
GameObject& Limb(const std::string& name, engine::Transform& parent, Vector3 origin, Vector3 a, Vector3 b, float radius,
                 std::shared_ptr<engine::Material> material, bool padded = true) {
  GameObject& limb = GameObject::Create(name, &parent);
  limb.transform().SetLocalPosition((a + b) * 0.5f - origin);
  limb.transform().SetLocalRotation(Along(b - a));
  // The limb mesh is 2 long: its length scale is half the limb's (as LimbPlacement).
  limb.transform().SetLocalScale({2 * radius, Vector3::Distance(a, b) / 2 + radius, 2 * radius});
  limb.AddComponent<engine::MeshFilter>().mesh = padded ? shapes().paddedLimb : shapes().limb;
  limb.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
  return limb;
}

std::shared_ptr<engine::Material> Paint(const std::string& name, Color color) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->color = color;
  return m;
}

std::shared_ptr<Mesh> MakePerson(const Detail& detail) {
  const Shapes& parts = ShapesAt(detail);
  mesh_kit::MeshData data;
  const Color trousers{0.38f, 0.38f, 0.42f};
  for (float side : {-1.0f, 1.0f}) {
    mesh_kit::Append(data, *parts.paddedLimb, LimbPlacement({side * 0.1f, -0.05f, 0}, {side * 0.11f, -0.56f, 0.02f}, 0.075f),
                     0, trousers);
    mesh_kit::Append(data, *parts.limb, LimbPlacement({side * 0.22f, 0.44f, 0}, {side * 0.28f, -0.04f, 0.04f}, 0.055f), 0);
  }
  mesh_kit::Append(data, *parts.limb, LimbPlacement({0, -0.1f, 0}, {0, 0.5f, 0}, 0.17f), 0);
  return data.ToMesh("person");
}

}  // namespace

std::shared_ptr<const Mesh> BikeBodyMesh(int style) {
  static std::array<std::shared_ptr<const Mesh>, 5> made;
  auto& slot = made[static_cast<std::size_t>(((style % 5) + 5) % 5)];
  if (!slot) {
    const std::string name = "bike " + std::to_string(style);
    auto body = Mesh::Deferred(name, [style] { return MakeBody(style, kFull); });
    AddCoarserLevels(*body, [style](const Detail& d) { return MakeBody(style, d); }, kBodyBelow);
    slot = std::move(body);
  }
  return slot;
}

std::shared_ptr<Mesh> PersonBodyMesh() {
  static const std::shared_ptr<Mesh> made = [] {
    auto person = MakePerson(kFull);
    AddCoarserLevels(*person, MakePerson, kBodyBelow);
    return person;
  }();
  return made;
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
  Limb("Hips", pelvis.transform(), hip, hip + Vector3{-0.13f, 0, 0}, hip + Vector3{0.13f, 0, 0}, 0.11f, suit, false);
  GameObject& spine = GameObject::Create("Spine", &pelvis.transform());
  Limb("Chest", spine.transform(), hip, hip + Vector3{0, 0.08f, 0}, neck, 0.17f, suit);
  GameObject& skull = GameObject::Create("Head", &spine.transform());
  skull.transform().SetLocalPosition(head - hip);
  skull.transform().SetLocalScale({0.32f, 0.32f, 0.34f});
  skull.AddComponent<engine::MeshFilter>().mesh = shapes().sphere;
  skull.AddComponent<engine::MeshRenderer>().SetMaterial(helmet);
  GameObject& visor = GameObject::Create("Visor", &skull.transform());
  visor.transform().SetLocalPosition({0, 0.05f, 0.33f});
  visor.transform().SetLocalScale({0.7f, 0.3f, 0.4f});
  visor.AddComponent<engine::MeshFilter>().mesh = shapes().pod;  // a curved shield round the helmet's front
  visor.AddComponent<engine::MeshRenderer>().SetMaterial(Paint("visor", kVisorTint));

  for (float side : {1.0f, -1.0f}) {
    const std::string s = side > 0 ? "_R" : "_L";
    const Vector3 shoulder{side * 0.2f, 0.55f, 0.22f};
    const Vector3 grip = Vector3{side * kGripPosition.x, kGripPosition.y, kGripPosition.z} - toBike;
    const Vector3 elbow{side * 0.3f, 0.3f, 0.36f};
    Limb("UpperArm" + s, spine.transform(), hip, shoulder, elbow, 0.06f, suit);
    Limb("Forearm" + s, spine.transform(), hip, elbow, grip, 0.05f, suit);
    const Vector3 joint{side * 0.12f, 0.06f, -0.05f};
    const Vector3 knee{side * 0.24f, 0.12f, 0.3f};
    const Vector3 peg = Vector3{side * kPegPosition.x, kPegPosition.y, kPegPosition.z} - toBike;
    Limb("Thigh" + s, pelvis.transform(), hip, joint, knee, 0.08f, suit);
    Limb("Shin" + s, pelvis.transform(), hip, knee, peg + Vector3{0, 0.05f, 0}, 0.06f, boots, false);
  }
  return pelvis;
}

}  // namespace scenes
