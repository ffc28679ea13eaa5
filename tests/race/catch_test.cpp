// The catch goals: chasing vehicles tagged "racer car", and the bar the scene lets run.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/bikekit/mini_map_icon.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/clipped_sprite.h"
#include "race/chase_car.h"
#include "race/check_distance.h"
#include "race/level_table.h"
#include "tests/race/flow_fixture.h"

namespace race_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Drives the catch goals through a built race and checks what a full bar leads to. AddGoal hangs a
// hidden bar and its fill under the HUD camera and gives both to the goal. Chase fills the bar by
// moving a tagged car into a trigger on the bike, while the checkDistance tests set hitAllPoints
// instead. A full bar sets once, and about a second later the catch is judged: back to the race,
// level completed, or nothing if the race was already decided. The RunFor spans sit just before
// and just after those moments, so their sums matter.
class CatchFixture : public FlowFixture {
 protected:
  explicit CatchFixture(int level) : FlowFixture(level) {}

  // Call it after BuildRace, since the bar is parented to the HUD camera. The fill starts with a
  // clip width of 0 and the bar inactive, so whatever a test later sees there was put there by the
  // goal.
  template <class Goal>
  Goal& AddGoal(GameObject& on) {
    GameObject& bar = GameObject::Create("CatchBar", &play::HudCamera()->transform());
    GameObject& fill = GameObject::Create("Fill", &bar.transform());
    fill.AddComponent<engine::ClippedSprite>().clipRect = {0, 0, 0, 1};
    bar.SetActive(false);
    Goal& goal = on.AddComponent<Goal>();
    goal.bar = bar;
    goal.filling = fill;
    return goal;
  }
  float clipWidth(const CatchBar& goal) { return goal.filling->GetComponent<engine::ClippedSprite>()->clipRect.width; }
  bool pauseEnabled() {
    return GameObject::Find("pause_button")->GetComponent<engine::SpriteButton>()->enabled();
  }
  GameObject& fadeImage() { return *race->fadeImg; }
};

class Chase : public CatchFixture {
 protected:
  Chase() : CatchFixture(4) {}

  // Order matters: the race must exist before the reach can be parented to the bike, and the bike
  // is frozen so that positions measured from it hold still. The closing frame lets the new
  // components start before a test moves a car.
  void SetUp() override {
    BuildRace();
    race->StartAI();
    race->FreezeBike(true);
    // The reach: a trigger of its own riding along with the player's bike.
    GameObject& reach = GameObject::Create("Reach", &bike().transform());
    auto& box = reach.AddComponent<engine::BoxCollider>();
    box.SetSize({6, 4, 12});
    box.SetTrigger(true);
    reach.AddComponent<engine::Rigidbody>().SetKinematic(true);
    chase = &AddGoal<ChaseCar>(reach);
    for (int i = 0; i < 2; ++i) {
      GameObject& car = GameObject::Create("RacerCar" + std::to_string(i));
      car.SetTag("racer car");
      car.transform().SetPosition(Away(i));
      auto& body = car.AddComponent<engine::Rigidbody>();
      // Kinematic and without gravity, the cars stay exactly where Away and Near put them.
      body.SetKinematic(true);
      body.SetUseGravity(false);
      car.AddComponent<engine::BoxCollider>().SetSize({2, 1.5f, 4});
      car.AddComponent<engine::CarController>();
      car.AddComponent<engine::VehicleAI>();
      GameObject::Create("Arrow", &car.transform());
      GameObject::Create("MapIcon", &car.transform()).AddComponent<engine::MiniMapIcon>();
      cars[i] = &car;
    }
    engine.RunFrame();
  }
  // Away puts the cars 40 and 60 units to the side, far outside the 6 by 12 reach. Near puts a car
  // 3 units off, where its 2 by 4 box overlaps the trigger.
  Vector3 Away(int i) { return bike().transform().position() + Vector3{40.0f + 20 * i, 0, 0}; }
  void Near(int i) { cars[i]->transform().SetPosition(bike().transform().position() + Vector3{0, 0, 3}); }

  ChaseCar* chase = nullptr;
  GameObject* cars[2] = {};
};

TEST_F(Chase, TwoCatchesCompleteLevelFour) {
  Near(0);
  engine.RunFor(1.3);
  EXPECT_TRUE(chase->bar->activeSelf());
  EXPECT_FALSE(pauseEnabled()) << "no pause while the bar fills";
  EXPECT_FALSE(chase->once);
  // The fill is drawn by clipping, so its width has to follow the goal's own progress value.
  EXPECT_NEAR(clipWidth(*chase), chase->increse, 1e-6);
  engine.RunFor(0.2);
  ASSERT_TRUE(chase->once) << "caught after about 1.43 s of contact";
  GameObject& caught = *cars[0];
  EXPECT_EQ(caught.tag(), "Untagged");
  EXPECT_TRUE(caught.GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_FALSE(caught.GetComponent<engine::VehicleAI>()->enabled());
  EXPECT_FALSE(caught.GetComponent<engine::CarController>()->enabled());
  EXPECT_FALSE(caught.transform().Find("Arrow")->gameObject().activeSelf());
  EXPECT_FALSE(caught.transform().Find("MapIcon")->gameObject().GetComponent<engine::MiniMapIcon>()->visible);
  EXPECT_TRUE(fadeImage().activeSelf()) << "the slow fade covers the cut";

  engine.RunFor(1.1);
  EXPECT_FALSE(chase->bar->activeSelf());
  EXPECT_FLOAT_EQ(clipWidth(*chase), 0);
  EXPECT_FALSE(race->m_camera->activeSelf());
  EXPECT_FALSE(race->bikeUI->activeSelf());
  engine.RunFor(4);
  EXPECT_EQ(race->int_Counter, 1) << "the first of two: back to the race";
  EXPECT_TRUE(race->m_camera->activeSelf());
  EXPECT_TRUE(race->bikeUI->activeSelf());
  EXPECT_TRUE(pauseEnabled());
  EXPECT_FALSE(chase->once);
  EXPECT_FALSE(GameManager::Instance().level_completed);

  // Takes the first car out of the reach, so the second catch comes from the other car alone.
  caught.transform().SetPosition(Away(0));
  Near(1);
  engine.RunFor(1.5 + 1.1);
  EXPECT_TRUE(GameManager::Instance().level_completed) << "the second catch is the goal";
  engine.RunFor(3.9);
  EXPECT_FALSE(HudShown("level_complete_screen"));
  engine.RunFor(0.2);
  EXPECT_TRUE(HudShown("level_complete_screen"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 1000);
  // The catch that completes the level is not counted; the counter stays at the 1 left by the
  // first.
  EXPECT_EQ(race->int_Counter, 1);
}

// Two contacts of 1.3 s make 2.6 s, well past the 1.43 s a catch needs, so a bar that kept its
// fill during the gap would already be full at the second check.
TEST_F(Chase, AVehicleThatGetsAwayEmptiesTheBar) {
  Near(0);
  engine.RunFor(1.3);
  ASSERT_GT(chase->increse, 0.85f);
  cars[0]->transform().SetPosition(Away(0));
  engine.RunFor(0.1);
  EXPECT_EQ(chase->increse, 0);
  EXPECT_FALSE(chase->bar->activeSelf());
  EXPECT_TRUE(pauseEnabled());
  Near(0);
  engine.RunFor(1.3);
  EXPECT_FALSE(chase->once) << "the next contact starts from empty";
  engine.RunFor(0.2);
  EXPECT_TRUE(chase->once);
}

class PointsGoal : public CatchFixture {
 protected:
  PointsGoal() : CatchFixture(1) {}
};

TEST_F(PointsGoal, TheFirstFullBarCompletesLevelOne) {
  BuildRace();
  GameObject& points = GameObject::Create("Points");
  auto& goal = AddGoal<checkDistance>(points);
  engine.RunFor(2);
  EXPECT_FALSE(goal.bar->activeSelf()) << "the bar waits for the scene";
  goal.hitAllPoints = true;
  engine.RunFor(1.4);
  EXPECT_TRUE(goal.bar->activeSelf());
  EXPECT_FALSE(goal.once);
  engine.RunFor(0.1);
  ASSERT_TRUE(goal.once);
  // Clearing the flag after the bar is full must not take the catch back.
  goal.hitAllPoints = false;
  engine.RunFor(1.1);
  EXPECT_TRUE(GameManager::Instance().level_completed);
  EXPECT_FALSE(race->m_camera->activeSelf());
  engine.RunFor(4.1);
  EXPECT_TRUE(HudShown("level_complete_screen"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), race::LevelFor(1)->reward);
}

// Whether the race was lost (else won at the finish) while the judgement was due.
class DecidedRace : public CatchFixture, public testing::WithParamInterface<bool> {
 protected:
  DecidedRace() : CatchFixture(1) {}
};

TEST_P(DecidedRace, ACatchAfterTheRaceIsDecidedPaysNothing) {
  BuildRace();
  auto& goal = AddGoal<checkDistance>(GameObject::Create("Points"));
  goal.hitAllPoints = true;
  engine.RunFor(1.5);
  ASSERT_TRUE(goal.once);
  if (GetParam()) {
    race->GameOver();
  } else {
    GameManager::Instance().level_completed = true;
  }
  // Longer than the 5.2 s after which the winning test above sees its screen, so a late payment
  // would show here.
  engine.RunFor(6);
  EXPECT_FALSE(HudShown("level_complete_screen"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 0);
}

INSTANTIATE_TEST_SUITE_P(LostOrWon, DecidedRace, testing::Bool());

}  // namespace
}  // namespace race_test
