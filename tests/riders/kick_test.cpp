// Kick combat: starting and ending kicks, the computer riders' side detectors, the knock and
// the recovery of the computer bikes, and the choice of kick buttons.
#include <array>
#include <vector>

#include "core/saved_keys.h"
#include "race/play.h"
#include "riders/kick_controller.h"
#include "riders/player_detector.h"
#include "tests/riders/rider_fixture.h"

namespace riders_test {
namespace {

// --- starting and ending a kick ---------------------------------------------------------

struct KickCase {
  // In these rows heard is true just for the player with the sound setting on; a computer rider's
  // kick is silent even then.
  const char* name;
  bool player;
  bool right;
  bool soundSetting;
  bool heard;
};

class KickTest : public RiderTest, public testing::WithParamInterface<KickCase> {};

// Follows one kick through its life: the start raises the flag and empties the foot's target, the
// animator plays the clip, and the clip's end lowers the flag and gives the foot its peg back.
TEST_P(KickTest, KickSwingsTheFootOffItsPegUntilTheClipEnds) {
  const KickCase c = GetParam();
  GameSettings::sound = c.soundSetting;
  Rig r = BuildRider("bike", c.player);
  RunTo(1);
  KickHandler& h = *r.handler;
  // Pointers to members choose the side once, so the same checks serve both feet and both flags.
  Ref<Transform> IKPointsClass::*foot = c.right ? &IKPointsClass::rightFoot : &IKPointsClass::leftFoot;
  bool KickHandler::*flag = c.right ? &KickHandler::isRightKicked : &KickHandler::isLeftKicked;
  const char* clip = c.right ? "RightKick" : "LeftKick";

  c.right ? h.RightKick() : h.LeftKick();
  EXPECT_TRUE(h.*flag);
  EXPECT_FALSE(r.points().*foot);
  EXPECT_TRUE(r.animator->GetBool(clip));
  // A handler may have no AudioSource at all; the && then yields false, which counts as not heard,
  // instead of following a null pointer.
  EXPECT_EQ(h.GetComponent<AudioSource>() && h.GetComponent<AudioSource>()->isPlaying(), c.heard);
  // The bool is set at once by the kick, but the state is read after a frame, in which the
  // animator can act on it.
  engine.RunFrame();
  EXPECT_EQ(r.animator->GetCurrentAnimatorStateInfo().name, clip);

  // The kick began at 1 s, so these two checks fall 0.05 s before and after the end of the clip.
  RunTo(1 + kKickClip - 0.05);
  EXPECT_TRUE(h.*flag);
  RunTo(1 + kKickClip + 0.05);
  EXPECT_FALSE(h.*flag);
  EXPECT_EQ((r.points().*foot).get(), (c.right ? r.rightPeg : r.leftPeg).get());
  EXPECT_FALSE(h.isRightKicked && h.isLeftKicked);
}

INSTANTIATE_TEST_SUITE_P(Sides, KickTest,
                         testing::Values(KickCase{"PlayerRight", true, true, true, true},
                                         KickCase{"PlayerLeftSoundOff", true, false, false, false},
                                         KickCase{"ComputerRight", false, true, true, false},
                                         KickCase{"ComputerLeft", false, false, true, false}),
                         [](const testing::TestParamInfo<KickCase>& info) { return std::string(info.param.name); });

using KickHandlerTest = RiderTest;

TEST_F(KickHandlerTest, PressingAgainRestartsTheKickAndKeepsTheFlag) {
  Rig r = BuildRider("bike", true);
  RunTo(1);
  r.handler->RightKick();
  RunTo(1.3);
  r.handler->RightKick();
  // The first kick would have ended at 1 + kKickClip, which is 0.25 s earlier than this, so a flag
  // still set shows that the restart moved the end.
  RunTo(1.3 + kKickClip - 0.05);  // past the first kick's end
  EXPECT_TRUE(r.handler->isRightKicked);
  EXPECT_EQ(r.animator->GetCurrentAnimatorStateInfo().name, "RightKick");
  RunTo(1.3 + kKickClip + 0.05);
  EXPECT_FALSE(r.handler->isRightKicked);
}

TEST_F(KickHandlerTest, StartingClearsTheFlagsAndTheLastStartedIsStatic) {
  Rig first, second;
  engine.Build([&] {
    first = MakeRider("a", false, {});
    second = MakeRider("b", false, {3, 0, 0});
    // Raised by hand before the first frame, so that there is something for the handlers' start to
    // clear.
    first.handler->isRightKicked = second.handler->isLeftKicked = true;
  });
  engine.RunFrame();
  EXPECT_FALSE(first.handler->isRightKicked);
  EXPECT_FALSE(second.handler->isLeftKicked);
  EXPECT_EQ(KickHandler::Static.get(), second.handler.get());
  // The first rider is still alive here, so the empty Static shows that it does not fall back to
  // another handler.
  Destroy(*second.bike);
  EXPECT_FALSE(KickHandler::Static);
}

TEST_F(KickHandlerTest, AClipEndWithoutAHandlerChangesNothing) {
  Rig r = BuildRider("ai", false);
  // The clip's end normally puts the peg back as the foot's target. Without a handler the call
  // must return with the target still null.
  r.ai->kickHandler = nullptr;
  r.ai->IKPoints.rightFoot = nullptr;
  r.ai->OnRightClipEnd();
  EXPECT_FALSE(r.ai->IKPoints.rightFoot);
}

// --- the computer riders' side detectors --------------------------------------------------

class DetectorTest : public RiderTest {
 protected:
  // A computer rider at the origin with a detector on each side, and the player's collider far off.
  void SetUp() override {
    engine.Build([&] {
      rig = MakeRider("ai", false, {});
      for (int side : {PlayerDetector::kLeft, PlayerDetector::kRight}) {
        GameObject& volume = GameObject::Create(side == PlayerDetector::kLeft ? "DetectorL" : "DetectorR",
                                                &rig.handler->transform());
        // Each box is 2 wide and centred 1.6 out, so it spans 0.6 to 2.6 on its side of the
        // handler. The player's box, 0.4 wide, can therefore lie in one detector without touching
        // the other.
        volume.transform().SetLocalPosition({side == PlayerDetector::kLeft ? -1.6f : 1.6f, 0.6f, 0});
        auto& box = volume.AddComponent<BoxCollider>();
        box.SetSize({2, 1.5f, 3});
        box.SetTrigger(true);
        volume.AddComponent<PlayerDetector>().collide = side;
      }
      GameObject& player = GameObject::Create("PlayerBike");
      player.SetTag("Player");
      player.transform().SetPosition({0, 0.6f, -50});
      // Kinematic, so that the bike stays where a test puts it and no force moves it, while its
      // collider still sets off the triggers.
      player.AddComponent<Rigidbody>().SetKinematic(true);
      player.AddComponent<BoxCollider>().SetSize({0.4f, 1, 1.6f});
      playerBike = player;
    });
  }

  void PlaceAt(float x) { playerBike->transform().SetPosition({x, 0.6f, 0}); }
  void Away() { playerBike->transform().SetPosition({0, 0.6f, -50}); }

  Rig rig;
  Ref<GameObject> playerBike;
};

TEST_F(DetectorTest, ThePlayerAlongsideIsKickedTowardsOnlyOnceArmedAfterTenSeconds) {
  RunTo(9);
  PlaceAt(1.6f);
  RunTo(9.5);
  EXPECT_FALSE(rig.handler->isRightKicked);  // not armed yet
  // Leaving first makes the return at 10.5 s a fresh entry, which is what OnTriggerEnter answers
  // to.
  Away();
  RunTo(10.5);
  PlaceAt(1.6f);
  RunTo(10.6);
  EXPECT_TRUE(rig.handler->isRightKicked);
  EXPECT_FALSE(rig.handler->isLeftKicked);
  PlaceAt(-1.6f);
  RunTo(10.7);
  EXPECT_TRUE(rig.handler->isLeftKicked);
}

// The rows use collide 1 for the left side and 2 for the right; 3 stands for neither and must
// start nothing. The armed value goes straight into the detector's onetime.
struct DecisionCase {
  const char* name;
  int collide;
  const char* tag;
  bool armed;
  bool rightKicking;  // a right kick already runs
  bool right, left;   // kicks started by the contact
};

class DetectorDecisionTest : public DetectorTest, public testing::WithParamInterface<DecisionCase> {};

TEST_P(DetectorDecisionTest, ContactStartsTheKickOfItsSide) {
  const DecisionCase c = GetParam();
  // The handlers clear their kick flags when they start, so that has to be over before a case sets
  // up a kick of its own.
  engine.RunFrame();
  // Either of the two detectors will do, because its side and its arming are overwritten. Calling
  // OnTriggerEnter directly then leaves the ten-second wait and the physics out of the decision.
  auto& detector = *engine.FindObjectOfType<PlayerDetector>();
  detector.collide = c.collide;
  detector.onetime = c.armed;
  if (c.rightKicking) {
    rig.handler->RightKick();
    rig.ai->IKPoints.rightFoot = rig.rightPeg;  // so that a second start would show
  }
  playerBike->SetTag(c.tag);
  detector.OnTriggerEnter(*playerBike->GetComponent<Collider>());
  // An empty right foot target is the sign of a newly started right kick. The flag would not do
  // here, since SideAlreadyKicking has it raised before the contact.
  EXPECT_EQ(!rig.ai->IKPoints.rightFoot, c.right);
  EXPECT_EQ(rig.handler->isLeftKicked, c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, DetectorDecisionTest,
    testing::Values(DecisionCase{"RightSide", 2, "Player", true, false, true, false},
                    DecisionCase{"LeftSide", 1, "Player", true, false, false, true},
                    DecisionCase{"NoSide", 3, "Player", true, false, false, false},
                    DecisionCase{"NotThePlayer", 2, "enemy", true, false, false, false},
                    DecisionCase{"Unarmed", 1, "Player", false, false, false, false},
                    DecisionCase{"SideAlreadyKicking", 2, "Player", true, true, false, false}),
    [](const testing::TestParamInfo<DecisionCase>& info) { return std::string(info.param.name); });

// --- the knock -------------------------------------------------------------------------------

// The player between two computer riders, a third further off, and the race controller holding
// the three computer bikes.
class KnockTest : public RiderTest {
 protected:
  void SetUp() override {
    engine.Build([&] {
      player = MakeRider("bike", true, {});
      left = MakeRider("left", false, {-2, 0, 0});
      right = MakeRider("right", false, {2, 0, 0});
      far = MakeRider("far", false, {0, 0, 30});
      race = GameObject::Create("timer").AddComponent<play>();
      race->aiBikes = {left.bike, right.bike, far.bike};
    });
    // The kicks below start at this moment, so their due times count from t = 1.
    RunTo(1);
  }

  // Both components must be enabled, so a check that a bike is not driving passes as soon as one
  // of them is off.
  static bool Driving(const Rig& r) {
    return r.bike->GetComponent<CarController>()->enabled() && r.bike->GetComponent<VehicleAI>()->enabled();
  }

  Rig player, left, right, far;
  Ref<play> race;
};

// The neighbours stand at x = -2 and x = 2, yet both must fly towards +x: the push does not depend
// on which side of the player a bike is.
TEST_F(KnockTest, KickedComputerBikesAreKnockedTowardsWorldPlusXFromEitherSide) {
  // Forward speed for the knock to wipe out; the check for a z velocity near 0 would prove little
  // on a bike at rest.
  right.bikeBody->SetVelocity({0, 0, 20});
  player.handler->RightKick();
  player.kicker->OnTriggerEnter(*right.receiver);
  player.kicker->OnTriggerEnter(*left.receiver);  // the left neighbour, touched during a right kick
  // The contact with the left bike came last, and temp1 holds the latest victim.
  EXPECT_EQ(player.kicker->temp1.get(), left.bike.get());
  for (Rig* victim : {&left, &right}) {
    EXPECT_FALSE(victim->animator->enabled());
    EXPECT_FALSE(victim->pelvis->isKinematic());
    EXPECT_FALSE(Driving(*victim));
  }
  engine.RunFrame();
  for (Rig* victim : {&left, &right}) {
    const Vector3 v = victim->bikeBody->velocity();
    // An impulse of 1000 changes a body's speed by 1000 / mass, so a mass of 250 would give 4. The
    // division keeps the check right if the fixture's mass changes.
    EXPECT_NEAR(v.x, 1000 / victim->bikeBody->mass(), 0.2f) << victim->bike->name();
    EXPECT_NEAR(v.z, 0, 0.2f) << victim->bike->name();
    EXPECT_GT(victim->bikeBody->angularVelocity().x, 0.1f);
  }
  EXPECT_TRUE(Driving(far));
}

TEST_F(KnockTest, EveryComputerBikeDrivesAgainThreeSecondsAfterAKick) {
  // This bike is never kicked. Turning its driving off by hand lets the end of the test show that
  // the recovery reaches every bike in aiBikes, not just the victim.
  far.bike->GetComponent<CarController>()->SetEnabled(false);
  player.handler->LeftKick();
  player.kicker->OnTriggerEnter(*left.receiver);
  RunTo(3);
  player.kicker->OnTriggerEnter(*right.receiver);  // a second kick 2 s later
  // The first kick landed at 1 s, so the recovery is due at 4 s, and the checks fall 0.05 s to
  // either side of it.
  RunTo(3.95);
  EXPECT_FALSE(Driving(left));
  RunTo(4.05);
  for (Rig* r : {&left, &right, &far}) EXPECT_TRUE(Driving(*r)) << r->bike->name();  // right after only 1 s
}

TEST_F(KnockTest, OnlyAKickInProgressAndAReceiverVolumeCount) {
  player.kicker->OnTriggerEnter(*right.receiver);  // not kicking
  // The order matters: the contact above came with no kick running, while from here on the
  // player's kick is live and contacts are refused for what they touch.
  player.handler->RightKick();
  player.kicker->OnTriggerEnter(*right.pelvisBox);  // not a receiver
  player.kicker->OnTriggerEnter(*player.receiver);  // its own bike
  left.handler->RightKick();
  left.kicker->OnTriggerEnter(*far.receiver);  // a computer rider's kick only ever fells the player
  left.kicker->OnTriggerEnter(*left.receiver);
  // A felled player would lose its animator only on the next frame, so one must pass before the
  // checks mean anything.
  engine.RunFrame();
  for (Rig* r : {&left, &right, &far}) {
    EXPECT_TRUE(Driving(*r));
    EXPECT_TRUE(r->animator->enabled());
  }
  EXPECT_FALSE(player.pose->hited);
  EXPECT_TRUE(player.animator->enabled());
  EXPECT_NEAR(far.bikeBody->velocity().x, 0, 1e-3f);
}

TEST_F(KnockTest, AComputerRiderKickFellsThePlayerAndPushesItsBikeTowardsPlusX) {
  player.bikeBody->SetVelocity({0, 0, 10});
  // The left rider stands at x = -2, so this kick swings away from the player, and the contact
  // counts all the same.
  left.handler->LeftKick();  // either side's kick makes the volume live
  left.kicker->OnTriggerEnter(*player.receiver);
  EXPECT_TRUE(player.pose->hited);
  // The contact itself only raises hited; the fall follows on the next frame, so the animator is
  // read after it.
  engine.RunFrame();
  EXPECT_FALSE(player.animator->enabled());
  // A kicked player goes limp but stays a child of its seat.
  EXPECT_EQ(player.root->parent(), player.seat.get());
  const Vector3 v = player.bikeBody->velocity();
  EXPECT_NEAR(v.x, 1000 / player.bikeBody->mass(), 0.2f);
  EXPECT_NEAR(v.z, 10, 0.3f);  // the velocity is not reset
}

// --- the kick buttons ---------------------------------------------------------------------

struct ButtonsCase {
  int currentBike;  // -1: never saved
  std::array<bool, 6> active;
};

class KickControllerTest : public RiderTest, public testing::WithParamInterface<ButtonsCase> {};

TEST_P(KickControllerTest, ShowsThePairOfTheChosenBikeAndHidesNothing) {
  const ButtonsCase c = GetParam();
  // For -1 the key stays absent, so the controller meets whatever a missing setting reads as.
  if (c.currentBike >= 0) PlayerPrefs::SetInt(keys::kCurrentBike, c.currentBike);
  Ref<GameObject> panel;
  Ref<KickController> controller;
  engine.Build([&] {
    panel = GameObject::Create("KickControls");
    // Built inactive, so that the controller does not act before its controls are filled in.
    // Activating the panel sets it off, and as no frame runs before the checks, the buttons must
    // change within that call.
    panel->SetActive(false);
    controller = panel->AddComponent<KickController>();
    for (int i = 0; i < 6; ++i) {
      GameObject& button = GameObject::Create("Kick" + std::to_string(i), &panel->transform());
      // Button 5 is on from the start, so finding it on in every row shows that the controller
      // switches nothing off.
      button.SetActive(i == 5);
      controller->controls[static_cast<std::size_t>(i)] = button;
    }
  });
  panel->SetActive(true);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(controller->controls[i]->activeSelf(), c.active[i]) << i;
}

// Bike n shows buttons 2n - 2 and 2n - 1, so bike 2 brings up 2 and 3. For bike 3 that is 4 and 5,
// of which only 4 is seen to change. Neither a missing setting nor bike 4 brings up a button.
INSTANTIATE_TEST_SUITE_P(Bikes, KickControllerTest,
                         testing::Values(ButtonsCase{1, {true, true, false, false, false, true}},
                                         ButtonsCase{2, {false, false, true, true, false, true}},
                                         ButtonsCase{3, {false, false, false, false, true, true}},
                                         ButtonsCase{-1, {false, false, false, false, false, true}},
                                         ButtonsCase{4, {false, false, false, false, false, true}}),
                         [](const testing::TestParamInfo<ButtonsCase>& info) {
                           // GoogleTest allows no minus sign in a test name, so -1 is spelled out
                           // in words.
                           return info.param.currentBike < 0 ? std::string("NeverSaved")
                                                             : "Bike" + std::to_string(info.param.currentBike);
                         });

}  // namespace
}  // namespace riders_test
