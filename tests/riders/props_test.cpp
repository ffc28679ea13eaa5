// The people and loose objects round the track, the bike's air drag and the keyboard test
// character.
#include <array>
#include <map>

#include "platform/engine/random.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/box_collider.h"
#include "riders/adding_force.h"
#include "riders/change_drag.h"
#include "riders/charactercontroller.h"
#include "riders/injured_move.h"
#include "riders/injured_move2.h"
#include "riders/random_ai_anim.h"
#include "riders/runner.h"
#include "tests/riders/rider_fixture.h"

namespace riders_test {
namespace {

// --- Runner: a step per frame --------------------------------------------------------------

class RunnerTest : public RiderTest, public testing::WithParamInterface<double> {
 protected:
  // The parameter is the frame rate of the virtual clock, so the same test runs at 30 and at 60
  // frames a second.
  RunnerTest() : RiderTest(GetParam()) {}
};

TEST_P(RunnerTest, SpeedsUpToOneUnitAFrameAlongWorldForward) {
  Ref<Runner> runner;
  engine.Build([&] {
    GameObject& walker = GameObject::Create("Walker");
    walker.transform().SetEulerAngles({0, 90, 0});  // facing +x: the walk is along world +z all the same
    runner = walker.AddComponent<Runner>();
  });
  RunTo(0.5);
  EXPECT_LT(runner->speed, 1.0f);
  RunTo(2);
  EXPECT_GE(runner->speed, 1.0f);
  // Speed grows until it reaches 1, and the last addition may carry it past by up to one frame's
  // share: about 1.033 at 30 frames a second and 1.017 at 60. The 1e-5 absorbs float rounding.
  EXPECT_LT(runner->speed, 1.0f + 1.0f / static_cast<float>(GetParam()) + 1e-5f);
  const Vector3 before = runner->transform().position();
  RunTo(3);
  const Vector3 walked = runner->transform().position() - before;
  // Speed is a distance per frame, not per second, so this last second covers about 30 units at 30
  // frames and 60 at 60. The half unit allows for rounding over the many additions.
  EXPECT_NEAR(walked.z, runner->speed * static_cast<float>(GetParam()), 0.5f);  // faster at a higher frame rate
  EXPECT_NEAR(walked.x, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RunnerTest, testing::Values(30.0, 60.0));

// --- RandomAIAnim ---------------------------------------------------------------------------

using RandomAIAnimTest = RiderTest;

TEST_F(RandomAIAnimTest, FiresOneRandomMoveEveryThreeSecondsFromThreeSeconds) {
  // The order matters: the component's index i selects the trigger, with 0 for Right, 1 for Jump
  // and 2 for Left, and fired() checks the name against it.
  static constexpr std::array<const char*, 3> kMoves = {"Right", "Jump", "Left"};
  Ref<RandomAIAnim> spectator;
  Ref<Animator> anim;
  engine.Build([&] {
    GameObject& person = GameObject::Create("Spectator");
    anim = person.AddComponent<Animator>();
    for (const char* move : kMoves) anim->AddParameter(move, AnimatorParameterType::Trigger);
    spectator = person.AddComponent<RandomAIAnim>();
  });
  // Counts the triggers set since the previous call and clears them. This animator has no
  // transitions to use a trigger up, so without the reset the first move would be counted again at
  // 5.95 s.
  auto fired = [&] {
    int count = 0;
    for (const char* move : kMoves) {
      if (anim->GetBool(move)) {
        ++count;
        EXPECT_STREQ(move, kMoves[static_cast<std::size_t>(spectator->i)]);
        anim->ResetTrigger(move);
      }
    }
    return count;
  };
  RunTo(2.95);
  EXPECT_EQ(fired(), 0);
  RunTo(3.05);
  EXPECT_EQ(fired(), 1);
  RunTo(5.95);
  EXPECT_EQ(fired(), 0);
  RunTo(6.05);
  EXPECT_EQ(fired(), 1);

  // A fixed seed makes the draws repeatable. Of 300 draws each move should get about 100, so a
  // floor of 70 leaves room for chance yet catches a lopsided choice.
  Random::InitState(7);
  std::map<int, int> draws;
  for (int n = 0; n < 300; ++n) {
    spectator->PlayAnim();
    ++draws[spectator->i];
  }
  // Checked before the counts because a move that was never drawn has no map entry, and the loop
  // below would pass over it silently.
  ASSERT_EQ(draws.size(), 3u);
  for (const auto& [move, count] : draws) EXPECT_GT(count, 70) << move;
}

// --- InjuredMove and InjuredMove2 ------------------------------------------------------------

struct ShuffleCase {
  const char* name;
  int multiplier;  // 0: InjuredMove2
  // The local z at which the walk has stopped by 5 s; its sign also gives the direction expected
  // after the first second.
  float targetZ;
};

class ShuffleTest : public RiderTest, public testing::WithParamInterface<ShuffleCase> {};

TEST_P(ShuffleTest, WalksAlongLocalZAtItsSpeed) {
  const ShuffleCase c = GetParam();
  Ref<GameObject> person;
  engine.Build([&] {
    GameObject& spot = GameObject::Create("Spot");
    // The parent is moved and turned by 90 degrees, so a walk along world z, or one measured from
    // the world origin, would miss the expected local position.
    spot.transform().SetPosition({10, 0, 10});
    spot.transform().SetEulerAngles({0, 90, 0});
    person = GameObject::Create("Injured", &spot.transform());
    person->transform().SetLocalPosition({1, 0, 0});
    if (c.multiplier == 0) {
      person->AddComponent<InjuredMove2>().speed = 2;
    } else {
      auto& move = person->AddComponent<InjuredMove>();
      move.speed = 2;
      move.multiplier = c.multiplier;
    }
  });
  RunTo(1);
  // The multiplier stretches the distance and not the pace: with -2 the person is still 2 units
  // along after a second. The longest walk, 7 units at speed 2, ends at 3.5 s, well before the
  // check at 5 s.
  EXPECT_NEAR(person->transform().localPosition().z, c.targetZ > 0 ? 2.0f : -2.0f, 0.1f);
  RunTo(5);
  // Comparing the whole vector also shows that the local x of 1 and the y of 0 were kept.
  EXPECT_TRUE(Near(person->transform().localPosition(), {1, 0, c.targetZ}));
}

INSTANTIATE_TEST_SUITE_P(Moves, ShuffleTest,
                         testing::Values(ShuffleCase{"Forward", 1, 3.5f}, ShuffleCase{"BackTwice", -2, -7.0f},
                                         ShuffleCase{"InjuredMove2", 0, -2.9f}),
                         [](const testing::TestParamInfo<ShuffleCase>& info) { return std::string(info.param.name); });

// --- AddingForce: the push scales with the first frame's length ------------------------------

class AddingForceTest : public RiderTest, public testing::WithParamInterface<double> {
 protected:
  AddingForceTest() : RiderTest(GetParam()) {}
};

TEST_P(AddingForceTest, LaunchesAlongWorldPlusZWithASpin) {
  Ref<Rigidbody> body;
  engine.Build([&] {
    GameObject& crate = GameObject::Create("Crate");
    crate.AddComponent<BoxCollider>();
    body = crate.AddComponent<Rigidbody>();
    body->SetMass(1000);
    // Without gravity the velocity read below comes from the push alone.
    body->SetUseGravity(false);
    crate.AddComponent<AddingForce>();
  });
  RunTo(0.1);
  // One step of force: 5,000,000 N per second of frame time, for 0.02 s, on 1000 kg.
  const float expected = 5000000.0f / static_cast<float>(GetParam()) * 0.02f / 1000.0f;
  // The push is 5,000,000 / 30 = about 166,667 N at 30 frames a second, which gives 3.33 m/s, and
  // half that, 1.67 m/s, at 60. Several frames have passed by 0.1 s, so a push repeated in later
  // steps would overshoot the 2% tolerance.
  EXPECT_NEAR(body->velocity().z, expected, expected * 0.02f);
  EXPECT_NEAR(body->velocity().x, 0, 1e-3f);
  EXPECT_GT(body->angularVelocity().z, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, AddingForceTest, testing::Values(30.0, 60.0));

// --- ChangeDrag ---------------------------------------------------------------------------

using ChangeDragTest = RiderTest;

TEST_F(ChangeDragTest, DragOnlyWhileAirborne) {
  Ref<Rigidbody> body;
  Ref<BikePhysics> bike;
  engine.Build([&] {
    GameObject& ground = GameObject::Create("Ground");
    // The box is 2 high and centred at -1, which puts its top at y = 0.
    ground.transform().SetPosition({0, -1, 0});
    ground.AddComponent<BoxCollider>().SetSize({400, 2, 400});
    GameObject& b = GameObject::Create("Bike");
    b.transform().SetPosition({0, 0.1f, 0});
    auto& frame = b.AddComponent<BoxCollider>();
    frame.SetCenter({0, 0.75f, 0});
    frame.SetSize({0.4f, 0.5f, 1.6f});
    body = b.AddComponent<Rigidbody>();
    bike = b.AddComponent<BikePhysics>();
    b.AddComponent<ChangeDrag>();
  });
  RunTo(1);
  // An assertion that stops the test, since zero drag would say nothing about the grounded case if
  // the bike had not settled.
  ASSERT_TRUE(bike->grounded());
  EXPECT_EQ(body->drag(), 0.0f);
  // Lifting the bike 20 units clears the ground for the whole 0.2 s wait, in which free fall costs
  // only about 0.2 units.
  bike->transform().SetPosition({0, 20, 0});
  RunTo(1.2);
  ASSERT_FALSE(bike->grounded());
  EXPECT_FLOAT_EQ(body->drag(), 0.51f);
}

// --- charactercontroller --------------------------------------------------------------------

struct KeysCase {
  const char* name;
  std::vector<KeyCode> keys;
  float yaw;      // degrees after one second, from facing +z
  float forward;  // units walked along +z in that second
};

class CharacterTest : public RiderTest, public testing::WithParamInterface<KeysCase> {};

TEST_P(CharacterTest, ArrowsAndWasdTurnAndWalk) {
  const KeysCase c = GetParam();
  auto& input = ScriptedInput::Install(engine);
  Ref<charactercontroller> walker;
  engine.Build([&] { walker = GameObject::Create("Tester").AddComponent<charactercontroller>(); });
  engine.RunFrame();
  for (KeyCode key : c.keys) input.KeyDown(key);
  // The second is timed from the moment the keys go down, because a frame has already run by then.
  const double from = engine.time();
  RunTo(from + 1);
  for (KeyCode key : c.keys) input.KeyUp(key);
  const Transform& t = walker->transform();
  // DeltaAngle brings the yaw into the signed range, so a left turn reported as 240 compares as
  // -120. At 120 degrees and 30 units a second one frame is worth 2 degrees or 0.5 units, and both
  // tolerances allow for one such frame.
  EXPECT_NEAR(mathf::DeltaAngle(0, t.eulerAngles().y), c.yaw, 2.5f);
  EXPECT_NEAR(t.position().z, c.forward, 0.6f);
}

// Opposite keys are handled differently on the two axes: left beats right and turns at full rate,
// while forward and back cancel to no movement. Arrows and letters mix freely in both cases.
INSTANTIATE_TEST_SUITE_P(
    Keys, CharacterTest,
    testing::Values(KeysCase{"LeftArrow", {KeyCode::LeftArrow}, -120, 0}, KeysCase{"D", {KeyCode::D}, 120, 0},
                    KeysCase{"LeftWinsOverRight", {KeyCode::A, KeyCode::RightArrow}, -120, 0},
                    KeysCase{"W", {KeyCode::W}, 0, 30}, KeysCase{"DownArrow", {KeyCode::DownArrow}, 0, -30},
                    KeysCase{"BothWaysCancel", {KeyCode::UpArrow, KeyCode::S}, 0, 0}),
    [](const testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

using CharacterBoundsTest = RiderTest;

TEST_F(CharacterBoundsTest, StaysInsideFiftyOfTheOriginOnBothAxes) {
  auto& input = ScriptedInput::Install(engine);
  Ref<charactercontroller> walker;
  engine.Build([&] {
    walker = GameObject::Create("Tester").AddComponent<charactercontroller>();
    // Facing 45 degrees splits the 30 units a second into about 21.2 on each axis, so x and z
    // reach their limits together after roughly 2.4 s.
    walker->transform().SetEulerAngles({0, 45, 0});
  });
  input.KeyDown(KeyCode::W);
  RunTo(4);
  EXPECT_TRUE(Near(walker->transform().position(), {50, 0, 50}));
  // W has to be released first, because W and S held together cancel out.
  input.KeyUp(KeyCode::W);
  input.KeyDown(KeyCode::S);
  // Crossing from 50 to -50 takes about 4.7 s at that rate, so the 6 s given here end with the
  // walker held at the far limit.
  RunTo(10);
  EXPECT_TRUE(Near(walker->transform().position(), {-50, 0, -50}));
}

}  // namespace
}  // namespace riders_test
