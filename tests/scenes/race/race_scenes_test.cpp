// The six race scenes at every level: where the scene and the race controller put everyone,
// what the race shows, and the start sequence's timeline, run on the virtual clock.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/statics.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text_label.h"
#include "platform/vehicles/car_controller.h"
#include "race/play.h"
#include "scenes/race/race_scene.h"
#include "scenes/scene_registry.h"
#include "scenes/tracks/track_catalog.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using tracks::Group;
using tracks::Layout;
using tracks::Pose;

// The game's fixed rows, written out here rather than read from the tables they check.
const std::array<Pose, 9> kDesertGroupBRiders = {{
    {{-769.6516f, 29.77842f, 879.7957f}, -1.022f}, {{-772.244f, 29.77542f, 879.7934f}, -1.022f},
    {{-772.2445f, 29.77542f, 884.0771f}, -1.022f}, {{-767.0432f, 29.77542f, 879.7962f}, -1.022f},
    {{-767.0437f, 29.77542f, 884.0799f}, -1.022f}, {{-775.1945f, 29.77542f, 879.7908f}, -1.022f},
    {{-775.1949f, 29.77542f, 884.0744f}, -1.022f}, {{-763.9626f, 29.77542f, 879.7912f}, -1.022f},
    {{-763.9631f, 29.77542f, 884.0748f}, -1.022f},
}};
// By layout, then group A, B, C.
const std::array<std::array<Pose, 3>, 2> kPlayerPoses = {{
    {{{{136.9113f, 29.25943f, 817.2305f}, -1.338f}, {{-769.6521f, 29.13842f, 884.0793f}, 0.0f},
      {{-3483.951f, 28.98f, 915.89f}, 0.0f}}},
    {{{{127.9f, 29.15f, 790.6f}, 35.25f}, {{172.57f, 34.15f, 1447.89f}, -32.4f}, {{116.11f, 34.35f, 2786.6f}, 21.9f}}},
}};
// Finish poses held as literals for these layout and level pairs; a pair with no row here is
// checked against tracks::FinishFor instead, so removing a row weakens the check without failing
// it.
const std::map<std::pair<Layout, int>, Pose> kFixedFinishes = {
    {{Layout::D, 1}, {{877.91f, 30.8f, 2394.0f}, -0.294f}},
    {{Layout::D, 7}, {{-767.917f, 29.02542f, 867.6687f}, -1.022f}},
    {{Layout::D, 10}, {{-767.917f, 29.02542f, 867.6687f}, -1.022f}},
    {{Layout::S, 1}, {{680.5f, 29.85f, 866.0f}, 72.4f}},
    {{Layout::S, 8}, {{126.2f, 29.85f, 785.4f}, 25.0f}},
};
// Indexed by level minus 1, so level 7 reads index 6 and gets one lap, while level 8 reads index 7
// and gets two.
constexpr std::array<int, 10> kLaps = {1, 1, 1, 1, 1, 1, 1, 2, 2, 2};
// The top speed of rider 0 at each level; the riders behind it in the list are expected to be 10
// slower per place.
constexpr std::array<int, 10> kTopSpeeds = {90, 100, 110, 130, 150, 170, 190, 200, 210, 220};

// The scene name is a borrowed pointer, so the string it points to must outlive the whole
// parameterised suite.
struct SceneCase {
  const char* scene;
  Layout layout;
  int level;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.scene << " level " << c.level; }

// Crosses every race scene with levels 1 to 10. An environment other than Desert counts as layout
// S, so a new environment with its own layout would need a branch here.
std::vector<SceneCase> AllCases() {
  std::vector<SceneCase> out;
  for (const scenes::RaceSceneEntry& entry : scenes::RaceScenes()) {
    const Layout layout = entry.setup.environment == Enviornments::Desert ? Layout::D : Layout::S;
    for (int level = 1; level <= 10; ++level) out.push_back({entry.name, layout, level});
  }
  return out;
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique.
// "5_GamplayDesert" at level 10 becomes "5_GamplayDesert_level10"; two scene names differing only
// in punctuation would collide.
std::string CaseName(const testing::TestParamInfo<SceneCase>& info) {
  std::string name;
  for (char c : std::string(info.param.scene)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name + "_level" + std::to_string(info.param.level);
}

// Positions are compared exactly, so a pose must reach the transform unchanged, with no arithmetic
// that rounds it. The heading gets a small tolerance, and pitch and roll are expected to be zero.
void ExpectPose(const engine::Transform& t, const Pose& pose, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(t.position().x, pose.position.x);
  EXPECT_EQ(t.position().y, pose.position.y);
  EXPECT_EQ(t.position().z, pose.position.z);
  // Rotations are stored normalised: equal to the last bit or so.
  EXPECT_LT(Quaternion::Angle(t.rotation(), Quaternion::Euler(0, pose.yaw, 0)), 1e-3f);
}

// Throws rather than returning null, so callers can chain on the result; GoogleTest reports the
// exception as a failure of the running case.
GameObject& Named(const char* name) {
  GameObject* object = GameObject::Find(name);
  if (!object) throw std::runtime_error(std::string("no active object ") + name);
  return *object;
}

// Which child of the start cameras' object is active; -1 when none (or the object is gone).
int ActiveStartCamera(GameObject& startCams) {
  // A child keeps its own active flag when its parent is switched off, so without this test the
  // last camera would still count as shown after the sequence ends.
  if (!startCams.activeSelf()) return -1;
  for (int i = 0; i < startCams.transform().childCount(); ++i) {
    if (startCams.transform().GetChild(i).gameObject().activeSelf()) return i;
  }
  return -1;
}

class RaceScene : public testing::TestWithParam<SceneCase> {
 protected:
  // The in-memory store keeps saved preferences from carrying over between cases. The level is set
  // after the reset, so the reset cannot undo it, and before the test loads a scene.
  RaceScene() {
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    statics::ResetAll();
    GameSettings::levelIndex = GetParam().level;
    scenes::RegisterAll(engine);
  }

  // Being a member, it is built before the constructor body that registers scenes on it. It shares
  // its name with the namespace, but a name before :: is looked up among namespaces and types, so
  // engine::PlayerPrefs still resolves.
  engine::Engine engine;
};

// Checks three moments in order: straight after loading, after one frame, and then every frame
// until just past 15 seconds. Moving a RunFrame call changes which moment the checks below it see.
TEST_P(RaceScene, SetsTheLevelUpAndStartsOnTime) {
  const SceneCase c = GetParam();
  const Group group = *tracks::GroupForLevel(c.level);
  const std::size_t entry = static_cast<std::size_t>(c.level - 1);
  engine.LoadSceneNow(c.scene);
  // Read after the load, because the pointer has to refer to the race controller of the scene just
  // loaded.
  play& race = *play::playScript;

  // Created: the riders stand on the grid of the layout's group.
  const bool fixedGrid = c.layout == Layout::D && group == Group::B;
  ASSERT_EQ(race.aiBikes.size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    // Layout D with group B is checked against the literal rows above; the other combinations are
    // checked against the catalogue's grid.
    const Pose expected = fixedGrid ? kDesertGroupBRiders[i] : tracks::GridFor(c.layout, group).riders[i];
    ExpectPose(race.aiBikes[i]->transform(), expected, "rider " + std::to_string(i));
  }
  ASSERT_TRUE(race.myBike);
  EXPECT_EQ(race.myBike, race.bikes.at(0));
  EXPECT_EQ(race.m_camera->tag(), "MainCamera");

  GameObject& startCams = Named("StartCam");
  ASSERT_EQ(startCams.transform().childCount(), 3);
  EXPECT_EQ(ActiveStartCamera(startCams), 0);
  const float followDepth = race.m_camera->GetComponent<engine::Camera>()->depth;
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(startCams.transform().GetChild(i).gameObject().GetComponent<engine::Camera>()->depth, followDepth);
  }

  // The first frame: the player's bike, the laps and the finish gates.
  engine.RunFrame();
  const int total = kLaps[entry];
  EXPECT_EQ(race.totalLaps, total);
  EXPECT_EQ(Named("TLap").GetComponent<engine::TextLabel>()->text, std::to_string(total));
  // The enum values serve as array indexes, so the rows of kPlayerPoses must follow the order of
  // the Layout and Group enumerators.
  ExpectPose(race.myBike->transform(), kPlayerPoses[static_cast<std::size_t>(c.layout)][static_cast<std::size_t>(group)],
             "player");
  const auto fixed = kFixedFinishes.find({c.layout, c.level});
  // Layout D at level 7 takes its literal row; layout D at level 2 has none and falls back to
  // FinishFor, which must hold a value there because it is dereferenced unchecked.
  const Pose finish = fixed != kFixedFinishes.end() ? fixed->second : *tracks::FinishFor(c.layout, c.level);
  ExpectPose(race.finishPoint->transform(), finish, "finishPoint");
  ExpectPose(race.finishOppo->transform(), finish, "finishOppo");
  EXPECT_EQ(race.finishPoint->tag(), "Finish");
  EXPECT_EQ(race.finishOppo->tag(), "Oppo");
  // Both gates share one pose and differ by tag; this one starts switched off, and the loop below
  // records when it comes on.
  EXPECT_FALSE(race.finishOppo->activeSelf());
  EXPECT_FALSE(race.bikeUI->activeSelf());

  // The level's track and route are out, the others stay away.
  const std::array<engine::Ref<GameObject>, 3> tracksOf = {race.track1, race.track2, race.track3};
  for (std::size_t g = 0; g < 3; ++g) EXPECT_EQ(tracksOf[g]->activeSelf(), g == static_cast<std::size_t>(group)) << g;
  const std::array<engine::Ref<engine::WaypointContainer>, 3> routes = {race.waypointsContainer, race.waypointsContainer2,
                                                                       race.waypointsContainer3};
  EXPECT_TRUE(routes[static_cast<std::size_t>(group)]->gameObject().activeInHierarchy());
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(race.levels_hurdles[i]->activeSelf(), i == entry) << "hurdles " << i;
  EXPECT_TRUE(race.storyTexts.at(entry)->activeSelf());
  engine::Transform* chain = race.levels_hurdles[entry]->transform().Find("ForFinish");
  ASSERT_TRUE(chain);
  // An empty "ForFinish" marks a ring level; otherwise its children are the gates themselves,
  // named P1, P2 and so on, with just the first one active.
  if (chain->childCount() == 0) {
    // A ring level: the chain's gates became rings "Ring (1)".."Ring (n)", the first one out.
    engine::Transform* first = race.levels_hurdles[entry]->transform().Find("Ring (1)");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_TRUE(race.levels_hurdles[entry]->transform().Find("Ring (2)"));
  } else {
    ASSERT_GE(chain->childCount(), 2);
    for (int i = 0; i < chain->childCount(); ++i) {
      EXPECT_EQ(chain->GetChild(i).gameObject().name(), "P" + std::to_string(i + 1));
      EXPECT_EQ(chain->GetChild(i).gameObject().activeSelf(), i == 0);
    }
  }

  // The start sequence, frame by frame up to just past the riders' gate opening.
  const double frame = 1.0 / 60, slack = frame + 1e-3;
  // Each holds the time its event was first seen; the emptiness tests in the loop stop later
  // frames from overwriting it.
  std::optional<double> cut1, cut2, call, release, gate;
  // The bound is on the clock, not on the events, so the loop ends at about 15.05 seconds even if
  // one never happens.
  while (engine.timeSinceLevelLoad() < 15.0 + 3 * frame) {
    engine.RunFrame();
    const double t = engine.timeSinceLevelLoad();
    const int shown = ActiveStartCamera(startCams);
    if (!cut1 && shown == 1) cut1 = t;
    if (!cut2 && shown == 2) cut2 = t;
    // IsInvoking is true while the call is still pending, so this records when StartAI was
    // scheduled, at about 4.5 seconds, not when it ran. The release follows some 1.2 seconds
    // later.
    if (!call && race.IsInvoking("StartAI")) call = t;
    int driving = 0;
    for (const auto& rider : race.aiBikes) driving += rider->GetComponent<engine::CarController>()->canControl ? 1 : 0;
    if (!release && driving > 0) {
      release = t;
      EXPECT_EQ(driving, 9) << "all riders go together";
    }
    // Checked on every frame: the controls must appear in the very frame the riders are released,
    // not before, and stay on afterwards.
    EXPECT_EQ(race.bikeUI->activeSelf(), release.has_value()) << "controls at " << t;
    if (!gate && race.finishOppo->activeSelf()) gate = t;
  }
  // Stops the test here if an event was missed, since dereferencing an empty optional below would
  // be undefined behaviour.
  ASSERT_TRUE(cut1 && cut2 && call && release && gate);
  // An event is noticed after the frame in which it happens, so it may read up to one frame late;
  // the slack is 1/60 + 0.001, about 0.018 seconds.
  EXPECT_NEAR(*cut1, 1.5, slack);
  EXPECT_NEAR(*cut2, 3.0, slack);
  EXPECT_NEAR(*call, 4.5, slack);
  EXPECT_NEAR(*release, 5.7, slack);
  EXPECT_NEAR(*gate, 15.0, slack);
  EXPECT_FALSE(startCams.activeSelf());

  for (std::size_t i = 0; i < 9; ++i) {
    // At level 10, rider 0 must have 220 and rider 8 must have 220 - 80 = 140; at level 1, rider 8
    // is left with 90 - 80 = 10.
    EXPECT_EQ(race.aiBikes[i]->GetComponent<engine::CarController>()->maxSpeed,
              static_cast<float>(kTopSpeeds[entry] - 10 * static_cast<int>(i)))
        << "rider " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(SixScenesTenLevels, RaceScene, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
