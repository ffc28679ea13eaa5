// The riders' IK pass, the ragdoll switches and a computer rider's fall and re-seat.
#include "riders/assign_ik2.h"
#include "riders/enable_ragdoll.h"
#include "tests/riders/rider_fixture.h"

namespace riders_test {
namespace {

// The tests loop over all four goals, so a pass that touches a limb it should leave alone is
// caught as well as one that misses a limb.
constexpr AvatarIKGoal kGoals[] = {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot,
                                   AvatarIKGoal::LeftFoot};
// A marker position well away from the grips and pegs, which sit within about 1.3 units of a bike
// at the origin. A goal still exactly here after a frame was not written by the pass.
constexpr Vector3 kUnplaced{9, 9, 9};

enum class Pose { Computer, IkOnly, Player };

// Supplies the test name suffix. gtest accepts only letters, digits and underscores there and
// wants the names unique, so a new Pose needs its own case: the "?" fallback would be rejected.
std::string PoseName(const testing::TestParamInfo<Pose>& info) {
  switch (info.param) {
    case Pose::Computer: return "AssignIk";
    case Pose::IkOnly: return "AssignIk2";
    case Pose::Player: return "BikeAnimation";
  }
  return "?";
}

// The rider with the pose under test as the only IK pass on its animator, the player's bike at rest.
class IkPassTest : public RiderTest, public testing::WithParamInterface<Pose> {
 protected:
  // The IkOnly variant starts as a computer rider, gains an AssignIk2 with its own copy of the
  // targets, and has its AssignIk disabled so that two passes don't write the same goals.
  void SetUp() override {
    const bool player = GetParam() == Pose::Player;
    engine.Build([&] {
      rig = MakeRider("bike", player, {});
      if (GetParam() == Pose::IkOnly) {
        auto& plain = rig.root->gameObject().AddComponent<AssignIk2>();
        plain.IKPoints = rig.points();
        plain.player = rig.root;
        plain.ikActive = true;
        ikOnly = plain;
        rig.ai->SetEnabled(false);
      }
    });
    // The fixture leaves this peg unrotated. Turning it by 30 degrees lets a test tell a foot that
    // copies the peg's rotation from one that keeps the identity.
    rig.rightPeg->SetLocalEulerAngles({0, -30, 0});
  }

  void SetIkActive(bool on) {
    // AssignIk2 is tried first because that rig also has an AssignIk, which is disabled; testing
    // rig.ai first would flip the flag on the wrong component.
    if (ikOnly) ikOnly->ikActive = on;
    else if (rig.ai) rig.ai->ikActive = on;
    else rig.pose->ikActive = on;
  }

  // Every goal at kUnplaced with weights 0.5, then one frame.
  void Frame() {
    // The weight 0.5 is neither of the values the passes write, so afterwards 0 means released, 1
    // means taken and 0.5 means untouched.
    for (AvatarIKGoal goal : kGoals) {
      rig.animator->SetIKPosition(goal, kUnplaced);
      rig.animator->SetIKRotation(goal, Quaternion::identity());
      rig.animator->SetIKPositionWeight(goal, 0.5f);
      rig.animator->SetIKRotationWeight(goal, 0.5f);
    }
    engine.RunFrame();
  }

  bool Placed(AvatarIKGoal goal) const { return !(rig.animator->GetIKPosition(goal) == kUnplaced); }

  Rig rig;
  Ref<AssignIk2> ikOnly;
};

TEST_P(IkPassTest, WithIkOffOnlyTheRightHandLetsGo) {
  SetIkActive(false);
  Frame();
  for (AvatarIKGoal goal : kGoals) {
    // Switching IK off zeroes the right hand's two weights and leaves the other limbs at the
    // seeded 0.5. No goal position is written, not even the right hand's.
    const float expected = goal == AvatarIKGoal::RightHand ? 0.0f : 0.5f;
    EXPECT_EQ(rig.animator->GetIKPositionWeight(goal), expected) << static_cast<int>(goal);
    EXPECT_EQ(rig.animator->GetIKRotationWeight(goal), expected) << static_cast<int>(goal);
    EXPECT_FALSE(Placed(goal));
  }
}

TEST_P(IkPassTest, WithIkOnHandsGoToTheGripsAndFeetToThePegs) {
  Frame();
  for (AvatarIKGoal goal : kGoals) {
    EXPECT_EQ(rig.animator->GetIKPositionWeight(goal), 1.0f);
    EXPECT_EQ(rig.animator->GetIKRotationWeight(goal), 1.0f);
  }
  const Animator& a = *rig.animator;
  EXPECT_TRUE(Near(a.GetIKPosition(AvatarIKGoal::RightHand), rig.rightGrip->position()));
  EXPECT_LT(Quaternion::Angle(a.GetIKRotation(AvatarIKGoal::RightHand), rig.rightGrip->rotation()), 0.1f);
  EXPECT_TRUE(Near(a.GetIKPosition(AvatarIKGoal::LeftHand), rig.leftGrip->position()));
  EXPECT_LT(Quaternion::Angle(a.GetIKRotation(AvatarIKGoal::LeftHand), rig.leftGrip->rotation()), 0.1f);
  EXPECT_TRUE(Near(a.GetIKPosition(AvatarIKGoal::RightFoot), rig.rightPeg->position()));

  // Only the player's feet take the pegs' rotations; its left foot stays off the peg at rest.
  const bool player = GetParam() == Pose::Player;
  // Frame() seeds the goal with the identity, so this angle is how far the pass turned the foot.
  // The peg's yaw of -30 reads as 30 because Angle has no sign.
  const float footTurn = Quaternion::Angle(a.GetIKRotation(AvatarIKGoal::RightFoot), Quaternion::identity());
  EXPECT_NEAR(footTurn, player ? 30.0f : 0.0f, 0.1f);
  // At 0 km/h the player's left foot goal stays at the marker, although the loop above found its
  // weight raised to 1: weight and placement are separate steps.
  EXPECT_EQ(Placed(AvatarIKGoal::LeftFoot), !player);
  if (!player) {
    EXPECT_TRUE(Near(a.GetIKPosition(AvatarIKGoal::LeftFoot), rig.leftPeg->position()));
  }
}

TEST_P(IkPassTest, AClearedTargetIsNotPlaced) {
  // points() returns a reference into the rig's own pose. AssignIk2 works from the copy made in
  // SetUp, so that one has to be cleared too. The right foot is used because all three poses place
  // it at rest.
  rig.points().rightFoot = nullptr;
  if (ikOnly) ikOnly->IKPoints.rightFoot = nullptr;
  Frame();
  EXPECT_FALSE(Placed(AvatarIKGoal::RightFoot));
  // The weight still goes to 1 with no target, and the right hand is still placed, so a missing
  // target skips that one placement and not the whole pass.
  EXPECT_EQ(rig.animator->GetIKPositionWeight(AvatarIKGoal::RightFoot), 1.0f);
  EXPECT_TRUE(Placed(AvatarIKGoal::RightHand));
}

TEST_P(IkPassTest, NothingWhileTheAnimatorIsOff) {
  if (rig.pose) rig.pose->timer = 10;  // lying: a seated player's pose turns the animator on
  rig.animator->SetEnabled(false);
  Frame();
  // This differs from switching ikActive off, which would have brought the right hand's weights
  // down to 0.
  for (AvatarIKGoal goal : kGoals) EXPECT_EQ(rig.animator->GetIKPositionWeight(goal), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Poses, IkPassTest, testing::Values(Pose::Computer, Pose::IkOnly, Pose::Player), PoseName);

// --- the player's pose: the left foot by bike speed, the rest by the signed speed --------------

class PlayerIkTest : public RiderTest {
 protected:
  PlayerIkTest() : RiderTest(50) {}  // one physics step per frame
};

TEST_F(PlayerIkTest, LeftFootLeavesItsPegAtThirtyOrLess) {
  Rig r = BuildRider("bike", true);
  const Animator& a = *r.animator;
  // No float speed in m/s reads back as exactly 30 km/h: the nearest speeds either side stand in.
  for (float kmh : {29.999f, 30.001f, 0.0f, 80.0f}) {
    // Without this reset the 0 km/h case would still see the position left by the 30.001 case and
    // look placed.
    r.animator->SetIKPosition(AvatarIKGoal::LeftFoot, kUnplaced);
    Drive(r, kmh, 2);
    EXPECT_EQ(!(a.GetIKPosition(AvatarIKGoal::LeftFoot) == kUnplaced), kmh > 30) << kmh;
    EXPECT_TRUE(Near(a.GetIKPosition(AvatarIKGoal::RightFoot), r.rightPeg->position())) << kmh;
  }
}

TEST_F(PlayerIkTest, ReversingPlacesOnlyTheLeftHand) {
  Rig r = BuildRider("bike", true);
  // With the bike script attached, the speed written below would not survive the frame.
  r.pose->BikeScript = nullptr;  // the signed speed stays as set
  for (float signedSpeed : {-1.0f, -0.5f}) {
    r.pose->speed = signedSpeed;
    for (AvatarIKGoal goal : kGoals) r.animator->SetIKPosition(goal, kUnplaced);
    engine.RunFrame();
    // The limit belongs to the reversing side: at exactly -1 the right hand and right foot are
    // left where they were, at -0.5 they are placed. The left hand is placed at both speeds.
    const bool rest = signedSpeed > -1;
    EXPECT_FALSE(r.animator->GetIKPosition(AvatarIKGoal::LeftHand) == kUnplaced);
    EXPECT_EQ(!(r.animator->GetIKPosition(AvatarIKGoal::RightHand) == kUnplaced), rest) << signedSpeed;
    EXPECT_EQ(!(r.animator->GetIKPosition(AvatarIKGoal::RightFoot) == kUnplaced), rest) << signedSpeed;
    // The foot's weight is 1 in both cases, so while reversing the animator is still pulled fully
    // to the old goal position.
    EXPECT_EQ(r.animator->GetIKPositionWeight(AvatarIKGoal::RightFoot), 1.0f);
  }
}

// --- the ragdoll switches ---------------------------------------------------------------

enum class Switch { Computer, Player, Enable };

struct SwitchCase {
  Switch which;
  // Whether the switch also sets the foot's trigger collider along with the solid ones. In the
  // cases below just EnableRagdoll does.
  bool triggersSwitch;
};

std::string SwitchName(const testing::TestParamInfo<SwitchCase>& info) {
  switch (info.param.which) {
    case Switch::Computer: return "AssignIk";
    case Switch::Player: return "BikeAnimation";
    case Switch::Enable: return "EnableRagdoll";
  }
  return "?";
}

class RagdollSwitchTest : public RiderTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(RagdollSwitchTest, OnMakesBodiesDynamicAndCollidersSolid) {
  const SwitchCase c = GetParam();
  Rig r = BuildRider("bike", c.which == Switch::Player);
  Ref<EnableRagdoll> keeper;
  if (c.which == Switch::Enable) {
    keeper = r.root->gameObject().AddComponent<EnableRagdoll>();
    // Keeps the computer rider's own pose from working on the same bodies and colliders as the
    // keeper.
    r.ai->SetEnabled(false);
  }
  engine.RunFrame();
  // The argument reads against the method's name: DisableRagdoll(true) lets the bodies go dynamic
  // and turns the solid colliders on, and false makes them kinematic again.
  auto turn = [&](bool on) {
    switch (c.which) {
      case Switch::Computer: r.ai->DisableRagdoll(on); break;
      case Switch::Player: r.pose->DisableRagdoll(on); break;
      case Switch::Enable: keeper->DisableRagdoll(on); break;
    }
  };

  // The foot starts in the state opposite to the one a trigger-touching switch would give it, so
  // finding it on afterwards proves the switch reached it. The second half mirrors this, starting
  // from on.
  r.foot->SetEnabled(false);
  turn(true);
  for (const Ref<Rigidbody>& body : {r.pelvis, r.leg}) EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(r.pelvisBox->enabled());
  EXPECT_TRUE(r.legCapsule->enabled());
  EXPECT_EQ(r.foot->enabled(), c.triggersSwitch);

  r.foot->SetEnabled(true);
  turn(false);
  for (const Ref<Rigidbody>& body : {r.pelvis, r.leg}) EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(r.pelvisBox->enabled());
  EXPECT_FALSE(r.legCapsule->enabled());
  EXPECT_EQ(r.foot->enabled(), !c.triggersSwitch);
  // The bike's own volumes are not the rider's.
  EXPECT_TRUE(r.receiver->enabled());
}

INSTANTIATE_TEST_SUITE_P(Switches, RagdollSwitchTest,
                         testing::Values(SwitchCase{Switch::Computer, false}, SwitchCase{Switch::Player, false},
                                         SwitchCase{Switch::Enable, true}),
                         SwitchName);

// --- a computer rider's fall ------------------------------------------------------------

using ComputerRiderTest = RiderTest;

// No frame is run here, so the build alone must have produced this state. The fixture sets neither
// myPosition nor animator: the pose reads its seat offset and finds its animator itself.
TEST_F(ComputerRiderTest, CreatedSeatedWithTheRagdollOff) {
  Rig r = BuildRider("ai", false);
  EXPECT_TRUE(r.pelvis->isKinematic());
  EXPECT_FALSE(r.pelvisBox->enabled());
  EXPECT_TRUE(r.foot->enabled());
  EXPECT_TRUE(Near(r.ai->myPosition, {0, 0.05f, -0.1f}));
  EXPECT_EQ(r.ai->animator.get(), r.animator.get());
}

// The knock at 1 s is due to re-seat the rider at 4.3 s, which the checks at 4.25 and 4.35 s
// bracket. The second knock at 2 s does not postpone the first; its own re-seat falls at 5.3 s.
TEST_F(ComputerRiderTest, KnockedRiderIsReseatedUnderMainBody3Point3SecondsLater) {
  Rig r = BuildRider("ai", false);
  RunTo(1);
  const Quaternion seated = r.root->localRotation();
  r.ai->ActiveRagdoll();
  EXPECT_FALSE(r.pelvis->isKinematic());
  EXPECT_TRUE(r.pelvisBox->enabled());
  EXPECT_FALSE(r.animator->enabled());
  r.root->SetParent(nullptr, true);  // thrown clear
  // Parent and position are both changed, so the later checks show that the re-seat restores the
  // link to the seat as well as the local offset and rotation.
  r.root->SetPosition({5, 0, 5});
  RunTo(2);
  r.ai->ActiveRagdoll();  // a second knock schedules its own re-seat

  RunTo(4.25);
  EXPECT_FALSE(r.animator->enabled());
  EXPECT_EQ(r.root->parent(), nullptr);
  RunTo(4.35);
  EXPECT_TRUE(r.animator->enabled());
  EXPECT_TRUE(r.pelvis->isKinematic());
  EXPECT_FALSE(r.pelvisBox->enabled());
  EXPECT_EQ(r.root->parent(), r.seat.get());
  EXPECT_TRUE(Near(r.root->localPosition(), {0, 0.05f, -0.1f}));
  EXPECT_LT(Quaternion::Angle(r.root->localRotation(), seated), 0.01f);
  // One call has run by now and the second knock's is still waiting; by 5.35 s it has run as well.
  EXPECT_TRUE(r.ai->IsInvoking("ResetRagdoll"));
  RunTo(5.35);
  EXPECT_FALSE(r.ai->IsInvoking("ResetRagdoll"));
}

// --- the ragdoll keeper -------------------------------------------------------------------

using EnableRagdollTest = RiderTest;

TEST_F(EnableRagdollTest, KeepsTheRagdollOnAndDropsTheRiderWhenTold) {
  Rig r = BuildRider("ai", false);
  auto& keeper = r.root->gameObject().AddComponent<EnableRagdoll>();
  // Starts the trigger off, so that finding it on after the frame shows the keeper switched it.
  r.foot->SetEnabled(false);
  engine.RunFrame();
  EXPECT_EQ(keeper.player.get(), r.root.get());
  EXPECT_FALSE(r.pelvis->isKinematic());
  EXPECT_TRUE(r.pelvisBox->enabled());
  EXPECT_TRUE(r.foot->enabled());

  RunTo(1);
  // A second with the ragdoll on does not unseat the rider. It stays parented to the seat until
  // bndaDown is set, and the next frame detaches it.
  EXPECT_EQ(r.root->parent(), r.seat.get());
  keeper.bndaDown = true;
  engine.RunFrame();
  EXPECT_EQ(r.root->parent(), nullptr);
  EXPECT_FALSE(r.pelvis->isKinematic());
}

TEST_F(EnableRagdollTest, HoldsThePlayersLeftFootGoalOnItsTargetEveryFrame) {
  Rig r = BuildRider("bike", true);
  r.root->gameObject().AddComponent<EnableRagdoll>();
  engine.RunFrame();
  EXPECT_TRUE(Near(r.animator->GetIKPosition(AvatarIKGoal::LeftFoot), r.leftPeg->position()));
  // Moving the peg between frames tells a goal that is rewritten per frame from one that was set
  // once at the start.
  r.leftPeg->SetPosition({-2, 0, 3});
  engine.RunFrame();  // at rest the pose itself lets go of the left foot
  EXPECT_TRUE(Near(r.animator->GetIKPosition(AvatarIKGoal::LeftFoot), {-2, 0, 3}));
}

}  // namespace
}  // namespace riders_test
