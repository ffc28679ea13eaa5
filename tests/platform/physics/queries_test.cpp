// Ray and sphere casts: the nearest solid hit, and what they pass through.
#include "tests/platform/physics/physics_fixture.h"

#include "platform/physics/capsule_collider.h"

namespace engine::testing {
namespace {

using Queries = PhysicsTest;

// The four objects are stacked on the y axis, with the ground below them, so a ray down from y 10
// meets them in a known order and each cast below shows which of them it may pass.
TEST_F(Queries, RayFindsTheNearestSolidPastTriggersAndIgnoredLayers) {
  MeshGround();
  Box("gate", {0, 3, 0}, {4, 1, 4}, true);                         // a trigger: passed through
  GameObject& glass = Box("glass", {0, 2, 0}, {4, 0.1f, 4});       // on Ignore Raycast
  glass.SetLayer(kIgnoreRaycastLayer);
  GameObject& roof = Box("roof", {0, 1, 0}, {4, 0.2f, 4});
  roof.SetLayer(8);

  RaycastHit hit;
  // The direction has length 2, yet distance still comes out in world units: the roof's top is at
  // 1 + 0.1 = 1.1, and 10 - 1.1 = 8.9.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -2, 0}, 100, &hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "roof");
  EXPECT_NEAR(hit.distance, 8.9f, 1e-3f);
  ExpectNear(hit.point, {0, 1.1f, 0}, 1e-3f);
  ExpectNear(hit.normal, {0, 1, 0}, 1e-4f);
  EXPECT_EQ(hit.transform(), &roof.transform());
  EXPECT_EQ(hit.rigidbody(), nullptr);

  // Clearing bit 8 takes the roof out of the mask as well, so the ray goes on to the ground at y
  // 0.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, &hit, kDefaultRaycastLayers & ~(1 << 8)));
  EXPECT_EQ(hit.collider->gameObject().name(), "ground");
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
  // A mask of all layers brings the glass back, but the gate above it is still passed, since the
  // mask does not turn triggers into solids.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, &hit, kAllLayers));
  EXPECT_EQ(hit.collider->gameObject().name(), "glass");

  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 8.5f));  // too short
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 0}, 100));    // no direction
  ASSERT_TRUE(Physics::Raycast({0, -5, 0}, {0, 1, 0}, 100, &hit, 1 << 0));
  EXPECT_EQ(hit.collider->gameObject().name(), "ground");  // a road's underside is hit too
  ExpectNear(hit.normal, {0, -1, 0}, 1e-4f);
}

// A wheel's probe must find the ground exactly, however large the ground box and wherever on it.
TEST_F(Queries, RaysMeetLargeBoxesAndSpheresExactly) {
  GameObject& ground = Box("ground", {0, -1, 0}, {4000, 2, 4000});
  ground.transform().SetEulerAngles({0, 30, 0});
  GameObject& ball = GameObject::Create("ball");
  ball.transform().SetPosition({0, 50, 1500});
  ball.AddComponent<SphereCollider>().SetRadius(20);
  // The probes reach z 1492, far from the box's centre. Its top is at -1 + 1 = 0 and stays level
  // under a turn about y, so the hit distance must equal the starting height. A length of 0.63
  // barely covers the 0.6 start.
  for (float z = 0; z < 1500; z += 37.3f) {
    for (float height : {0.45f, 0.6f}) {
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast({z * 0.3f, height, z}, {0, -1, 0}, 0.63f, &hit)) << z;
      EXPECT_NEAR(hit.distance, height, 1e-4f);
      ExpectNear(hit.normal, {0, 1, 0}, 1e-4f);
    }
  }
  RaycastHit hit;
  // The ball's near side is at 1500 - 20 = 1480, which is 80 from the start.
  ASSERT_TRUE(Physics::Raycast({0, 50, 1400}, {0, 0, 1}, 200, &hit));
  EXPECT_NEAR(hit.distance, 80.0f, 1e-3f);
  ExpectNear(hit.normal, {0, 0, -1}, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({0, 50, 1500}, {0, 0, 1}, 200));  // from inside: no hit
}

// A wall mesh 20 m long and 2 m high, on an object moved, turned and stretched: rays find it
// exactly where its triangles are, and pass beside and over it.
TEST_F(Queries, RaysMeetAMovedTurnedAndScaledMeshWhereItsTrianglesAre) {
  GameObject& wall = GameObject::Create("wall");
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  for (int i = 0; i <= 10; ++i) {
    vertices.push_back({2.0f * i, 0, 0});
    vertices.push_back({2.0f * i, 2, 0});
    if (i < 10) indices.insert(indices.end(), {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 1, 2 * i + 3, 2 * i + 2});
  }
  wall.AddComponent<MeshCollider>().SetMesh(std::move(vertices), std::move(indices));
  Transform& t = wall.transform();
  t.SetPosition({100, 0, 50});
  t.SetEulerAngles({0, -90, 0});
  t.SetLocalScale({1.5f, 1.5f, 1});
  // In the mesh's own metres: along it x (0 to 20), up y (0 to 2), across z.
  struct Case {
    const char* name;
    Vector3 from, direction;
    float reach;
    float distance;  // < 0: no hit
  };
  const Case cases[] = {
      {"across its middle", {10, 1, -5}, {0, 0, 1}, 10, 5},
      {"just under its top", {19.9f, 1.97f, -5}, {0, 0, 1}, 10, 5},
      {"just over its top", {10, 2.03f, -5}, {0, 0, 1}, 10, -1},
      {"past its end", {20.1f, 1, -5}, {0, 0, 1}, 10, -1},
      {"short of it", {10, 1, -5}, {0, 0, 1}, 4.9f, -1},
      {"slanting down onto it near its top", {10, 2.2f, -0.5f}, {0, -0.7071068f, 0.7071068f}, 2, 0.7071068f},
      {"down along its face", {10, 3, 0}, {0, -1, 0}, 2, -1},  // in its plane: no hit
      {"along it, beside", {-5, 1, 0.2f}, {1, 0, 0}, 40, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found = Physics::Raycast(t.TransformPoint(c.from), t.TransformDirection(c.direction), c.reach, &hit);
    ASSERT_EQ(found, c.distance >= 0);
    if (found) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
  }
}

TEST_F(Queries, RayCanPassThroughOneBody) {
  MeshGround();
  GameObject& bike = Box("bike", {0, 1, 0}, {1, 1, 2});
  Rigidbody& rb = Body(bike, 1, true);
  // The mirror has no body of its own; as a child of the bike it must be skipped together with it.
  Box("mirror", {0, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, false, &bike.transform());
  Box("other", {0, 1, 3}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::RaycastExcept(rb, {0, 1, 0}, {0, -1, 0}, 5, &hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "ground");
  ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, 5, &hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "bike");
  // The bike fills z -1 to 1 on this path and is skipped; the next solid starts at z 2.5.
  ASSERT_TRUE(Physics::RaycastExcept(rb, {0, 1, -5}, {0, 0, 1}, 20, &hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "other");
}

TEST_F(Queries, RaysSeeStaticCollidersMovedByCodeAfterTheNextStepOrASync) {
  GameObject& wall = Box("wall", {0, 0, 10}, {4, 4, 1});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20));
  wall.transform().SetPosition({50, 0, 10});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20));  // still where the world last saw it
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20));
  wall.transform().SetPosition({0, 0, 10});
  engine.RunFor(0.05);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20));
  wall.GetComponent<BoxCollider>()->SetSize({4, 4, 8});  // a change of shape is seen at once
  RaycastHit hit;
  // No sync is called after SetSize: the wall now reaches 4 to either side of z 10, so its face is
  // at 6.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, &hit));
  EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
}

// Rays answered from the index must be the broadphase walk's answers exactly, whatever they
// meet: props of every shape, meshes, compound and kinematic bodies, triggers, other layers, an
// ignored body, twin boxes tying for the nearest, objects moved, added and removed.
TEST_F(Queries, RaysAnswerAsTheBroadphaseWalkDoes) {
  unsigned seed = 12345;
  auto uniform = [&](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  auto somewhere = [&](float height) { return Vector3{uniform(-60, 60), uniform(0, height), uniform(-60, 60)}; };
  MeshGround();
  Box("plate", {0, -0.5f, 0}, {150, 1, 150});  // level with the ground's top
  Box("twin", {5, 1, 5}, {2, 2, 2});
  Box("twin", {5, 1, 5}, {2, 2, 2});
  std::vector<GameObject*> props;
  for (int i = 0; i < 60; ++i) {
    GameObject& o = Box("prop", somewhere(3), {uniform(0.3f, 3), uniform(0.3f, 3), uniform(0.3f, 14)}, i % 4 == 0);
    o.transform().SetEulerAngles({0, uniform(0, 360), 0});
    if (i % 7 == 0) o.SetLayer(8);
    props.push_back(&o);
  }
  for (int i = 0; i < 10; ++i) {
    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetPosition(somewhere(3));
    ball.AddComponent<SphereCollider>().SetRadius(uniform(0.2f, 2));
    GameObject& pill = GameObject::Create("pill");
    pill.transform().SetPosition(somewhere(3));
    pill.transform().SetEulerAngles({uniform(0, 90), 0, 0});
    pill.AddComponent<CapsuleCollider>().SetHeight(uniform(1, 4));
  }
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 10; ++i) {
    GameObject& bike = Box("bike", somewhere(3) + Vector3{0, 2, 0}, {0.6f, 1, 2});
    Box("rider", {0, 1, 0}, {0.5f, 1, 0.5f}, false, &bike.transform());
    Box("kick", {0, 0, 1.5f}, {1, 1, 1}, true, &bike.transform());
    bodies.push_back(&Body(bike, 10, i % 2 == 0));
  }

  PhysicsWorld& world = PhysicsWorld::Get();
  int hits = 0;
  auto compare = [&](const char* when) {
    SCOPED_TRACE(when);
    for (int i = 0; i < 1500; ++i) {
      Vector3 from = somewhere(6), direction{uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)};
      if (i % 5 == 0) direction = {0, -1, 0};
      if (i % 5 == 1) direction = {i % 2 ? 1.0f : 0.0f, 0, i % 2 ? 0.0f : -1.0f};
      if (i % 50 == 2) from = {uniform(4.5f, 5.5f), 3, uniform(4.5f, 5.5f)}, direction = {0, -1, 0};  // onto the twins
      const float reach = i % 100 == 3 ? 400 : uniform(0.5f, 40);
      const int mask = i % 3 == 0 ? kAllLayers : i % 3 == 1 ? kDefaultRaycastLayers : ~(1 << 8);
      const Rigidbody* ignored = i % 4 == 0 ? bodies[static_cast<std::size_t>(i / 4) % bodies.size()] : nullptr;
      RaycastHit indexed, walked;
      const bool found = world.Raycast(ignored, from, direction, reach, &indexed, mask);
      ASSERT_EQ(found, world.RaycastByWalk(ignored, from, direction, reach, &walked, mask)) << i;
      if (!found) continue;
      ++hits;
      ASSERT_EQ(indexed.collider.get(), walked.collider.get()) << i;
      ASSERT_EQ(indexed.distance, walked.distance) << i;
      ASSERT_EQ(indexed.normal, walked.normal) << i;
      ASSERT_EQ(indexed.point, walked.point) << i;
    }
  };
  compare("as built");
  for (int i = 0; i < 6; ++i) Destroy(*props[static_cast<std::size_t>(i) * 9]);
  for (int i = 0; i < 10; ++i) Box("late", somewhere(3), {1, 1, 1});
  for (std::size_t i = 0; i < bodies.size(); i += 2) bodies[i]->transform().SetPosition(somewhere(3));
  engine.RunFor(0.3);
  compare("moved, added and removed");
  EXPECT_GT(hits, 1000);
}

// A ball swept along: where its centre stops short of the first solid collider, past triggers,
// other layers, the ignored body and whatever it starts touching.
TEST_F(Queries, SphereStopsWhereItFirstTouchesASolid) {
  MeshGround();
  Box("gate", {0, 1, 3}, {4, 4, 0.2f}, true);
  Box("glass", {0, 1, 4}, {4, 4, 0.2f}).SetLayer(kIgnoreRaycastLayer);
  GameObject& bike = Box("bike", {0, 1, 6}, {1, 1, 2});
  Rigidbody& rb = Body(bike, 1, true);
  Box("wall", {0, 1, 10}, {4, 4, 1});
  Box("touching", {0, 1, -0.6f}, {1, 1, 0.4f});  // 0.2 m behind the start: inside the ball
  EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 20)) << "nothing is seen before the world has it";
  engine.RunFor(0.05);

  const struct {
    const char* name;
    Vector3 origin, direction;
    float radius, maxDistance;
    const Rigidbody* ignored;
    const char* hit;  // nullptr: no hit
    float distance;
  } cases[] = {
      {"first solid past the trigger and glass", {0, 1, 0}, {0, 0, 1}, 0.5f, 20, nullptr, "bike", 4.5f},
      {"through the ignored body", {0, 1, 0}, {0, 0, 2}, 0.5f, 20, &rb, "wall", 9.0f},
      {"a wider ball touches sooner", {0, 1, 0}, {0, 0, 1}, 1.0f, 20, &rb, "wall", 8.5f},
      {"down onto the ground mesh", {30, 5, 30}, {0, -1, 0}, 0.5f, 20, nullptr, "ground", 4.5f},
      {"what it starts touching is passed", {0, 1, 0}, {0, 0, -1}, 0.5f, 20, nullptr, nullptr, 0},
      {"too short", {0, 1, 0}, {0, 0, 1}, 0.5f, 4, nullptr, nullptr, 0},
      {"no direction", {0, 1, 0}, {0, 0, 0}, 0.5f, 20, nullptr, nullptr, 0},
      {"no radius", {0, 1, 0}, {0, 0, 1}, 0, 20, nullptr, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool any = Physics::SphereCast(c.origin, c.radius, c.direction, c.maxDistance, &hit, kDefaultRaycastLayers, c.ignored);
    ASSERT_EQ(any, c.hit != nullptr);
    if (!any) continue;
    EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 20, &hit));
  ExpectNear(hit.point, {0, 1, 5}, 0.02f);
  ExpectNear(hit.normal, {0, 0, -1}, 0.02f);
}

// Balls passing a moved, turned and stretched mesh meet it exactly when it comes within their
// radius, however near they pass without touching.
TEST_F(Queries, BallsMeetAMeshOnlyWithinTheirRadius) {
  GameObject& deck = GameObject::Create("deck");  // 20 m square once stretched, top at y = 10
  deck.AddComponent<MeshCollider>().SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
  deck.transform().SetPosition({200, 10, 0});
  deck.transform().SetEulerAngles({0, 45, 0});
  deck.transform().SetLocalScale({2, 1, 2});
  engine.RunFor(0.05);
  const struct {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    float distance;  // < 0: no hit
  } cases[] = {
      {"down onto its middle", {200, 13, 0}, {0, -1, 0}, 2.55f, 2.5f},
      {"down, stopping just short", {200, 13, 0}, {0, -1, 0}, 2.45f, -1},
      {"slanting down onto it", {195, 13, 0}, {1, -1, 0}, 3.6f, 3.5355f},
      {"slanting, stopping just short", {195, 13, 0}, {1, -1, 0}, 3.5f, -1},
      {"across, just clear of it", {170, 10.55f, 0}, {1, 0, 0}, 60, -1},
      {"across, grazing its edge", {170, 10.45f, 0}, {1, 0, 0}, 60, 15.6f},
      {"down beside its corner", {200, 13, 14.9f}, {0, -1, 0}, 6, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool any = Physics::SphereCast(c.origin, 0.5f, c.direction, c.maxDistance, &hit);
    ASSERT_EQ(any, c.distance >= 0);
    if (any) {
      EXPECT_NEAR(hit.distance, c.distance, 0.3f);
    }
  }
}

}  // namespace
}  // namespace engine::testing
