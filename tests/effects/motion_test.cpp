// The effects that run by themselves from their start: PositionEffect, LogoEffect,
// LoadingCircle, PairRotate, LoopRotate, Rotation.
#include <algorithm>

#include "effects/loading_circle.h"
#include "effects/logo_effect.h"
#include "effects/loop_rotate.h"
#include "effects/pair_rotate.h"
#include "effects/position_effect.h"
#include "effects/rotation.h"
#include "effects_fixture.h"
#include "platform/tween/tween.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Tween;
using engine::Vector3;

class MotionEffectsTest : public EffectsTest {
 protected:
  // An object with the effect. Its Start runs on the first frame, and a tween started there
  // counts that whole frame: its timeline starts at 0 s.
  template <class T>
  T& Make(Vector3 position = Vector3::zero()) {
    GameObject& object = GameObject::Create("prop");
    object.transform().SetLocalPosition(position);
    return object.AddComponent<T>();
  }
};

TEST_F(MotionEffectsTest, PositionEffectGrowsToFullSizeThenPulsesXAndY) {
  Transform& logo = Make<PositionEffect>().transform();
  logo.SetLocalScale(Vector3::zero());
  RunTo(1.5);
  EXPECT_GT(logo.localScale().x, 0.5f);
  RunTo(3.0);
  EXPECT_TRUE(Near(logo.localScale(), Vector3::one()));
  RunTo(4.0);
  EXPECT_TRUE(Near(logo.localScale(), {1.09f, 1.09f, 1}, 2e-3f));
  RunTo(5.0);
  EXPECT_TRUE(Near(logo.localScale(), Vector3::one(), 2e-3f));
  RunTo(6.0);  // and on
  EXPECT_TRUE(Near(logo.localScale(), {1.09f, 1.09f, 1}, 2e-3f));
}

TEST_F(MotionEffectsTest, LogoEffectBobsTowardsHeightHalfFromTwoSecondsOn) {
  Transform& logo = Make<LogoEffect>({1, 2, 3}).transform();
  RunTo(2.0);
  EXPECT_EQ(logo.position(), Vector3(1, 2, 3));
  RunTo(2.05);
  EXPECT_LT(logo.position().y, 2.0f);
  RunTo(2.0 + 1.6);
  EXPECT_TRUE(Near(logo.position(), {1, 0.5f, 3}, 2e-3f));
  RunTo(2.0 + 3.2);
  EXPECT_TRUE(Near(logo.position(), {1, 2, 3}, 2e-3f));
}

TEST_F(MotionEffectsTest, LoadingCircleTurnsItsMultipleOfThreeTurnsAtFiveDegreesASecondAndStartsOver) {
  LoadingCircle& circle = Make<LoadingCircle>();
  circle.multiplier = 1;
  Transform& spinner = circle.transform();
  RunTo(9.0);
  EXPECT_NEAR(spinner.localEulerAngles().z, 45.0f, 0.1f);
  RunTo(1080.0 / 5.0 + 9.0);  // one loop later
  EXPECT_NEAR(spinner.localEulerAngles().z, 45.0f, 0.5f);
}

TEST_F(MotionEffectsTest, PairRotateRocksBetweenMinusAndPlusFortyDegrees) {
  Transform& table = Make<PairRotate>().transform();
  // Angles read in [0, 360); -40 is 320.
  auto yaw = [&table] {
    const float y = table.localEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  };
  struct Moment {
    double at;
    float yaw;
  };
  // 10°/s: 4 s to -40°, then 8 s a swing.
  for (const Moment& m : {Moment{2, -20}, Moment{4, -40}, Moment{8, 0}, Moment{12, 40}, Moment{16, 0}, Moment{20, -40}}) {
    RunTo(m.at);
    EXPECT_NEAR(yaw(), m.yaw, 0.1f) << "at " << m.at << " s";
  }
  // Many swings later it still rocks within the two angles, reaching both.
  float lowest = 0, highest = 0;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    engine.RunFrame();
    lowest = std::min(lowest, yaw());
    highest = std::max(highest, yaw());
  }
  EXPECT_NEAR(lowest, -40.0f, 0.1f);
  EXPECT_NEAR(highest, 40.0f, 0.1f);
}

TEST_F(MotionEffectsTest, LoopRotateTumblesForFiveSecondsThenStops) {
  Transform& prop = Make<LoopRotate>().transform();
  RunTo(5.0 * 90.0 / 1080.0);  // a quarter turn about x
  EXPECT_NEAR(std::fabs(prop.forward().y), 1.0f, 0.05f);
  RunTo(5.1);
  EXPECT_EQ(Tween::Count(prop.gameObject()), 0);
}

TEST_F(MotionEffectsTest, RotationNudgesFiveDegreesThenSpinsBackwardsAtTwentyDegreesASecond) {
  Transform& prop = Make<Rotation>().transform();
  RunTo(1.0);
  EXPECT_NEAR(prop.eulerAngles().z, 345.0f, 0.1f);  // 5° - 20°
  RunTo(10.0);
  EXPECT_NEAR(prop.eulerAngles().z, 165.0f, 0.1f);  // 5° - 200°
}

}  // namespace
