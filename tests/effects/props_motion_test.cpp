// The props that move: CameraShake, RingMove, TyreRotate, HandleRotate, the look-at movers,
// and SetRotation's levelling of the player's bike.
#include <cmath>
#include <functional>

#include "effects/camera_shake.h"
#include "effects/handle_rotate.h"
#include "effects/look_at.h"
#include "effects/look_at_effect.h"
#include "effects/look_at_forward.h"
#include "effects/ring_move.h"
#include "effects/set_rotation.h"
#include "effects/tyre_rotate.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/touch_button.h"
#include "platform/vehicles/vehicle_settings.h"
#include "props_fixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// An angle in degrees folded into (-180, 180].
float Signed(float degrees) { return engine::mathf::DeltaAngle(0.0f, degrees); }

class PropMotionTest : public PropsTest {};

TEST_F(PropMotionTest, CameraShakeNodsFiveDegreesAndBackOnceInTheWorld) {
  struct Case {
    const char* name;
    float pitch;       // the camera's own x angle
    float rigPitch;    // its parent's x angle
  };
  // Across 0° the nod must stay short; under a tilted rig it nods about where it looks.
  for (const Case& c : {Case{"level", 10, 0}, Case{"across zero", -2, 0}, Case{"tilted rig", 0, 20}}) {
    SCOPED_TRACE(c.name);
    GameObject& rig = GameObject::Create("rig");
    rig.transform().SetLocalEulerAngles({c.rigPitch, 30, 0});
    GameObject& camera = GameObject::Create("StartCam", &rig.transform());
    camera.transform().SetLocalEulerAngles({c.pitch, 0, 0});
    const float world = c.pitch + c.rigPitch;
    camera.AddComponent<CameraShake>();
    const double started = now();  // the tween's timeline starts on the frame its Start runs
    const struct {
      double at;
      float pitch;
    } timeline[] = {{0.1, world + 2.5f}, {0.2, world + 5}, {0.3, world + 2.5f}, {0.45, world}, {1.0, world}};
    for (const auto& m : timeline) {
      RunTo(started + m.at);
      // One frame of 0.2 s is 0.42°: the second leg may start a frame late.
      EXPECT_NEAR(engine::mathf::DeltaAngle(m.pitch, camera.transform().eulerAngles().x), 0.0f, 0.45f)
          << "at " << m.at << " s";
      EXPECT_NEAR(Signed(camera.transform().eulerAngles().y), 30.0f, 1e-2f);
    }
    Destroy(rig);
  }
}

TEST_F(PropMotionTest, RingMoveTurnsThreeTimesAboutLocalZEveryTwoMinutesWithoutEnd) {
  GameObject& ring = GameObject::Create("ring");
  ring.transform().SetLocalEulerAngles({30, 0, 0});
  ring.AddComponent<RingMove>();
  // 1080° at 9°/s is a 120 s leg, eased out: half-way it has turned 1080 x (1 - 2^-5).
  const float halfWay = engine::mathf::Repeat360(1080.0f * (1.0f - std::pow(2.0f, -5.0f)));
  for (double at : {60.0, 180.0}) {
    RunTo(at);
    const Vector3 e = ring.transform().localEulerAngles();
    EXPECT_NEAR(engine::mathf::DeltaAngle(halfWay, e.z), 0.0f, 0.5f) << "at " << at << " s";
    EXPECT_NEAR(e.x, 30.0f, 1e-2f);
  }
}

TEST_F(PropMotionTest, TyreTurnsWithTheSedansSpeedOneWayOrTheOtherByTheAutoReverseSetting) {
  GameObject& sedan = GameObject::Create("Model_Sedan");
  sedan.AddComponent<engine::BoxCollider>();
  engine::Rigidbody& body = sedan.AddComponent<engine::Rigidbody>();
  body.SetUseGravity(false);
  engine::CarController& car = sedan.AddComponent<engine::CarController>();
  GameObject& tyre = GameObject::Create("tyre", &sedan.transform());
  tyre.AddComponent<TyreRotate>();
  engine.RunFrames(2);
  body.SetVelocity({0, 0, 10});  // 36 km/h
  for (bool autoReverse : {true, false}) {
    SCOPED_TRACE(autoReverse ? "auto-reverse on" : "auto-reverse off");
    engine::VehicleSettings::Get().autoReverse = autoReverse;
    tyre.transform().SetLocalRotation(Quaternion::identity());
    engine.RunFrame();
    ASSERT_GT(car.speed(), 30.0f);
    const float turn = car.speed() * 30.0f / 60.0f;  // degrees in one frame
    EXPECT_NEAR(Signed(tyre.transform().localEulerAngles().x), autoReverse ? turn : -turn, 0.05f);
  }
  sedan.SetName("Model_Sedan (parked)");  // no display vehicle: the tyre stays
  const Quaternion before = tyre.transform().localRotation();
  engine.RunFrame();
  EXPECT_EQ(tyre.transform().localRotation(), before);
}

TEST_F(PropMotionTest, HandlebarTurnsTowardsTheHeldButtonAndRightWins) {
  GameObject& buttons = GameObject::Create("ControllerButtons");
  auto& right = GameObject::Create("Right", &buttons.transform()).AddComponent<engine::TouchButton>();
  auto& left = GameObject::Create("Left", &buttons.transform()).AddComponent<engine::TouchButton>();
  GameObject& handle = GameObject::Create("handle");
  handle.AddComponent<HandleRotate>();
  struct Case {
    bool right, left;
    float yaw;
  };
  for (const Case& c : {Case{true, false, 25}, Case{false, true, -25}, Case{true, true, 25}, Case{false, false, 0}}) {
    right.pressed = c.right;
    left.pressed = c.left;
    engine.RunFrame();
    EXPECT_TRUE(Near(handle.transform().localEulerAngles(), {0, engine::mathf::Repeat360(c.yaw), 0}, 1e-2f))
        << "right " << c.right << ", left " << c.left;
  }
  right.pressed = true;
  engine.RunFrame();
  buttons.SetActive(false);  // controls hidden: nothing is held
  engine.RunFrame();
  EXPECT_TRUE(Near(handle.transform().localEulerAngles(), Vector3::zero(), 1e-2f));
}

TEST_F(PropMotionTest, LookAtMoversCircleOrCloseInOnTheirTargetFacingIt) {
  struct Case {
    const char* name;
    std::function<void(GameObject&, Transform&)> add;
    float sideways;  // metres per second along the mover's own x
    float forward;   // metres per second along its own z
  };
  const Case cases[] = {
      {"Look_At", [](GameObject& o, Transform& t) { o.AddComponent<Look_At>().mainTarget = t; }, 3, 0},
      {"Look_AtEffect",
       [](GameObject& o, Transform& t) {
         auto& mover = o.AddComponent<Look_AtEffect>();
         mover.mainTarget = t;
         mover.rightSpeed = 6;
       },
       6, 0},
      {"Look_AtForward", [](GameObject& o, Transform& t) { o.AddComponent<Look_AtForward>().mainTarget = t; }, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& target = GameObject::Create("bike");
    target.transform().SetPosition({50, 1, 50});
    GameObject& mover = GameObject::Create("drone");
    mover.transform().SetPosition({50, 1, 40});  // 10 m behind, looking at it along +z
    c.add(mover, target.transform());
    engine.RunFor(1.0);
    const Vector3 offset = mover.transform().position() - target.transform().position();
    // 60 steps square to the line of sight each add their length squared to the distance squared.
    const float step = c.sideways / 60.0f;
    EXPECT_NEAR(offset.magnitude(), std::sqrt(100.0f + 60.0f * step * step) - c.forward, 1e-3f);
    EXPECT_NEAR(std::atan2(offset.x, -offset.z), c.sideways / 10.0f, 0.01f);  // radians round to its right
    EXPECT_NEAR(Vector3::Angle(mover.transform().forward(), offset * -1.0f), 0.0f, 0.1f);
    Destroy(target);
    Destroy(mover);
  }
}

TEST_F(PropMotionTest, LookAtWithoutATargetOnlyMoves) {
  GameObject& mover = GameObject::Create("drone");
  mover.AddComponent<Look_AtForward>();
  engine.RunFor(1.0);
  EXPECT_TRUE(Near(mover.transform().position(), {0, 0, 3}, 1e-3f));
  EXPECT_EQ(mover.transform().rotation(), Quaternion::identity());
}

// Counts the physics steps in which a "roads" collider stays in the trigger beside SetRotation.
class RoadSteps : public engine::Behaviour {
 public:
  void OnTriggerStay(engine::Collider& other) override { steps += other.CompareTag("roads"); }
  int steps = 0;
};

TEST_F(PropMotionTest, SetRotationLevelsThePlayersBikeOnEveryTenthStepOnTheRoad) {
  play& race = Race();
  GameObject& bike = GameObject::Create("bike");
  race.myBike = bike;
  GameObject& road = GameObject::Create("road");
  road.SetTag("roads");
  road.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
  GameObject& rock = GameObject::Create("rock");  // not a road: never counts
  rock.AddComponent<engine::BoxCollider>();
  GameObject& sensor = GameObject::Create("roadSensor");
  sensor.AddComponent<engine::Rigidbody>().SetKinematic(true);
  sensor.AddComponent<engine::BoxCollider>().SetTrigger(true);
  SetRotation& levelling = sensor.AddComponent<SetRotation>();
  RoadSteps& roadSteps = sensor.AddComponent<RoadSteps>();

  const Vector3 tilted{20, 70, 10};
  bike.transform().SetEulerAngles(tilted);
  int levelled = 0;
  while (roadSteps.steps < 25) {
    const int before = roadSteps.steps;
    engine.RunFrame();
    const int steps = roadSteps.steps;
    SCOPED_TRACE(testing::Message() << "after " << steps << " steps");
    EXPECT_EQ(levelling.count, steps % 10);
    if (before / 10 == steps / 10) {
      EXPECT_TRUE(Near(bike.transform().eulerAngles(), tilted, 1e-2f));
    } else {
      EXPECT_TRUE(Near(bike.transform().eulerAngles(), {0, 70, 0}, 1e-2f));  // heading kept
      ++levelled;
      bike.transform().SetEulerAngles(tilted);
    }
  }
  EXPECT_EQ(levelled, 2);
}

}  // namespace
