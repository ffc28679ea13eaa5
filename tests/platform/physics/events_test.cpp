// Trigger and collision events: who gets them, when, and when they stop.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/trace.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine::testing {
namespace {

using Events = PhysicsTest;

// A body crossing a 2 m gate at 5 m/s, without gravity; it starts 3 m before the gate.
struct Crossing {
  GameObject* gate;
  GameObject* rider;
  Probe* atGate;
  Probe* atRider;
};

// Builds the scene on the fixture passed in. A dynamic rider gets its speed here; a kinematic one
// gets none, and the caller has to move it each frame. Both objects carry a probe, so each side of
// the pair can be checked, and the caller destroys both.
Crossing Cross(PhysicsTest& t, bool kinematic) {
  Crossing c;
  c.gate = &t.Box("gate", {0, 0, 0}, {4, 4, 2}, true);
  c.atGate = &c.gate->AddComponent<Probe>();
  c.rider = &t.Box("rider", {0, 0, -3}, {1, 1, 1});
  Rigidbody& rb = c.rider->AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  rb.SetKinematic(kinematic);
  if (!kinematic) rb.SetVelocity({0, 0, 5});
  c.atRider = &c.rider->AddComponent<Probe>();
  return c;
}

TEST_F(Events, DynamicAndKinematicBodiesCrossATrigger) {
  for (bool kinematic : {false, true}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
    Crossing c = Cross(*this, kinematic);
    // 120 frames at 60 per second are 2 s, or 10 m at 5 m/s: from z = -3 to 7, well past the point
    // at 1.5 where the rider leaves the gate.
    for (int frame = 0; frame < 120; ++frame) {
      // Moves at the same 5 m/s as the dynamic rider, so both rounds can share the expected
      // counts.
      if (kinematic) c.rider->transform().Translate({0, 0, 5.0f / 60.0f}, Space::World);
      engine.RunFrame();
    }
    // Both sides must tell the same story, each naming the other object.
    for (Probe* p : {c.atGate, c.atRider}) {
      const std::string other = p == c.atGate ? "rider" : "gate";
      EXPECT_EQ(p->Count("enter:" + other), 1);
      EXPECT_EQ(p->Count("exit:" + other), 1);
      // Inside from 1.5 m before the gate's centre to 1.5 m after: 0.6 s, 30 steps.
      EXPECT_NEAR(p->Count("stay:" + other), 30, 2);
      EXPECT_LT(p->First("enter:" + other), p->First("stay:" + other));
      EXPECT_LT(p->First("stay:" + other), p->First("exit:" + other));
    }
    Destroy(*c.gate);
    Destroy(*c.rider);
    engine.RunFrame();
  }
}

// A kinematic body brought up to date before the step (by a sync, as a ray does), then moved
// again or not: the step, and a ray after it, see it where it ended up.
TEST_F(Events, AKinematicBodyMovedAfterASyncIsSeenWhereItEndsUp) {
  Box("gate", {0, 0, 0}, {4, 4, 2}, true);
  enum class Then { Stays, MovedByItsTransform, MovedByMovePosition };
  struct Case {
    const char* name;
    Then then;
    bool inside;
  };
  const Case cases[] = {
      {"stays in the gate", Then::Stays, true},
      {"moved out by its transform", Then::MovedByItsTransform, false},
      {"moved out by MovePosition", Then::MovedByMovePosition, false},
  };
  auto& world = PhysicsWorld::Get();
  const Vector3 out{0, 0, -10};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& rider = Box("rider", out, {1, 1, 1});
    Rigidbody& rb = Body(rider, 1, true);
    auto& log = rider.AddComponent<Probe>();
    world.Step(Engine::kFixedStep);
    rider.transform().SetPosition({0, 0, 0});
    Physics::SyncTransforms();
    if (c.then == Then::MovedByItsTransform) rider.transform().SetPosition(out);
    if (c.then == Then::MovedByMovePosition) rb.MovePosition(out);
    world.Step(Engine::kFixedStep);
    EXPECT_EQ(log.Count("enter:gate"), c.inside ? 1 : 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast((c.inside ? Vector3::zero() : out) + Vector3{0, 5, 0}, {0, -1, 0}, 10, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "rider");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    Destroy(rider);
    engine.RunFrame();
  }
}

TEST_F(Events, ChildColliderOfABodyReportsToItsObjectAndTheBodys) {
  GameObject& gate = Box("gate", {0, 0, 0}, {4, 4, 2}, true);
  auto& atGate = gate.AddComponent<Probe>();
  GameObject& bike = GameObject::Create("bike");
  bike.transform().SetPosition({0, 0, -4});
  auto& rb = bike.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  auto& atBike = bike.AddComponent<Probe>();
  // The position is in world space even with a parent, so the wheel is 2 m ahead of the bike with
  // its front at z = -1.75. It travels 2.5 m below, which takes it into the gate that begins at
  // -1.
  GameObject& wheel = Box("wheel", {0, 0, -2}, {0.5f, 0.5f, 0.5f}, false, &bike.transform());
  auto& atWheel = wheel.AddComponent<Probe>();
  // One frame lets the wheel's collider join the bike's body before that is checked.
  engine.RunFrame();
  ASSERT_EQ(wheel.GetComponent<Collider>()->attachedRigidbody(), &rb);
  rb.SetVelocity({0, 0, 5});
  engine.RunFor(0.5);
  // The gate is told of the object that holds the collider, the wheel, not of the bike that holds
  // the body.
  EXPECT_EQ(atGate.Count("enter:wheel"), 1);
  EXPECT_EQ(atWheel.Count("enter:gate"), 1);
  EXPECT_EQ(atBike.Count("enter:gate"), 1);  // the body's object hears its child's contact
  EXPECT_GT(atBike.Count("stay:gate"), 0);
}

// Adds a probe to another object at its first stay.
class ProbeAdder : public Behaviour {
 public:
  void OnTriggerStay(Collider&) override {
    if (target && !added) added = &target->AddComponent<Probe>();
  }
  GameObject* target = nullptr;
  Probe* added = nullptr;
};

// Stays go to the listeners the objects have at each event: added between steps (to the
// collider's object or its body's), destroyed, or added by the other side's callback during
// the very event.
TEST_F(Events, StaysReachTheListenersTheObjectsHaveAtEachEvent) {
  GameObject& gate = Box("gate", {0, 0, 0}, {4, 4, 4}, true);
  auto& adder = gate.AddComponent<ProbeAdder>();
  GameObject& bike = GameObject::Create("bike");
  Body(bike, 1, true);
  GameObject& seat = Box("seat", {0, 0, 0}, {1, 1, 1}, false, &bike.transform());
  adder.target = &seat;
  auto& first = seat.AddComponent<Probe>();
  for (int frame = 0; frame < 10 && !adder.added; ++frame) engine.RunFrame();
  // The adder ran before the seat's side heard the event: its probe heard the same stay.
  ASSERT_NE(adder.added, nullptr);
  EXPECT_EQ(adder.added->Count("stay:gate"), 1);
  ASSERT_GT(first.Count("stay:gate"), 0);

  auto& onBody = bike.AddComponent<Probe>();
  engine.RunFor(0.1);
  const int bodyStays = onBody.Count("stay:gate");
  EXPECT_GT(bodyStays, 0);

  auto& onSeat = seat.AddComponent<Probe>();
  Destroy(first);  // freed at the frame's end: a stay delivered to it after would be a use after free
  engine.RunFor(0.1);
  EXPECT_GT(onSeat.Count("stay:gate"), 0);
  EXPECT_EQ(onBody.Count("stay:gate"), bodyStays + onSeat.Count("stay:gate"));
  EXPECT_EQ(adder.added->Count("stay:gate"), 1 + onBody.Count("stay:gate"));
}

// Which pairs make events: a trigger and a body, or a dynamic body against a solid.
TEST_F(Events, PairRule) {
  enum Kind { Static, Kinematic, Dynamic };
  struct Case {
    const char* name;
    Kind a;
    bool aTrigger;
    Kind b;
    bool bTrigger;
    const char* expected;  // what b's probe logs first, or "" for nothing
  };
  const Case cases[] = {
      {"static trigger, static solid", Static, true, Static, false, ""},
      {"static trigger, static trigger", Static, true, Static, true, ""},
      {"static solid, static solid", Static, false, Static, false, ""},
      {"static trigger, kinematic solid", Static, true, Kinematic, false, "enter:a"},
      {"static solid, kinematic trigger", Static, false, Kinematic, true, "enter:a"},
      {"static trigger, kinematic trigger", Static, true, Kinematic, true, "enter:a"},
      {"static solid, kinematic solid", Static, false, Kinematic, false, ""},
      {"kinematic solid, kinematic solid", Kinematic, false, Kinematic, false, ""},
      {"static solid, dynamic solid", Static, false, Dynamic, false, "hit:a"},
      {"kinematic solid, dynamic solid", Kinematic, false, Dynamic, false, "hit:a"},
      {"static trigger, dynamic solid", Static, true, Dynamic, false, "enter:a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& a = Box("a", {0, 0, 0}, {2, 2, 2}, c.aTrigger);
    // Overlaps a from the start (b spans y from 0 to 1, a from -1 to 1), so a pair that makes
    // events does so within the 0.1 s run.
    GameObject& b = Box("b", {0, 0.5f, 0}, {1, 1, 1}, c.bTrigger);
    for (auto [o, kind] : {std::pair{&a, c.a}, std::pair{&b, c.b}}) {
      // Static means a collider with no Rigidbody at all.
      if (kind == Static) continue;
      auto& rb = o->AddComponent<Rigidbody>();
      rb.SetKinematic(kind == Kinematic);
      // Without gravity the dynamic bodies do not fall out of the overlap.
      rb.SetUseGravity(false);
    }
    auto& probe = b.AddComponent<Probe>();
    engine.RunFor(0.1);
    if (*c.expected) {
      // Must stop the test here, since front() on an empty log is undefined.
      ASSERT_FALSE(probe.log.empty());
      // Only the first entry counts: stays may follow it while the pair overlaps.
      EXPECT_EQ(probe.log.front(), c.expected);
    } else {
      // The streamed text is evaluated only when the check fails, and then the log has an entry
      // for front() to return.
      EXPECT_TRUE(probe.log.empty()) << probe.log.front();
    }
    Destroy(a);
    Destroy(b);
    engine.RunFrame();
  }
}

// Triggers against a road mesh get an exact overlap test of their own: check it against the geometry.
TEST_F(Events, TriggersOverARoadMeshOverlapExactly) {
  GameObject& road = MeshGround(10);  // 20 m square at y = 0
  road.SetTag("roads");
  struct Case {
    const char* name;
    bool sphere;
    Vector3 at;
    Vector3 euler;
    bool inside;
  };
  // Boxes have a half size of 0.5 and balls a radius of 0.5. At 40 degrees a box reaches 0.5 *
  // (cos 40 + sin 40) = 0.70 below its centre, so at y = 0.6 it dips 0.1 into the road; untilted
  // it would clear it by 0.1. The ball beside the corner is 0.4 * sqrt(2) = 0.57 m away: its
  // bounding box overlaps the road but the ball does not, so a test of bounds alone would get it
  // wrong.
  const Case cases[] = {
      {"box resting in the road", false, {0, 0.4f, 0}, {0, 0, 0}, true},
      {"box just above it", false, {0, 0.52f, 0}, {0, 0, 0}, false},
      {"box tilted down into it", false, {0, 0.6f, 0}, {0, 0, 40}, true},  // a corner reaches 0.6 - 0.7
      {"box past the road's edge", false, {10.6f, 0, 0}, {0, 0, 0}, false},
      {"box over the edge", false, {10.4f, 0, 0}, {0, 0, 0}, true},
      {"ball touching", true, {3, 0.45f, -2}, {0, 0, 0}, true},
      {"ball above", true, {3, 0.55f, -2}, {0, 0, 0}, false},
      {"ball beside the corner", true, {10.4f, 0, 10.4f}, {0, 0, 0}, false},  // 0.57 m from the corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& probe = GameObject::Create("probe");
    probe.transform().SetPosition(c.at);
    probe.transform().SetEulerAngles(c.euler);
    if (c.sphere) {
      auto& ball = probe.AddComponent<SphereCollider>();
      ball.SetRadius(0.5f);
      ball.SetTrigger(true);
    } else {
      auto& box = probe.AddComponent<BoxCollider>();
      box.SetTrigger(true);
    }
    // The road has no body, and two static colliders make no events, so the probe needs one.
    // Kinematic, it also stays exactly where the case puts it.
    Body(probe, 1, true);
    auto& log = probe.AddComponent<Probe>();
    engine.RunFor(0.1);
    EXPECT_EQ(log.Count("enter:ground"), c.inside ? 1 : 0);
    EXPECT_EQ(log.Count("exit:ground"), 0);
    if (c.inside) {
      // 2 m up clears the road in each inside case, the lowest of which starts at y = 0.
      probe.transform().Translate({0, 2, 0}, Space::World);  // lifted clear: it leaves
      engine.RunFor(0.1);
      EXPECT_EQ(log.Count("exit:ground"), 1);
    }
    Destroy(probe);
    engine.RunFrame();
  }
}

// Leaving the world is immediate and silent: no exit, no further stays, on either side.
TEST_F(Events, LeavingTheWorldEndsEventsWithoutAnExit) {
  enum How { DeactivateObject, DisableCollider, DestroyObject };
  for (How how : {DeactivateObject, DisableCollider, DestroyObject}) {
    SCOPED_TRACE(how);
    GameObject& gate = Box("gate", {0, 0, 0}, {4, 4, 4}, true);
    auto& atGate = gate.AddComponent<Probe>();
    GameObject& rider = Box("rider", {0, 0, 0}, {1, 1, 1});
    Body(rider, 1, true);
    engine.RunFor(0.2);
    ASSERT_EQ(atGate.Count("enter:rider"), 1);
    if (how == DeactivateObject) rider.SetActive(false);
    if (how == DisableCollider) rider.GetComponent<Collider>()->SetEnabled(false);
    if (how == DestroyObject) Destroy(rider);
    // Asked before another step runs, so the rider has to be gone at once. The ray also passes
    // through the gate, which it ignores because the gate is a trigger.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10));
    // Drops the enter and stays logged so far, so that an entry found below can only be a late
    // event.
    atGate.log.clear();
    engine.RunFor(0.2);
    EXPECT_TRUE(atGate.log.empty());
    if (how == DeactivateObject) {
      rider.SetActive(true);  // back in: a fresh enter
      engine.RunFor(0.1);
      EXPECT_EQ(atGate.Count("enter:rider"), 1);
    }
    Destroy(gate);
    // In the DestroyObject round the rider is already gone and must not be touched again.
    if (how != DestroyObject) Destroy(rider);
    engine.RunFrame();
  }
}

// A receiver that switches off the other side in its callback: nobody hears of that pair again.
class Catcher : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

TEST_F(Events, AReceiverMayRemoveTheOtherSideInItsCallback) {
  GameObject& gate = Box("gate", {0, 0, 0}, {4, 4, 4}, true);
  // Added before the probe, so its callback runs first. In the other order the probe would log the
  // enter before the rider is switched off.
  gate.AddComponent<Catcher>();
  auto& atGate = gate.AddComponent<Probe>();
  GameObject& rider = Box("rider", {0, 0, 0}, {1, 1, 1});
  Body(rider, 1, true);
  auto& atRider = rider.AddComponent<Probe>();
  engine.RunFor(0.2);
  EXPECT_TRUE(atRider.log.empty());  // gone before its own side was told
  EXPECT_TRUE(atGate.log.empty());   // the catcher ran first: the probe after it is not called
  EXPECT_FALSE(rider.activeSelf());
}

// Game code freezes a vehicle it caught while the vehicle stays in its volume: the pair goes on.
class Freezer : public Behaviour {
 public:
  void OnTriggerStay(Collider& other) override {
    // Acts on the fifth stay alone, in the middle of event delivery. The other collider must
    // belong to a body, as the car's does here.
    if (++stays == 5) other.attachedRigidbody()->SetKinematic(true);
  }
  int stays = 0;
};

TEST_F(Events, SwitchingKinematicInsideACallbackKeepsThePair) {
  GameObject& volume = Box("volume", {0, 0, 0}, {6, 6, 6}, true);
  auto& freezer = volume.AddComponent<Freezer>();
  auto& log = volume.AddComponent<Probe>();
  GameObject& car = Box("car", {0, 0, 0}, {1, 1, 1});
  Rigidbody& rb = Body(car);
  rb.SetUseGravity(false);
  rb.SetVelocity({0, 0, 1});
  // 1 s is 50 steps, so more than 40 stays show that the pair went on long after the freeze at the
  // fifth. By then the car has moved about 0.1 m and is still deep inside the volume, which
  // reaches 3 m each way.
  engine.RunFor(1.0);
  EXPECT_TRUE(rb.isKinematic());
  EXPECT_EQ(log.Count("enter:car"), 1);
  EXPECT_EQ(log.Count("exit:car"), 0);
  // Two receivers on the same object must hear the same number of stays, including the one in
  // which the switch happens.
  EXPECT_EQ(freezer.stays, log.Count("stay:car"));
  EXPECT_GT(freezer.stays, 40);
  const Vector3 held = car.transform().position();
  engine.RunFor(0.5);
  // Exact equality is meant: still moving at 1 m/s, the car would be 0.5 m further on.
  EXPECT_EQ(car.transform().position(), held);
}

TEST_F(Events, CollisionEnterOnceWithTheOtherSideAndItsMotion) {
  GameObject& ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& atGround = ground.AddComponent<Probe>();
  GameObject& crate = Box("crate", {0, 2.5f, 0}, {1, 1, 1});
  Rigidbody& rb = Body(crate, 5);
  auto& atCrate = crate.AddComponent<Probe>();
  engine.RunFor(3.0);  // falls 2 m, lands at about 6.3 m/s, then rests
  // Later checks read the last collision, which has content only if one arrived, so this stops the
  // test.
  ASSERT_EQ(atCrate.Count("hit:ground"), 1);
  EXPECT_EQ(atGround.Count("hit:crate"), 1);
  const Collision& c = atCrate.last;
  EXPECT_EQ(c.collider.get(), ground.GetComponent<Collider>());
  // The ground has no Rigidbody, so the crate is given a collider but no body; the ground's side
  // gets the crate's.
  EXPECT_FALSE(c.rigidbody);
  // The sign follows the receiver: its own velocity minus the other's. The crate sees -6.3, the
  // ground 0 - (-6.3) = 6.3. Contact normals flip in the same way and point towards the receiver.
  EXPECT_NEAR(c.relativeVelocity.y, -6.3f, 0.5f);
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_GT(c.contacts[0].normal.y, 0.9f);  // from the ground towards the crate
  EXPECT_EQ(atGround.last.rigidbody.get(), &rb);
  EXPECT_GT(atGround.last.relativeVelocity.y, 6.0f);
  EXPECT_LT(atGround.last.contacts[0].normal.y, -0.9f);
}

TEST_F(Events, TraceWritesEachPairEnterOnce) {
  // The process id keeps test processes running at the same time from writing to one file.
  const auto path = std::filesystem::temp_directory_path() / ("physics_trace_" + std::to_string(::getpid()) + ".jsonl");
  engine.SetTrace(Trace::Open(path));
  GameObject& track = GameObject::Create("track");
  // Parented to the track, so the trace has to write the path track/gate and not just the name.
  GameObject& gate = Box("gate", {0, 0, 0}, {4, 4, 4}, true, &track.transform());
  gate.SetTag("Finish");
  gate.AddComponent<Probe>();
  gate.AddComponent<Probe>();  // two receivers, still one line
  GameObject& bike = Box("bike", {0, 0, 0}, {1, 1, 1});
  bike.SetTag("Player");
  Body(bike);
  // The top is at y = -2.5 and the bike's underside starts at -0.5, so the bike falls 2 m in about
  // 0.64 s and lands within the run. That gives the single collision line. It comes to rest at y =
  // -2, still overlapping the gate.
  GameObject& ground = Box("ground", {0, -3, 0}, {20, 1, 20});
  engine.RunFor(1.5);
  // Detached first, so nothing more is written while the file is read back.
  engine.SetTrace(nullptr);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(path);
  const std::string all = text.str();
  // Counts how often a piece of text occurs, moving on by one character after each match.
  auto count = [&](const std::string& s) {
    int n = 0;
    for (auto at = all.find(s); at != std::string::npos; at = all.find(s, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(R"("ev":"trigger","a":"track/gate","a_tag":"Finish","b":"bike","b_tag":"Player")"), 1) << all;
  EXPECT_EQ(count(R"("ev":"collision")"), 1) << all;
  // Together with the full line above, this shows that no other pair wrote a trigger line, not
  // even the gate and the ground.
  EXPECT_EQ(count(R"("ev":"trigger")"), 1) << all;
  (void)ground;
}

}  // namespace
}  // namespace engine::testing
