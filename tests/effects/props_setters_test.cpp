// The props that choose or set something once when they start: RandomCams, RandSkybox,
// AssignLayer, AssignTag, AssignRandTex; and the authoring aid ResetPositionSystem.
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "effects/assign_layer.h"
#include "effects/assign_rand_tex.h"
#include "effects/assign_tag.h"
#include "effects/rand_skybox.h"
#include "effects/random_cams.h"
#include "effects/reset_position_system.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/render/scene/render_settings.h"
#include "props_fixture.h"

namespace {

using engine::Color;
using engine::GameObject;

// Each test builds its props in an engine scene, runs frames so that the components start, and
// then compares their public fields with what they changed around them. Where a draw is involved,
// the generator is seeded after the objects are built and right before the frame, so the start-up
// draw depends on that seed alone. Those tests loop over fixed seeds and collect the draws in a
// set, whose final size shows that every choice came up. The objects of one round are destroyed
// before the next.
class PropSettersTest : public PropsTest {};

// The seeds are fixed, so a run repeats exactly. Forty is ample even for five choices: a fair draw
// misses a given one with probability 0.8^40, about 0.00013.
constexpr int kSeeds = 40;

TEST_F(PropSettersTest, RandomCamsShowsOneOfItsFirstThreeCamerasAtRandom) {
  std::set<int> chosen;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    GameObject& rig = GameObject::Create("StartCams");
    std::vector<GameObject*> cameras;
    for (int i = 0; i < 4; ++i) cameras.push_back(&GameObject::Create("cam", &rig.transform()));
    RandomCams& cams = rig.AddComponent<RandomCams>();
    engine::Random::InitState(static_cast<std::uint32_t>(seed));
    engine.RunFrame();
    ASSERT_GE(cams.r, 0);
    ASSERT_LT(cams.r, 3);
    chosen.insert(cams.r);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cameras[static_cast<std::size_t>(i)]->activeSelf(), i == cams.r);
    EXPECT_TRUE(cameras[3]->activeSelf());  // beyond the three: left as it is
    Destroy(rig);
  }
  EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(PropSettersTest, RandomCamsWithFewerCamerasChoosesAmongThose) {
  GameObject& rig = GameObject::Create("StartCams");
  GameObject& only = GameObject::Create("cam", &rig.transform());
  // Starts switched off, so finding it active later proves that the component switched it on. With
  // one camera there is only one possible draw, and no seed is needed.
  only.SetActive(false);
  rig.AddComponent<RandomCams>();
  GameObject::Create("empty").AddComponent<RandomCams>();
  engine::LogCapture log;
  engine.RunFrame();
  EXPECT_TRUE(only.activeSelf());
  EXPECT_NE(log.text().find("no child cameras"), std::string::npos);
}

TEST_F(PropSettersTest, RandSkyboxPaintsOneOfFiveSkiesAndRainsWithSkiesOneAndThree) {
  std::set<int> chosen;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    // Both starting states are needed to show that the sky only ever turns rain on: sky 2 leaves
    // falling rain falling and absent rain absent.
    for (bool rainingAlready : {false, true}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (rainingAlready ? ", rain on" : ", rain off"));
      engine::RenderSettings* look = nullptr;
      RandSkybox* sky = nullptr;
      GameObject* rain = nullptr;
      engine.Build([&] {
        look = &GameObject::Create("Look").AddComponent<engine::RenderSettings>();
        rain = &GameObject::Create("Rain");
        rain->SetActive(rainingAlready);
        sky = &GameObject::Create("Sky").AddComponent<RandSkybox>();
        for (int i = 0; i < 5; ++i) {
          // The colours identify the sky: number 3 has top (0.3, 0, 0) and horizon (0, 0.3, 0).
          // The expectations use the same float expression, so they can compare exactly.
          sky->skyBoxes[static_cast<std::size_t>(i)] = {Color(0.1f * i, 0, 0), Color(0, 0.1f * i, 0)};
        }
        sky->rain = *rain;
      });
      engine::Random::InitState(static_cast<std::uint32_t>(seed));
      engine.RunFrame();
      ASSERT_GE(sky->r, 0);
      ASSERT_LT(sky->r, 5);
      chosen.insert(sky->r);
      EXPECT_EQ(look->skyTop, Color(0.1f * sky->r, 0, 0));
      EXPECT_EQ(look->skyHorizon, Color(0, 0.1f * sky->r, 0));
      EXPECT_EQ(rain->activeSelf(), rainingAlready || sky->r == 1 || sky->r == 3);
      Destroy(look->gameObject());
      Destroy(*rain);
      Destroy(sky->gameObject());
    }
  }
  EXPECT_EQ(chosen.size(), 5u);
}

TEST_F(PropSettersTest, RandSkyboxGivesASceneWithoutRenderSettingsItsOwn) {
  RandSkybox& sky = GameObject::Create("Sky").AddComponent<RandSkybox>();
  // All five skies are alike, so the expected colour does not depend on the draw.
  sky.skyBoxes.fill({Color::red(), Color::white()});
  engine.RunFrame();  // no rain set: nothing to show
  const auto* look = engine.FindObjectOfType<engine::RenderSettings>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->skyTop, Color::red());
}

TEST_F(PropSettersTest, LayerAndTagSettersApplyWhenTheyStart) {
  GameObject& prop = GameObject::Create("barrier");
  prop.AddComponent<AssignLayer>().layer = 9;
  prop.AddComponent<AssignTag>().tag = "gameover";
  // Still the default here: the setters act at start, not when added, which is what lets the
  // fields be filled in after AddComponent.
  EXPECT_EQ(prop.layer(), 0);
  engine.RunFrame();
  EXPECT_EQ(prop.layer(), 9);
  EXPECT_EQ(prop.tag(), "gameover");
}

TEST_F(PropSettersTest, AssignRandTexGivesTheMaterialOneOfFiveTextures) {
  std::array<std::shared_ptr<const engine::Texture2D>, 5> textures;
  for (auto& t : textures) t = std::make_shared<engine::Texture2D>(2, 2);
  std::set<int> chosen;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    // A new material each round, so a texture left from an earlier seed cannot satisfy the check.
    auto material = std::make_shared<engine::Material>();
    AssignRandTex& setter = GameObject::Create("billboard").AddComponent<AssignRandTex>();
    setter.mat = material;
    setter.tex = textures;
    engine::Random::InitState(static_cast<std::uint32_t>(seed));
    engine.RunFrame();
    // Fatal checks, because r indexes the five-element array below without a bounds check of its
    // own.
    ASSERT_GE(setter.r, 0);
    ASSERT_LT(setter.r, 5);
    chosen.insert(setter.r);
    // Compares pointers, not pixels: the five textures are the same size, and only their identity
    // tells them apart.
    EXPECT_EQ(material->mainTexture, textures[static_cast<std::size_t>(setter.r)]);
    Destroy(setter.gameObject());
  }
  EXPECT_EQ(chosen.size(), 5u);

  GameObject::Create("bare").AddComponent<AssignRandTex>();  // no material: logged, nothing else
  engine::LogCapture log;
  engine.RunFrame();
  EXPECT_NE(log.text().find("no material"), std::string::npos);
}

// Stands in for a position checkpoint: records its reset in a shared journal.
class Checkpoint : public engine::Behaviour {
 public:
  void resetVariables() { journal->push_back(gameObject().name()); }
  // Not owned. It must be set before resetVariables runs, as the pointer is used unchecked, and
  // the vector must outlive the reset.
  std::vector<std::string>* journal = nullptr;
  ENGINE_METHODS(Checkpoint, engine::Behaviour, ENGINE_METHOD(resetVariables))
};

TEST_F(PropSettersTest, ResetPositionSystemResetsEachChildCheckpointInOrderOnlyWhenAsked) {
  std::vector<std::string> journal;
  GameObject& positions = GameObject::Create("Positions");
  for (const char* name : {"P1", "sign", "P2", "P3"}) {
    GameObject& child = GameObject::Create(name, &positions.transform());
    if (std::string(name) != "sign") child.AddComponent<Checkpoint>().journal = &journal;
  }
  // Children count from 0 in order of creation, with "sign" at 1, so index 2 is P2.
  positions.transform().GetChild(2).gameObject().SetActive(false);  // P2: inactive, reset all the same
  ResetPositionSystem& reset = positions.AddComponent<ResetPositionSystem>();
  engine::LogCapture log;
  engine.RunFor(1.0);
  EXPECT_TRUE(journal.empty());  // nothing while the game runs
  reset.Reset();
  EXPECT_EQ(journal, (std::vector<std::string>{"P1", "P2", "P3"}));
  EXPECT_EQ(log.text(), "");  // the child without a checkpoint is passed over quietly
}

}  // namespace
