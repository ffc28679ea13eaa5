// Bodies: gravity, resting on meshes, forces in each mode, kinematic switching, teleports, joints.
#include <cmath>

#include "platform/engine/log.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/hinge_joint.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine::testing {
namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, ABoxDroppedOnAMeshComesToRestFlatWhereItFell) {
  MeshGround();
  // The box is 0.5 m high, so at rest its centre is at y = 0.25.
  GameObject& crate = Box("crate", {3, 2, -4}, {1, 0.5f, 2});
  crate.transform().SetEulerAngles({0, 30, 0});
  Rigidbody& rb = Body(crate, 10);
  engine.RunFor(4.0);
  ExpectNear(crate.transform().position(), {3, 0.25f, -4}, 0.03f);
  // The 30 degree yaw must survive the landing, so this catches both a tilt and a spin.
  EXPECT_LT(Quaternion::Angle(crate.transform().rotation(), Quaternion::Euler(0, 30, 0)), 1.0f);
  EXPECT_LT(rb.velocity().magnitude(), 0.01f);
}

TEST_F(Bodies, ScaleAppliesToShapes) {
  Box("floor", {0, -0.5f, 0}, {50, 1, 50});
  GameObject& ball = GameObject::Create("ball");
  ball.transform().SetPosition({0, 3, 0});
  ball.transform().SetLocalScale({2, 3, 1});
  ball.AddComponent<SphereCollider>().SetRadius(0.5f);  // radius scaled by the largest axis: 1.5 m
  Body(ball);
  GameObject& pill = GameObject::Create("pill");
  pill.transform().SetPosition({5, 3, 0});
  pill.transform().SetEulerAngles({0, 0, 90});  // lying down
  auto& capsule = pill.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.25f);
  capsule.SetHeight(2);
  // Upright, this 2 m capsule would rest with its centre at y = 1. Lying down it rests at its
  // radius, 0.25, and the frozen rotation keeps it lying.
  Body(pill).SetFreezeRotation(true);
  engine.RunFor(3.0);
  EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.03f);
  EXPECT_NEAR(pill.transform().position().y, 0.25f, 0.03f);
  EXPECT_NEAR(ball.GetComponent<Collider>()->bounds().size().x, 3.0f, 0.1f);
}

// Each force mode changes a 2 kg body's velocity by the amount its units say, in one step.
TEST_F(Bodies, ForceModes) {
  struct Case {
    ForceMode mode;
    float expected;  // m/s after one 0.02 s step from rest, for an input of 10
  };
  // For 2 kg these come to 0.1, 0.2, 5 and 10 m/s: mass divides Force and Impulse, and the step
  // length scales Force and Acceleration.
  const Case cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                        {ForceMode::Acceleration, 10.0f * 0.02f},
                        {ForceMode::Impulse, 10.0f / 2},
                        {ForceMode::VelocityChange, 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject& o = Box("o", {0, 10, 0}, {1, 1, 1});
    Rigidbody& rb = Body(o, 2);
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0);
    engine.RunFrames(2);  // one step: the body is in the world and at rest
    rb.AddForce({10, 0, 0}, c.mode);
    rb.AddTorque({0, 10, 0}, c.mode);
    engine.RunFrames(2);
    EXPECT_NEAR(rb.velocity().x, c.expected, 1e-3f);
    // Only the direction of the spin is checked, as its size also depends on the box's inertia.
    EXPECT_GT(rb.angularVelocity().y, 0.0f);
    // The next round puts its box in the same place, so this one has to be gone first.
    Destroy(o);
    engine.RunFrame();
  }
}

TEST_F(Bodies, ForceAtAPointOffCentreTurnsTheBodyUnlessRotationIsFrozen) {
  for (bool frozen : {false, true}) {
    GameObject& o = Box("o", {0, 10, 0}, {2, 1, 1});
    Rigidbody& rb = Body(o);
    rb.SetUseGravity(false);
    rb.SetFreezeRotation(frozen);
    engine.RunFrames(2);
    // The point is the right end of a box 2 m wide centred on x = 0. The arm (1, 0, 0) crossed
    // with the impulse (0, 0, 5) gives (0, -5, 0), hence the negative spin about y below.
    rb.AddForceAtPosition({0, 0, 5}, {1, 10, 0}, ForceMode::Impulse);
    engine.RunFor(0.2);
    // Where the impulse acts changes the spin but not the speed of the centre, so this holds in
    // both rounds.
    EXPECT_NEAR(rb.velocity().z, 5.0f, 1e-3f);
    if (frozen) {
      EXPECT_LT(Quaternion::Angle(o.transform().rotation(), Quaternion::identity()), 0.01f);
    } else {
      EXPECT_LT(rb.angularVelocity().y, -1.0f);  // pushed forward at its right end: it turns left
    }
    Destroy(o);
    engine.RunFrame();
  }
}

TEST_F(Bodies, ASleepingBodyWakesWhenPushed) {
  Box("floor", {0, -0.5f, 0}, {50, 1, 50});
  GameObject& o = Box("o", {0, 0.5f, 0}, {1, 1, 1});
  Rigidbody& rb = Body(o);
  // Lets the box settle on the floor before it is put to sleep.
  engine.RunFor(0.5);
  rb.Sleep();
  EXPECT_TRUE(rb.IsSleeping());
  engine.RunFor(0.5);
  EXPECT_TRUE(rb.IsSleeping());
  rb.AddForce({0, 0, 3}, ForceMode::VelocityChange);
  // Checked before another step runs: the push itself has to wake the body.
  EXPECT_FALSE(rb.IsSleeping());
  engine.RunFor(0.2);
  // 3 m/s for 0.2 s would be 0.6 m without friction, so 0.2 m leaves room for the floor to slow
  // the box.
  EXPECT_GT(o.transform().position().z, 0.2f);
  rb.Sleep();
  rb.WakeUp();
  EXPECT_FALSE(rb.IsSleeping());
}

TEST_F(Bodies, DragSlowsAsConfigured) {
  GameObject& o = Box("o", {0, 10, 0}, {1, 1, 1});
  Rigidbody& rb = Body(o);
  rb.SetUseGravity(false);
  rb.SetDrag(0.51f);
  rb.SetVelocity({10, 0, 0});
  engine.RunFor(1.0);  // 50 steps of v /= 1 + 0.51 * 0.02
  // About 6.02 m/s. One step more or less would shift this by 0.06, more than the tolerance, so
  // the number of steps is checked too.
  EXPECT_NEAR(rb.velocity().x, 10.0f / std::pow(1.0102f, 50.0f), 0.05f);
}

TEST_F(Bodies, SwitchingKinematicHoldsThenReleases) {
  Box("floor", {0, -0.5f, 0}, {50, 1, 50});
  GameObject& o = Box("o", {0, 20, 0}, {1, 1, 1});
  Rigidbody& rb = Body(o);
  engine.RunFor(0.5);
  // Half a second of free fall covers about 1.2 m, which puts the box near y = 18.8.
  const float falling = o.transform().position().y;
  ASSERT_LT(falling, 19.0f);
  rb.SetKinematic(true);
  engine.RunFor(0.5);
  EXPECT_FLOAT_EQ(o.transform().position().y, falling);  // frozen in the air
  EXPECT_EQ(rb.velocity(), Vector3::zero());
  o.transform().SetPosition({4, 10, 0});  // a kinematic body follows its transform
  engine.RunFor(0.1);
  ExpectNear(rb.position(), {4, 10, 0}, 1e-4f);
  rb.SetKinematic(false);
  // From rest it drops about 1.2 m, to near 8.8. Had it kept the 4.9 m/s it had before the switch,
  // it would fall some 2.5 m further and miss the range checked below.
  engine.RunFor(0.5);
  EXPECT_LT(o.transform().position().y, 9.0f);  // from rest again
  EXPECT_GT(o.transform().position().y, 8.0f);
  // No step runs between the push and the switch, so the pending impulse has to be dropped rather
  // than move the body now or on its release.
  rb.AddForce({1000, 0, 0}, ForceMode::Impulse);
  rb.SetKinematic(true);
  engine.RunFor(0.1);
  EXPECT_NEAR(o.transform().position().x, 4.0f, 1e-4f);
}

TEST_F(Bodies, MovingTheTransformTeleportsADynamicBodyKeepingItsVelocity) {
  GameObject& o = Box("o", {0, 10, 0}, {1, 1, 1});
  Rigidbody& rb = Body(o);
  rb.SetUseGravity(false);
  rb.SetVelocity({1, 0, 0});
  engine.RunFor(0.5);
  // The first half second took the box to x = 0.5. The jump replaces that position, and 0.5 s more
  // at 1 m/s ends at 100.5.
  o.transform().SetPosition({100, 50, 0});
  o.transform().SetEulerAngles({0, 90, 0});
  engine.RunFor(0.5);
  ExpectNear(o.transform().position(), {100.5f, 50, 0}, 0.02f);
  EXPECT_LT(Quaternion::Angle(o.transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.1f);
  // The velocity is in world space: turning the body by 90 degrees does not turn its direction of
  // travel.
  ExpectNear(rb.velocity(), {1, 0, 0}, 1e-4f);
}

TEST_F(Bodies, MoveRotationStandsABodyUpAndMovePositionOfAKinematicBodyPushes) {
  Box("floor", {0, -0.5f, 0}, {50, 1, 50});
  GameObject& bike = Box("bike", {0, 0.5f, 0}, {0.5f, 1, 2});
  bike.transform().SetEulerAngles({0, 40, 80});  // lying on its side
  Rigidbody& rb = Body(bike, 150);
  engine.RunFor(1.0);
  // Unlike the kinematic pusher below, the bike is dynamic, so it must take the new pose and then
  // stay upright under gravity.
  rb.MoveRotation(Quaternion::Euler(0, 40, 0));
  rb.MovePosition({0, 0.5f, 0});
  engine.RunFrames(2);
  EXPECT_LT(Quaternion::Angle(bike.transform().rotation(), Quaternion::Euler(0, 40, 0)), 1.0f);

  GameObject& pusher = Box("pusher", {-5, 0.5f, 10}, {1, 1, 1});
  Rigidbody& k = Body(pusher, 1, true);
  GameObject& ball = GameObject::Create("ball");
  ball.transform().SetPosition({-3, 0.5f, 10});
  ball.AddComponent<SphereCollider>();
  Body(ball);
  // The pusher goes 3 m in 60 small moves, from x = -5 to -2. Its front face starts 1 m short of
  // the ball and ends at -1.5, so a ball of radius 0.5 that was not passed through has its centre
  // at -1 or beyond.
  for (int i = 1; i <= 60; ++i) {
    k.MovePosition({-5 + i * 0.05f, 0.5f, 10});
    engine.RunFrame();
  }
  EXPECT_GT(ball.transform().position().x, -1.0f);  // pushed along, not passed through
  EXPECT_NEAR(pusher.transform().position().x, -2.0f, 0.01f);
}

TEST_F(Bodies, ABodyGivenItsFirstColliderLaterStartsColliding) {
  Box("floor", {0, -0.5f, 0}, {50, 1, 50});
  GameObject& o = GameObject::Create("o");
  o.transform().SetPosition({0, 3, 0});
  Rigidbody& rb = Body(o);
  // With no shape yet the body would simply fall past the floor. Gravity stays off until the
  // collider is there, so it waits at y = 3.
  rb.SetUseGravity(false);
  engine.RunFor(0.2);
  o.AddComponent<BoxCollider>();
  rb.SetUseGravity(true);
  engine.RunFor(2.0);
  // A default box collider is 1 m on each side, so the centre rests at 0.5.
  EXPECT_NEAR(o.transform().position().y, 0.5f, 0.03f);
  o.GetComponent<BoxCollider>()->SetEnabled(false);  // and its last one gone, it falls through
  engine.RunFor(1.0);
  EXPECT_LT(o.transform().position().y, -1.0f);
}

TEST_F(Bodies, ColliderMovedUnderABodyJoinsItsCompound) {
  GameObject& body = Box("body", {0, 10, 0}, {1, 1, 1});
  Rigidbody& rb = Body(body, 1);
  rb.SetUseGravity(false);
  GameObject& part = Box("part", {0, 10, 3}, {1, 1, 1});
  engine.RunFrames(2);
  // On its own the part is a static collider that belongs to no body.
  EXPECT_EQ(part.GetComponent<Collider>()->attachedRigidbody(), nullptr);
  // Reparenting keeps the world position, so the part stays 3 m ahead of the body. At 2 m/s for
  // 0.5 s the body reaches z = 1 and the part z = 4.
  part.transform().SetParent(&body.transform());
  rb.SetVelocity({0, 0, 2});
  engine.RunFor(0.5);
  EXPECT_EQ(part.GetComponent<Collider>()->attachedRigidbody(), &rb);
  EXPECT_NEAR(part.transform().position().z, 4.0f, 0.05f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 20, part.transform().position().z}, {0, -1, 0}, 20, &hit));
  // The hit names the part's own collider, while its rigidbody is the parent's.
  EXPECT_EQ(hit.collider.get(), part.GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody(), &rb);
  // The body's own collider is where the body went.
  ASSERT_TRUE(Physics::Raycast({0, 20, 1}, {0, -1, 0}, 20, &hit));
  EXPECT_EQ(hit.collider.get(), body.GetComponent<Collider>());
}

TEST_F(Bodies, HingeHoldsAPendulumWithinItsLimits) {
  GameObject& bob = Box("bob", {0, 5, 2}, {0.2f, 0.2f, 0.2f});
  Body(bob, 1);
  auto& hinge = bob.AddComponent<HingeJoint>();
  hinge.SetAnchor({0, 0, -2});  // the pivot 2 m behind the bob, at (0, 5, 0), to the world
  // Turning about x lets the bob swing in the y-z plane only.
  hinge.SetAxis({1, 0, 0});
  hinge.SetUseLimits(true);
  // Degrees either way from the pose in which the joint was made, here with the bob level with its
  // pivot.
  hinge.SetLimits(-60, 60);
  engine.RunFor(3.0);
  EXPECT_TRUE(hinge.inWorld());
  EXPECT_NEAR(Vector3::Distance(bob.transform().position(), {0, 5, 0}), 2.0f, 0.05f);
  EXPECT_LE(std::fabs(hinge.angle()), 62.0f);
  // It starts level with the pivot: the limit stops it 60 degrees down, short of hanging straight.
  EXPECT_GT(bob.transform().position().y, 5.0f - 2.0f * std::sin(62.0f * mathf::kDeg2Rad));
  // At 60 degrees the bob is 2 * sin 60 = 1.73 m below the pivot, at y = 3.27. The bounds at 62
  // and 55 degrees are about 3.23 and 3.36, while hanging straight would give 3.
  EXPECT_LT(bob.transform().position().y, 5.0f - 2.0f * std::sin(55.0f * mathf::kDeg2Rad));
}

TEST_F(Bodies, CharacterJointsKeepARagdollTogether) {
  GameObject& torso = Box("torso", {0, 3, 0}, {0.4f, 0.6f, 0.2f});
  Rigidbody& torsoBody = Body(torso, 30);
  // A kinematic torso stays where it is, so the arm and hand have something fixed to hang from.
  torsoBody.SetKinematic(true);
  GameObject& arm = Box("arm", {0.45f, 3.2f, 0}, {0.5f, 0.1f, 0.1f});
  Body(arm, 3);
  auto& shoulder = arm.AddComponent<CharacterJoint>();
  shoulder.SetConnectedBody(&torsoBody);
  // The arm is 0.5 m long, so this is its inner end: 0.45 - 0.25 = 0.2, the right side of the
  // torso.
  shoulder.SetAnchor({-0.25f, 0, 0});
  GameObject& hand = Box("hand", {0.8f, 3.2f, 0}, {0.1f, 0.1f, 0.1f});
  Body(hand, 0.5f);
  auto& wrist = hand.AddComponent<CharacterJoint>();
  wrist.SetConnectedBody(arm.GetComponent<Rigidbody>());
  wrist.SetAnchor({-0.05f, 0, 0});
  engine.RunFor(2.0);
  EXPECT_TRUE(shoulder.inWorld());
  EXPECT_TRUE(wrist.inWorld());
  EXPECT_EQ(PhysicsWorld::Get().stats().joints, 2);
  // The arm hangs from the shoulder: its anchor stays at the shoulder.
  ExpectNear(arm.transform().TransformPoint({-0.25f, 0, 0}), {0.2f, 3.2f, 0}, 0.05f);
  ExpectNear(hand.transform().TransformPoint({-0.05f, 0, 0}), arm.transform().TransformPoint({0.25f, 0, 0}), 0.05f);
  EXPECT_LT(arm.transform().position().y, 3.2f);
  // Switching the ragdoll kinematic and back keeps the joints.
  arm.GetComponent<Rigidbody>()->SetKinematic(true);
  engine.RunFor(0.1);
  arm.GetComponent<Rigidbody>()->SetKinematic(false);
  engine.RunFor(0.5);
  EXPECT_EQ(PhysicsWorld::Get().stats().joints, 2);
  ExpectNear(arm.transform().TransformPoint({-0.25f, 0, 0}), {0.2f, 3.2f, 0}, 0.05f);
}

TEST_F(Bodies, ABadMeshLogsAndCollidesWithNothing) {
  LogCapture log;
  GameObject& ground = GameObject::Create("ground");
  auto& mesh = ground.AddComponent<MeshCollider>();
  // Three vertices allow the indices 0 to 2, so 3 is one past the end.
  mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
  GameObject& nan = GameObject::Create("nan");
  nan.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, NAN, 0}, {0, 0, 1}}, {0, 1, 2});
  GameObject& ragged = GameObject::Create("ragged");
  ragged.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1});
  // Placed above the triangle that all three meshes outline, so it would land if one of them had
  // been built after all.
  GameObject& crate = Box("crate", {0.2f, 1, 0.2f}, {0.1f, 0.1f, 0.1f});
  Body(crate);
  engine.RunFor(1.0);
  EXPECT_TRUE(log.Contains("index 3 is out of range"));
  EXPECT_TRUE(log.Contains("not finite"));
  EXPECT_TRUE(log.Contains("multiple of 3"));
  // One second of free fall from y = 1 ends near -3.9, well past this bound.
  EXPECT_LT(crate.transform().position().y, -1.0f);  // fell through
}

TEST_F(Bodies, NonFiniteInputIsIgnored) {
  GameObject& o = Box("o", {0, 10, 0}, {1, 1, 1});
  Rigidbody& rb = Body(o);
  rb.SetUseGravity(false);
  engine.RunFrames(2);
  rb.AddForce({NAN, 0, 0}, ForceMode::Impulse);
  rb.SetVelocity({INFINITY, 0, 0});
  rb.SetMass(NAN);
  rb.MovePosition({NAN, 0, 0});
  o.GetComponent<BoxCollider>()->SetSize({NAN, 1, 1});
  engine.RunFor(0.2);
  // With gravity off, a box that took in none of the bad values stays exactly where it was made.
  ExpectNear(o.transform().position(), {0, 10, 0}, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {NAN, 1, 0}, 10));
  // Infinity is refused as a velocity but is a valid ray length. The hit also shows that the box
  // kept a usable shape after the bad size.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, INFINITY));
}

}  // namespace
}  // namespace engine::testing
