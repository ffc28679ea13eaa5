// The props' timed loops: PoliceLight, SirenPlay, LightOnOff, FireOnOff, LaserMove, FinishMove.
#include <functional>
#include <vector>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "effects/finish_move.h"
#include "effects/fire_on_off.h"
#include "effects/laser_move.h"
#include "effects/light_on_off.h"
#include "effects/police_light.h"
#include "effects/siren_play.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "props_fixture.h"

namespace {

using engine::AudioSource;
using engine::GameObject;

class PropLoopsTest : public PropsTest {
 public:
  // A police car with its two light children, both lit as the scene leaves them.
  PoliceLight& PoliceCar() {
    GameObject& car = GameObject::Create("police");
    red = &GameObject::Create("RedLight", &car.transform());
    blue = &GameObject::Create("BlueLight", &car.transform());
    return car.AddComponent<PoliceLight>();
  }
  // "R" red only, "B" blue only, "RB" both.
  std::string Lights() const {
    return std::string(red->activeSelf() ? "R" : "") + (blue->activeSelf() ? "B" : "");
  }

  // A siren whose own sound lasts 4 s and whose "Siren2" sound lasts 7 s: long enough to show
  // which call stops which.
  SirenPlay& Siren() {
    SirenPlay* siren = nullptr;
    engine.Build([&] {
      GameObject& car = GameObject::Create("police");
      first = &Source(car, 4.0f);
      second = &Source(GameObject::Create("Siren2", &car.transform()), 7.0f);
      siren = &car.AddComponent<SirenPlay>();
    });
    return *siren;
  }
  static AudioSource& Source(GameObject& object, float seconds) {
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(engine::AudioClip::FromFloat(object.name(), 1000,
                                                std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.2f)));
    return source;
  }
  std::string Sounds() const {
    return std::string(first->isPlaying() ? "1" : "") + (second->isPlaying() ? "2" : "");
  }

  GameObject* red = nullptr;
  GameObject* blue = nullptr;
  AudioSource* first = nullptr;
  AudioSource* second = nullptr;
};

struct Moment {
  double at;  // seconds after the props started
  const char* state;
};

TEST_F(PropLoopsTest, PoliceLightsAlternateEveryHalfSecondOnlyWhileTheRaceRuns) {
  play& race = Race(false);
  PoliceLight& light = PoliceCar();
  GameManager& flags = GameManager::Instance();
  struct Step {
    double at;
    const char* lights;
    std::function<void()> then;  // after the check
  };
  const Step steps[] = {
      {0.3, "RB", [&] { race.levelStarted = true; }},  // before the release the scene's state holds
      {0.5 - kFrame, "RB", nullptr},
      {0.5, "B", nullptr},  // BlueLight at 0.5 s
      {1.0 - kFrame, "B", nullptr},
      {1.0, "R", nullptr},
      {1.5, "B", [&] { flags.game_over = true; }},
      {2.0, "B", nullptr},  // lost: the last state holds...
      {2.5, "B", [&] { flags.game_over = false; }},
      {3.0 - kFrame, "B", nullptr},
      {3.0, "R", nullptr},  // ...and the beat is where it was
      {3.5, "B", nullptr},
  };
  for (const Step& s : steps) {
    RunToAfterStart(s.at);
    EXPECT_EQ(Lights(), s.lights) << "at " << s.at << " s";
    if (s.then) s.then();
  }
  EXPECT_TRUE(light.IsInvoking("RedLight"));
}

TEST_F(PropLoopsTest, SirenSwapsSoundsAtOneAndAHalfSecondsAndStartsOverSixSecondsLater) {
  Race();
  Siren();
  const Moment timeline[] = {
      {0.0, "1"},
      {1.5 - kFrame, "1"},
      {1.5, "2"},  // SoundSecond stops the first sound and plays Siren2
      {7.5 - kFrame, "2"},
      {7.5, "12"},  // SoundFirst leaves Siren2 to run out its clip...
      {8.5 + 2 * kFrame, "1"},  // ...which ends 7 s after it began
      {9.0 - kFrame, "1"},
      {9.0, "2"},
      {15.0, "12"},
  };
  for (const Moment& m : timeline) {
    RunToAfterStart(m.at);
    EXPECT_EQ(Sounds(), m.state) << "at " << m.at << " s";
  }
}

// Each condition alone keeps the lights and the sirens still; their delayed calls go on.
TEST_F(PropLoopsTest, LightsAndSirensWaitForARunningRace) {
  struct Blocker {
    const char* name;
    std::function<void(PropLoopsTest&)> set;
    bool sirenOnly;
  };
  const Blocker blockers[] = {
      {"no race controller", [](PropLoopsTest&) {}, false},
      {"riders not released", [](PropLoopsTest& t) { t.Race(false); }, false},
      {"paused", [](PropLoopsTest& t) { t.Race(), GameManager::Instance().pause = true; }, false},
      {"lost", [](PropLoopsTest& t) { t.Race(), GameManager::Instance().game_over = true; }, false},
      {"won", [](PropLoopsTest& t) { t.Race(), GameManager::Instance().level_completed = true; }, false},
      {"sound off", [](PropLoopsTest& t) { t.Race(), GameSettings::sound = false; }, true},
  };
  for (const Blocker& b : blockers) {
    SCOPED_TRACE(b.name);
    ResetShared();
    play::playScript = nullptr;
    b.set(*this);
    PoliceLight& light = PoliceCar();
    SirenPlay& siren = Siren();
    const double started = now() + kFrame;
    RunTo(started + 8.0);
    EXPECT_EQ(Sounds(), "");
    if (!b.sirenOnly) {
      EXPECT_EQ(Lights(), "RB");
    }
    EXPECT_TRUE(light.IsInvoking("BlueLight"));
    EXPECT_TRUE(siren.IsInvoking("SoundSecond"));  // due at 9 s
    Destroy(light.gameObject());
    Destroy(siren.gameObject());
  }
}

TEST_F(PropLoopsTest, LightOnOffSwapsItsTwoChildrenEveryPointEightSecondsRaceOrNot) {
  GameObject& signal = GameObject::Create("signal");
  GameObject& zero = GameObject::Create("red", &signal.transform());
  GameObject& one = GameObject::Create("blue", &signal.transform());
  signal.AddComponent<LightOnOff>();
  const Moment timeline[] = {{0.0, "0"}, {0.8 - kFrame, "0"}, {0.8, "1"}, {1.6 - kFrame, "1"}, {1.6, "0"}, {2.4, "1"}};
  for (const Moment& m : timeline) {
    RunToAfterStart(m.at);
    EXPECT_EQ(std::string(zero.activeSelf() ? "0" : "") + (one.activeSelf() ? "1" : ""), m.state)
        << "at " << m.at << " s";
  }
}

TEST_F(PropLoopsTest, FireShowsForTwoSecondsAndComesBackAfterThreeHiddenSeconds) {
  GameObject& fire = GameObject::Create("fire");
  fire.AddComponent<FireOnOff>();
  const Moment timeline[] = {{0.0, "on"},         {2.0 - kFrame, "on"}, {2.0, "off"}, {5.0 - kFrame, "off"},
                             {5.0, "on"},         {7.0, "off"},         {10.0, "on"}};
  for (const Moment& m : timeline) {
    RunToAfterStart(m.at);
    EXPECT_EQ(fire.activeSelf() ? "on" : "off", std::string(m.state)) << "at " << m.at << " s";
  }
}

TEST_F(PropLoopsTest, LaserStretchesAndShrinksOverTwoSecondsAndHoldsEachLengthForOne) {
  GameObject& laser = GameObject::Create("laser");
  laser.transform().SetLocalScale({1, 0.2f, 0.2f});
  laser.AddComponent<LaserMove>();
  // The tween started on the first frame counts that frame: its timeline starts at 0 s.
  const struct {
    double at;
    float x;
  } timeline[] = {{1.0, 7.45f / 2 + 0.5f}, {2.0, 7.45f}, {3.0, 7.45f}, {4.0, 7.45f / 2}, {5.0, 0},
                  {6.0, 0},               {7.0, 7.45f / 2}, {8.0, 7.45f}, {9.0, 7.45f}};
  for (const auto& m : timeline) {
    RunTo(m.at);
    EXPECT_TRUE(Near(laser.transform().localScale(), {m.x, 0.2f, 0.2f}, 2e-3f)) << "at " << m.at << " s";
  }
}

TEST_F(PropLoopsTest, FinishBannerTurnsBackEverySecondHalfWayToEachMark) {
  GameObject& gate = GameObject::Create("gate");
  GameObject& banner = GameObject::Create("banner", &gate.transform());
  gate.transform().SetPosition({100, 0, 0});
  banner.transform().SetLocalPosition({0, 4, 1});
  banner.AddComponent<FinishMove>();
  // Each 2 s move lasts 1 s: the banner covers half of what is left to the mark, then turns,
  // and sways between about -7/6 and 7/6. Within a frame's travel: a new move starts from where
  // the old one stood after its last frame.
  constexpr float kFrameTravel = 0.03f;
  float x = 0;
  for (int second = 1; second <= 6; ++second) {
    x = (x + (second % 2 == 1 ? -3.5f : 3.5f)) / 2;
    RunTo(second);
    EXPECT_TRUE(Near(banner.transform().localPosition(), {x, 4, 1}, kFrameTravel)) << "at " << second << " s";
  }
  RunTo(6.5);  // half-way through a 1 s leg: a quarter of the way to -3.5 (linear)
  EXPECT_NEAR(banner.transform().localPosition().x, x + (-3.5f - x) / 4, kFrameTravel);
}

}  // namespace
