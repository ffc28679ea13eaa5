// The dressing of the six race scenes (police cars, fires, lasers, signals, finish banners, start
// takes, skies, spinning rings) and the pause screen's sliding buttons, run on the virtual clock.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/scene_names.h"
#include "core/statics.h"
#include "effects/finish_move.h"
#include "effects/fire_on_off.h"
#include "effects/laser_move.h"
#include "effects/light_on_off.h"
#include "effects/police_light.h"
#include "effects/rand_skybox.h"
#include "effects/random_cams.h"
#include "effects/ring_move.h"
#include "effects/siren_play.h"
#include "effects/ui_buttons.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/scene/mesh_filter.h"
#include "platform/render/scene/render_settings.h"
#include "platform/store/player_prefs.h"
#include "race/play.h"
#include "race/tk2dcam.h"
#include "scenes/race/race_flow.h"
#include "scenes/race/race_scene.h"
#include "scenes/race/track_geometry.h"
#include "scenes/race/track_props.h"
#include "scenes/scene_registry.h"
#include "scenes/tracks/track_catalog.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// One frame of the virtual clock. Tests look at the scene after whole frames, so an event can be
// noticed up to this much late.
constexpr double kFrame = 1.0 / 60;

struct SceneCase {
  const char* scene;
  Enviornments environment;
};

// googletest finds this through argument-dependent lookup and shows the scene's name for a case;
// without it the parameter would print as raw bytes.
void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.scene; }

// Taken from the scene table, so a race scene added there is covered here without an edit.
std::vector<SceneCase> AllScenes() {
  std::vector<SceneCase> out;
  for (const scenes::RaceSceneEntry& entry : scenes::RaceScenes()) out.push_back({entry.name, entry.setup.environment});
  return out;
}

// googletest accepts letters, digits and underscores in a case name, so "5_GamplayRoad 2" becomes
// "5_GamplayRoad_2". Names must still differ after this. The cast is needed because isalnum is
// undefined for negative char values.
std::string CaseName(const testing::TestParamInfo<SceneCase>& info) {
  std::string name;
  for (char c : std::string(info.param.scene)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

template <class T>
std::vector<T*> All(const GameObject& root) {
  return root.GetComponentsInChildren<T>(true);
}

// Throws instead of returning null: googletest reports the exception as a failure naming the
// missing path, where dereferencing null could crash the whole run.
Transform& Child(const Transform& parent, const std::string& path) {
  Transform* found = parent.Find(path);
  if (!found) throw std::runtime_error("no " + path + " under " + parent.gameObject().name());
  return *found;
}

class RaceProps : public testing::Test {
 protected:
  RaceProps() {
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    statics::ResetAll();
    scenes::RegisterAll(engine);
  }

  // The level has to be set before the load, since the scene is built for it. The reference
  // returned belongs to the loaded scene, so fetch it again after another Load.
  play& Load(const char* scene, int level) {
    GameSettings::levelIndex = level;
    engine.LoadSceneNow(scene);
    return *play::playScript;
  }

  // Counts from the latest scene load, so a test that loads again need not add up the time already
  // spent.
  void RunUntil(double seconds) {
    while (engine.timeSinceLevelLoad() < seconds) engine.RunFrame();
  }

  engine::Engine engine;
};

class EveryRaceScene : public RaceProps, public testing::WithParamInterface<SceneCase> {};

// Level 2, the ring level, so that the rings are there to spin.
TEST_P(EveryRaceScene, HoldsItsPropsBesideTheRoadAndNoneOfThemSolid) {
  const SceneCase c = GetParam();
  play& race = Load(c.scene, scenes::kRingLevel);
  engine.RunFrame();
  const bool city = c.environment == Enviornments::City;
  const tracks::Layout layout = c.environment == Enviornments::Desert ? tracks::Layout::D : tracks::Layout::S;
  const tracks::Group group = *tracks::GroupForLevel(scenes::kRingLevel);

  // Along the level's track, out of the riders' way: past the walls, and nothing to hit.
  GameObject& track = *(group == tracks::Group::A ? race.track1 : group == tracks::Group::B ? race.track2 : race.track3);
  ASSERT_TRUE(track.activeSelf());
  const Transform& dressing = Child(track.transform(), "Dressing");
  EXPECT_TRUE(All<engine::Collider>(dressing.gameObject()).empty());
  const tracks::Track& road = tracks::TrackFor(layout, group);
  for (const Transform* prop : dressing.children()) {
    EXPECT_GT(std::fabs(road.Nearest(prop->position()).lateral), scenes::kWallOffset + 0.5f) << prop->gameObject().name();
  }
  EXPECT_EQ(All<LightOnOff>(dressing.gameObject()).size(), 2u) << "the start signals";
  EXPECT_FALSE(All<FireOnOff>(dressing.gameObject()).empty());
  EXPECT_FALSE(All<LaserMove>(dressing.gameObject()).empty());

  // Police cars in the city only, each with its light bar and its two sirens.
  const std::vector<PoliceLight*> police = All<PoliceLight>(dressing.gameObject());
  EXPECT_EQ(police.empty(), !city);
  // Outside the city the list is empty and this loop checks nothing, so the line above has to
  // settle that case by itself.
  for (const PoliceLight* car : police) {
    const Transform& t = car->transform();
    EXPECT_TRUE(Child(t, "RedLight").gameObject().activeSelf());
    EXPECT_FALSE(Child(t, "BlueLight").gameObject().activeSelf());
    EXPECT_TRUE(car->gameObject().GetComponent<SirenPlay>());
    EXPECT_TRUE(car->gameObject().GetComponent<engine::AudioSource>());
    EXPECT_TRUE(Child(t, "Siren2").gameObject().GetComponent<engine::AudioSource>());
  }

  // The finish gate's two banners.
  EXPECT_EQ(All<FinishMove>(*race.finishPoint).size(), 2u);

  // Each start shot shows one of its three takes, through the take's camera alone.
  GameObject& startCams = *GameObject::Find("StartCam");
  ASSERT_EQ(startCams.transform().childCount(), 3);
  // A camera of higher depth draws later, over the others, so a take must beat the follow camera's
  // value to be seen.
  const float followDepth = race.m_camera->GetComponent<engine::Camera>()->depth;
  for (Transform* shot : startCams.transform().children()) {
    SCOPED_TRACE(shot->gameObject().name());
    const RandomCams* pick = shot->gameObject().GetComponent<RandomCams>();
    ASSERT_TRUE(pick);
    EXPECT_FALSE(shot->gameObject().GetComponent<engine::Camera>()->enabled());
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
      const GameObject& take = Child(shot->transform(), "Take" + std::to_string(i)).gameObject();
      shown += take.activeSelf() ? 1 : 0;
      EXPECT_EQ(take.activeSelf(), i == pick->r);
      EXPECT_GT(take.GetComponent<engine::Camera>()->depth, followDepth);
    }
    // The comparisons in the loop alone would let a bad pick through: with r at 3 and no take
    // shown all three hold, but shown is 0.
    EXPECT_EQ(shown, 1);
  }

  // One of the five skies, the rain (or snow) with the two wet ones.
  const RandSkybox& sky = *GameObject::Find("Sky")->GetComponent<RandSkybox>();
  const engine::RenderSettings& look = *GameObject::Find("Sky")->GetComponent<engine::RenderSettings>();
  ASSERT_TRUE(sky.rain);
  EXPECT_EQ(look.skyTop, sky.skyBoxes[static_cast<std::size_t>(sky.r)].top);
  EXPECT_EQ(look.skyHorizon, sky.skyBoxes[static_cast<std::size_t>(sky.r)].horizon);
  // The same index picks the sky's colours and the rain: 1 and 3 are the wet skies, while 0, 2 and
  // 4 leave the rain off.
  EXPECT_EQ(sky.rain->activeSelf(), sky.r == 1 || sky.r == 3) << "sky " << sky.r;
  EXPECT_TRUE(sky.rain->transform().IsChildOf(race.m_camera->transform()));

  // The rings spin.
  const Transform& rings = race.levels_hurdles[scenes::kRingLevel - 1]->transform();
  EXPECT_TRUE(Child(rings, "Ring (1)/Hoop").gameObject().GetComponent<RingMove>());
  EXPECT_TRUE(Child(rings, "Ring (2)/Hoop").gameObject().GetComponent<RingMove>());
}

// AllScenes is called while googletest registers the cases, outside the fixture, so the scene
// table has to be readable without an engine.
INSTANTIATE_TEST_SUITE_P(SixScenes, EveryRaceScene, testing::ValuesIn(AllScenes()), CaseName);

// A headless run draws nothing, so it must never make the track's drawn meshes; the first draw of
// a piece cuts them, and each piece gets its own part of the whole.
TEST_F(RaceProps, TheTrackIsDrawnInPiecesMadeOnlyAtTheirFirstDraw) {
  struct Case {
    const char* scene;
    Enviornments environment;
    tracks::Layout layout;
  };
  // Snow and city share layout S, yet the city's meshes must still be unbuilt after the snow round
  // has made its own, so the two must not share them.
  for (const Case& c : {Case{scene_names::kNormalDesert, Enviornments::Desert, tracks::Layout::D},
                        Case{scene_names::kNormalSnow, Enviornments::Snow, tracks::Layout::S},
                        Case{scene_names::kNormalCity, Enviornments::City, tracks::Layout::S}}) {
    SCOPED_TRACE(c.scene);
    play& race = Load(c.scene, 1);
    engine.RunFrame();
    const tracks::Group group = *tracks::GroupForLevel(1);
    // The parts are looked up under race.track1 below, which is right for group A alone.
    ASSERT_EQ(group, tracks::Group::A);
    const scenes::TrackGeometry& ground = scenes::GeometryFor(c.layout, group, c.environment);
    const scenes::PropSet& props = scenes::PropsFor(c.layout, group, c.environment);
    const std::pair<const char*, const engine::Mesh*> parts[] = {
        {"Road", ground.road.get()}, {"Walls", ground.walls.get()}, {"Terrain", ground.terrain.get()}, {"Props", props.mesh.get()}};
    for (const auto& [name, whole] : parts) {
      SCOPED_TRACE(name);
      std::vector<std::shared_ptr<const engine::Mesh>> pieces;
      for (const engine::MeshFilter* filter : All<engine::MeshFilter>(Child(race.track1->transform(), name).gameObject())) {
        pieces.push_back(filter->mesh);
      }
      ASSERT_GT(pieces.size(), 1u);
      // Has to come before the counts below, since asking a mesh for its triangles makes it. The
      // parts are taken in turn, so making the road's pieces must not build the walls either.
      EXPECT_FALSE(whole->built());
      for (const auto& piece : pieces) EXPECT_FALSE(piece->built());

      int triangles = 0;
      for (const auto& piece : pieces) {
        EXPECT_GT(piece->triangleCount(), 0) << "one piece per square the triangles fall in";
        EXPECT_EQ(piece->Validate(), "");
        triangles += piece->triangleCount();
      }
      // A triangle dropped at the edge of a square, or put into two pieces, would upset this sum.
      EXPECT_EQ(triangles, whole->triangleCount());
    }
  }
}

TEST_F(RaceProps, PoliceLightsHoldUntilTheRidersAreReleasedThenBlink) {
  play& race = Load(scene_names::kNormalCity, 1);
  engine.RunFrame();
  const std::vector<PoliceLight*> police = All<PoliceLight>(*race.track1);
  ASSERT_FALSE(police.empty());
  const Transform& car = police.front()->transform();
  GameObject& red = Child(car, "RedLight").gameObject();
  GameObject& blue = Child(car, "BlueLight").gameObject();
  int changesBefore = 0, changesAfter = 0;
  bool wasRed = red.activeSelf();
  while (engine.timeSinceLevelLoad() < 9.0) {
    engine.RunFrame();
    EXPECT_NE(red.activeSelf(), blue.activeSelf()) << "one lamp at a time, at " << engine.timeSinceLevelLoad();
    // levelStarted is read after the frame has run, so a lamp change in the very frame of the
    // release is counted as after it.
    if (red.activeSelf() != wasRed) (race.levelStarted ? changesAfter : changesBefore) += 1;
    wasRed = red.activeSelf();
  }
  EXPECT_EQ(changesBefore, 0);
  // Five changes 0.5 s apart take 2.5 s, so with the watch ending at 9 s a release by 6.5 s is
  // early enough.
  EXPECT_GE(changesAfter, 5) << "every 0.5 s once the race runs";
}

TEST_F(RaceProps, ThePauseScreensButtonsSlideInThenTimeStandsStillUntilResumed) {
  play& race = Load(scene_names::kNormalDesert, 1);
  RunUntil(7.0);
  ASSERT_TRUE(race.levelStarted);
  GameObject& screen = Child(play::HudCamera()->transform(), "pause_screen").gameObject();
  const UIButtons& slides = *screen.GetComponent<UIButtons>();
  ASSERT_EQ(slides.bt.size(), 3u);
  Transform& resume = slides.bt[0]->transform();
  Transform& restart = slides.bt[1]->transform();
  Transform& menu = slides.bt[2]->transform();
  EXPECT_EQ(resume.gameObject().name(), "RESUMEButton");
  EXPECT_EQ(restart.gameObject().name(), "RESTARTButton");
  EXPECT_EQ(menu.gameObject().name(), "MENUButton");
  EXPECT_FLOAT_EQ(menu.localPosition().y, -4.0f);

  play::HudCamera()->GetComponent<tk2dcam>()->pause_game();
  // Pausing ends with timeScale 0, where a loop waiting on scaled time would never finish, so from
  // here on the waits are measured in realtime.
  const double paused = engine.realtime();
  // Each keeps the first moment its event was seen. Empty means it never came, which the ASSERT
  // after the loop catches before the values are read.
  std::optional<double> menuMoves, stopped;
  while (engine.realtime() - paused < 1.0) {
    engine.RunFrame();
    const double t = engine.realtime() - paused;
    if (!menuMoves && menu.localPosition().y != -4.0f) menuMoves = t;
    if (!stopped && engine::Time::timeScale() == 0) stopped = t;
  }
  ASSERT_TRUE(menuMoves && stopped);
  // Frame 24 ends at 0.400 s and frame 25 at 0.417 s, so the first movement is seen about 0.007 s
  // late, within the one frame allowed.
  EXPECT_NEAR(*menuMoves, 0.41, kFrame + 1e-3);
  // Button 1 arrives 0.33 s + 0.2 s after the showing.
  EXPECT_NEAR(*stopped, 0.53, kFrame + 1e-3);
  EXPECT_NEAR(resume.localPosition().x, 1.45f, 1e-3f);
  EXPECT_NEAR(restart.localPosition().x, -1.45f, 1e-3f);
  // Button 2's slide (0.41 s to 0.61 s) stands still with the time, a hair from its end.
  EXPECT_NEAR(menu.localPosition().y, -1.8f, 0.05f);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  race.resume_game();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  const double resumed = engine.realtime();
  while (engine.realtime() - resumed < 0.5) engine.RunFrame();
  // Checked again half a second on: the stop cut the third slide short, and whatever is left of
  // the slides must not stop the time a second time.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_FALSE(GameManager::Instance().pause);
  // Parked again for the next showing.
  EXPECT_FLOAT_EQ(resume.localPosition().x, 6.0f);
  EXPECT_FLOAT_EQ(restart.localPosition().x, -6.0f);
  EXPECT_FLOAT_EQ(menu.localPosition().y, -4.0f);
}

}  // namespace
