// The riders rigged as the race scenes rig them: real kicks between bikes alongside, through the
// kicking legs' sweep, the detectors and the receiver volumes; the kick buttons; the trackside.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "core/statics.h"
#include "platform/animator/animator.h"
#include "platform/bikekit/bike_physics.h"
#include "platform/device/recording_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/sprite_button.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/vehicle_ai.h"
#include "race/play.h"
#include "riders/injured_move.h"
#include "riders/injured_move2.h"
#include "riders/kick_controller.h"
#include "riders/kicker.h"
#include "riders/player_detector.h"
#include "riders/random_ai_anim.h"
#include "riders/runner.h"
#include "riders/adding_force.h"
#include "scenes/race/bike_models.h"
#include "scenes/race/race_look.h"
#include "scenes/race/race_scene.h"
#include "scenes/race/rider_rig.h"
#include "scenes/tracks/track_catalog.h"
#include "tests/support/rigged_bike.h"

namespace {

using namespace engine;

// Bikes built as the race scenes build them, floating (no gravity, no ground) so that only the
// kicks move them.
class RigTest : public testing::Test {
 protected:
  // The engine member already exists when this body runs. The empty in-memory store and cleared
  // statics keep an earlier test's saved bike or race from changing what gets built.
  RigTest() {
    PlayerPrefs::Use(std::make_unique<MemoryStore>());
    statics::ResetAll();
    UseRecordingDevice();
  }
  ~RigTest() override {
    statics::ResetAll();
  }

  // The animator sits on the rider figure, while the rigidbody and both driving scripts sit on the
  // bike, so a rider's fall and its bike's stop are checked separately.
  struct Rider {
    Ref<GameObject> bike;
    scenes::RiderRig rig;
    Animator& animator() const { return *rig.rider->GetComponent<Animator>(); }
    Rigidbody& body() const { return *bike->GetComponent<Rigidbody>(); }
    bool driving() const {
      return bike->GetComponent<CarController>()->enabled() && bike->GetComponent<VehicleAI>()->enabled();
    }
  };

  static Rider MakeBike(const std::string& name, bool player, Vector3 at, bool rage = true) {
    auto [bike, rig] = testsupport::MakeRiggedBike(name, player, at, rage);
    return Rider{bike, rig};
  }

  // Takes a point on the engine's clock, not a duration: RunTo(1) and then RunTo(1.5) runs half a
  // second, and a time already reached runs nothing. The 1e-9 keeps rounding in the summed frame
  // times from adding an extra frame.
  void RunTo(double seconds) {
    while (engine.time() < seconds - 1e-9) engine.RunFrame();
  }

  Engine engine;
};

TEST_F(RigTest, EveryBodyPartIsAJointedBodyKinematicWhileSeated) {
  Rider player, computer;
  engine.Build([&] {
    player = MakeBike("PlayerBike1", true, {});
    computer = MakeBike("AIBike0", false, {5, 0, 0});
  });
  engine.RunFrame();
  for (const Rider* r : {&player, &computer}) {
    const auto bodies = r->rig.rider->GetComponentsInChildren<Rigidbody>(true);
    EXPECT_EQ(bodies.size(), 11u);  // pelvis, torso, head, two arms of two parts, two legs of two parts
    // One fewer than the bodies: the eleven parts hang together as a tree, whose root needs no
    // joint.
    EXPECT_EQ(r->rig.rider->GetComponentsInChildren<Joint>(true).size(), 10u);
    for (const Rigidbody* body : bodies) {
      EXPECT_TRUE(body->isKinematic()) << body->gameObject().path();
      // Seated parts must neither be moved by physics nor hit anything, or the rider would disturb
      // the bike carrying it.
      for (const Collider* c : body->gameObject().GetComponents<Collider>()) EXPECT_FALSE(c->enabled());
    }
    EXPECT_EQ(r->rig.rider->transform().parent(), r->bike->transform().Find("Seat/Main"));
    EXPECT_TRUE(r->bike->transform().Find("Seat/Main/Player"));
    LogCapture undeclared;
    r->animator().GetFloat("speed");
    r->animator().GetFloat("right");
    r->animator().GetBool("grounded");
    r->animator().GetBool("Win");
    EXPECT_EQ(undeclared.text(), "");
    EXPECT_EQ(r->bike->GetComponentsInChildren<Kicker>().size(), 2u);
  }
  EXPECT_EQ(computer.bike->GetComponentsInChildren<PlayerDetector>().size(), 2u);
  EXPECT_TRUE(player.bike->transform().Find("eventPoint"));
  EXPECT_EQ(player.bike->GetComponent<BikePhysics>()->settings.seat.get(), player.bike->transform().Find("Seat/Main"));
}

TEST_F(RigTest, ANormalRaceRiderHasNoKickParts) {
  Rider r;
  engine.Build([&] { r = MakeBike("AIBike0", false, {}, false); });
  EXPECT_FALSE(r.rig.kickHandler);
  EXPECT_TRUE(r.bike->GetComponentsInChildren<Kicker>().empty());
  EXPECT_TRUE(r.bike->GetComponentsInChildren<PlayerDetector>().empty());
  ASSERT_TRUE(r.rig.computerPose);
}

TEST_F(RigTest, ABikeWithoutAFigureIsLeftAlone) {
  LogCapture log;
  scenes::RiderRig rig;
  engine.Build([&] { rig = scenes::RigRider(GameObject::Create("Empty"), false, true); });
  // RigRider hands back an empty rig instead of failing, so a caller has to test rig.rider before
  // using it.
  EXPECT_FALSE(rig.rider);
  EXPECT_TRUE(log.Contains("no rider figure"));
}

// The player between computer riders: one alongside within a leg's reach, one beyond it.
class RigKickTest : public RigTest {
 protected:
  // Along x the player sits at 0, near at 1.4 and far at -3.0, which leaves near and far 4.4 m
  // apart. The controller's list is filled by hand with the two computer bikes. One second then
  // passes, so the tests' own times start from 1.
  void SetUp() override {
    engine.Build([&] {
      player = MakeBike("PlayerBike1", true, {});
      near = MakeBike("AIBike0", false, {1.4f, 0, 0});
      far = MakeBike("AIBike1", false, {-3.0f, 0, 0});
      race = GameObject::Create("timer").AddComponent<play>();
      race->aiBikes = {near.bike, far.bike};
    });
    RunTo(1);
  }

  LogCapture raceLog;  // the race controller's notes on the levels this scene leaves out
  Rider player, near, far;
  Ref<play> race;
};

TEST_F(RigKickTest, ThePlayersKickSweepsTheRiderAlongsideOffAndItIsReseatedLater) {
  player.rig.kickHandler->RightKick();
  RunTo(1 + scenes::kKickClipLength + 0.05);
  EXPECT_FALSE(player.rig.kickHandler->isRightKicked);
  EXPECT_FALSE(near.animator().enabled());
  EXPECT_FALSE(near.driving());
  // Near stands on the +x side of the player, so a push away from the kicking leg shows as
  // positive x velocity.
  EXPECT_GT(near.body().velocity().x, 1.0f);
  EXPECT_TRUE(far.animator().enabled());
  EXPECT_TRUE(player.animator().enabled());  // its own bike is no victim

  player.rig.kickHandler->LeftKick();  // the rider 3 m off on the left is beyond reach
  RunTo(2 + scenes::kKickClipLength);
  EXPECT_TRUE(far.animator().enabled());

  // With 3.3 s between knock and re-seating, 4.8 s is late enough for a knock landing as late as
  // 1.5 s, half a second after the kick began.
  RunTo(4.8);
  EXPECT_TRUE(near.driving());
  EXPECT_TRUE(near.animator().enabled());  // re-seated 3.3 s after the knock
  EXPECT_EQ(near.rig.rider->transform().parent(), near.bike->transform().Find("Seat/Main"));
  for (const Rigidbody* part : near.rig.rider->GetComponentsInChildren<Rigidbody>()) EXPECT_TRUE(part->isKinematic());
}

TEST_F(RigKickTest, AnArmedComputerRiderKicksThePlayerComingAlongsideOffItsBike) {
  // Keeps the player 40 m away along z, out of reach, until the computer riders' detectors are
  // armed. They stay unarmed for the first 10 s, hence the run to 10.5.
  player.bike->transform().SetPosition({0, 0, -40});
  RunTo(10.5);
  player.bike->transform().SetPosition({0, 0, 0});  // on near's left, beyond far's reach
  // Clears any speed the bike picked up while waiting, so the velocity checked below comes from
  // the knock.
  player.body().SetVelocity({});
  RunTo(11.5);
  EXPECT_FALSE(near.rig.kickHandler->isRightKicked);
  EXPECT_FALSE(player.animator().enabled());
  EXPECT_TRUE(player.bike->GetComponent<BikePhysics>()->crash);
  EXPECT_GT(player.body().velocity().x, 1.0f);
  EXPECT_EQ(player.rig.rider->transform().parent(), player.bike->transform().Find("Seat/Main"));
  RunTo(17);
  EXPECT_TRUE(player.animator().enabled());
  EXPECT_FALSE(player.bike->GetComponent<BikePhysics>()->crash);
}

// --- the kick buttons -------------------------------------------------------------------------

TEST_F(RigTest, KickButtonsShowThePairOfTheChosenBikeBoundToItsHandler) {
  // Never saved ("currentBike" 0: a player of the garage, not the bike shop) shows the first pair.
  for (const auto& [currentBike, pair] : {std::pair{2, 1}, std::pair{0, 0}}) {
    SCOPED_TRACE(currentBike);
    // Saved before the build, and no frame runs before the checks, so the build itself has to pick
    // the pair from this key. Both rounds share one engine; the local references keep the second
    // round's bike and buttons apart from the first's.
    PlayerPrefs::SetInt(keys::kCurrentBike, currentBike);
    Rider player;
    Ref<GameObject> bikeUI;
    engine.Build([&] {
      player = MakeBike("PlayerBike1", true, {});
      bikeUI = GameObject::Create("BikeUI");
      scenes::BuildKickButtons(bikeUI->transform(), {player.rig.kickHandler});
    });
    Transform* panel = bikeUI->transform().Find("KickControls");
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->childCount(), 6);
    // Six buttons make three pairs, left before right, and button i belongs to pair i / 2. For
    // saved bike 2 the pair is 1, so children 2 and 3 are shown and the other four are off.
    for (int i = 0; i < 6; ++i) {
      const GameObject& button = panel->GetChild(i).gameObject();
      EXPECT_EQ(button.name(), i % 2 ? "RightKick" : "LeftKick");
      EXPECT_EQ(button.activeSelf(), i / 2 == pair) << i;
    }
    panel->GetChild(2 * pair + 1).gameObject().GetComponent<SpriteButton>()->OnPointerClick({});
    EXPECT_TRUE(player.rig.kickHandler->isRightKicked);
  }
}

// --- beside the track -------------------------------------------------------------------------

TEST_F(RigTest, TracksideSpotsKeepClearOfTheRoadAndCarryEveryKindOfProp) {
  const tracks::Track& track = tracks::TrackFor(tracks::Layout::D, tracks::Group::A);
  Ref<GameObject> root;
  engine.Build([&] {
    root = GameObject::Create("track1");
    scenes::BuildTrackside(*root, track);
  });
  EXPECT_FALSE(root->GetComponentsInChildren<RandomAIAnim>().empty());
  EXPECT_FALSE(root->GetComponentsInChildren<InjuredMove>().empty());
  EXPECT_FALSE(root->GetComponentsInChildren<InjuredMove2>().empty());
  EXPECT_FALSE(root->GetComponentsInChildren<AddingForce>().empty());
  for (const Transform* spot : root->transform().Find("Trackside")->children()) {
    EXPECT_GE(std::fabs(track.Nearest(spot->position()).lateral), 9.0f) << spot->gameObject().name();
  }
  // The walkers belong where the road runs nearly along +z. With a unit tangent, 0.9 allows a turn
  // of about 26 degrees from that axis.
  for (const Runner* walker : root->GetComponentsInChildren<Runner>()) {
    EXPECT_GT(track.Nearest(walker->transform().position()).point.tangent.z, 0.9f);
  }
}

// --- a whole Rage race scene ------------------------------------------------------------------

struct RaceRun {
  std::vector<Vector3> atTen;  // the computer bikes after 10 s, before any detector is armed
  std::string log;
};

// A fresh engine running the Rage desert race (which rigs its riders) at level 1 for `seconds`;
// check runs at the end, with the engine still up.
template <class Check>
RaceRun RunRageDesert(double seconds, Check&& check) {
  // Does for a plain TEST what RigTest's constructor does, here before the engine exists. The
  // fixed seed makes the run repeatable, and the level and bike have to be set before the scene is
  // built from them.
  PlayerPrefs::Use(std::make_unique<MemoryStore>());
  statics::ResetAll();
  UseRecordingDevice();
  Random::InitState(1);
  GameSettings::levelIndex = 1;
  PlayerPrefs::SetInt(keys::kCurrentBike, 1);
  RaceRun run;
  {
    // This scope ends the engine before the statics are reset, so results leave it as copies:
    // positions and log text, not references to scene objects.
    Engine engine;
    engine.RegisterScene("RageDesert", 99, [] { scenes::BuildRaceScene({Enviornments::Desert, RaceModes::Rage}); });
    LogCapture log;
    engine.LoadSceneNow("RageDesert");
    while (engine.time() < 10) engine.RunFrame();
    for (const Ref<GameObject>& bike : play::playScript->aiBikes) run.atTen.push_back(bike->transform().position());
    while (engine.time() < seconds) engine.RunFrame();
    check(*play::playScript);
    run.log = log.text();
  }
  statics::ResetAll();
  return run;
}

TEST(RiggedRaceTest, EveryRiderIsSeatedOrDueBack) {
  // Running to 20 s leaves about ten seconds of racing with the detectors armed. A failed ASSERT
  // in this lambda leaves the lambda alone, so the log check after it still runs.
  const RaceRun rigged = RunRageDesert(20, [](play& race) {
    EXPECT_EQ(Engine::Current().FindObjectsOfType<AssignIk>(true).size(), 9u);
    EXPECT_EQ(Engine::Current().FindObjectsOfType<BikeAnimation>(true).size(), race.bikes.size());
    for (const Ref<GameObject>& bike : race.aiBikes) {
      const Transform* rider = bike->transform().Find("Seat/Main/Player");
      ASSERT_TRUE(rider) << bike->name();  // a computer rider never leaves its bike
      const AssignIk& pose = *rider->gameObject().GetComponent<AssignIk>();
      // At 20 s a rider may be in the middle of a fall, which is fine while ResetRagdoll is
      // pending. An animator off with nothing pending would mean a rider left lying for good.
      EXPECT_TRUE(pose.animator->enabled() || pose.IsInvoking("ResetRagdoll")) << bike->name();
    }
    const BikeAnimation& player = *Engine::Current().FindObjectOfType<BikeAnimation>();
    EXPECT_TRUE(player.timer > 0 || player.player->parent() == race.myBike->transform().Find("Seat/Main"));
    const GameObject* right = GameObject::Find("RightKick");
    ASSERT_TRUE(right);  // the first bike's pair, shown with the controls
    // The right button of pair 0 is child 2 * 0 + 1, matching the saved bike 1.
    EXPECT_EQ(right->transform().GetSiblingIndex(), 1);
  });
  EXPECT_EQ(rigged.log.find("exception in"), std::string::npos) << rigged.log;
}

}  // namespace
