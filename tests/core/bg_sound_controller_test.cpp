// The background music: whether it starts, and that one object carries it through the game.
#include <gtest/gtest.h>

#include <optional>

#include "core/saved_keys.h"
#include "platform/engine/scene_manager.h"
#include "tests/core/audio_fixture.h"

namespace core_tests {
namespace {

using BgSoundTest = AudioFixture;

// Each row gets a store of its own before the music object is built, so a value saved for one case
// cannot decide the next. The checks run in life-cycle order: the instance is set as soon as the
// object is made, the music is judged after a few frames, and the instance reads null straight
// after Destroy, before another frame runs.
TEST_F(BgSoundTest, MusicStartsUnlessTheStoreSaysOff) {
  struct Case {
    std::optional<int> stored;
    bool plays;
  };
  // Only an absent key or an explicit 1 plays.
  const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}};
  for (const Case& c : cases) {
    // In the trace, -1 stands for an absent key.
    SCOPED_TRACE(c.stored ? *c.stored : -1);
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    if (c.stored) engine::PlayerPrefs::SetInt(keys::kMusic, *c.stored);
    engine::GameObject& bg = MakeBgSound();
    EXPECT_EQ(BgSoundController::Instance(), bg.GetComponent<BgSoundController>());
    engine.RunFrames(3);
    EXPECT_EQ(Music().isPlaying(), c.plays);
    EXPECT_EQ(engine::PlayerPrefs::HasKey(keys::kMusic), c.stored.has_value()) << "the music object writes no key";
    engine::Destroy(bg);
    EXPECT_EQ(BgSoundController::Instance(), nullptr);
    engine.RunFrames(1);
  }
}

TEST_F(BgSoundTest, ClickPlaysOnceWheneverAsked) {
  MakeBgSound();
  GameSettings::sound = false;  // the caller's check, not the click's
  BgSoundController::instance->PlayClickSound();
  EXPECT_TRUE(TakeClick());
  PlayClickIfSoundOn();
  EXPECT_FALSE(TakeClick());
  GameSettings::sound = true;
  PlayClickIfSoundOn();
  EXPECT_TRUE(TakeClick());
  // Without a click source, or without background audio at all, nothing plays (and nothing breaks).
  const engine::Ref<engine::AudioSource> click = BgSoundController::instance->ButtonClickSound;
  // The source is held in a local reference before the field is cleared, so its playing state can
  // still be checked afterwards.
  BgSoundController::instance->ButtonClickSound = nullptr;
  BgSoundController::instance->PlayClickSound();
  ASSERT_TRUE(click);
  EXPECT_FALSE(click->isPlaying());
  engine::Destroy(BgSoundController::instance->gameObject());
  EXPECT_EQ(BgSoundController::Instance(), nullptr);
  PlayClickIfSoundOn();
  // The source may have gone with the destroyed object, so the reference is tested before it is
  // used.
  EXPECT_FALSE(click && click->isPlaying());
}

TEST_F(BgSoundTest, FirstMusicPlaysOnAcrossScenesAndCopiesGo) {
  // Each scene holds its own copy, as a scene run alone would need one.
  engine.RegisterScene("Menu", 0, [] { BuildBgSound(); });
  engine.RegisterScene("Race", 1, [] { BuildBgSound(); });
  engine.LoadSceneNow("Menu");
  // A checked reference to the first controller: it turns false if a scene load destroys that
  // object, which a plain pointer would not show.
  const engine::Ref<BgSoundController> first(BgSoundController::Instance());
  ASSERT_TRUE(first);
  engine.RunFor(1.0);
  float heard = Music().time();
  EXPECT_GT(heard, 0.9f);

  for (const char* scene : {"Race", "Menu", "Race"}) {
    SCOPED_TRACE(scene);
    engine::SceneManager::LoadScene(scene);
    engine.RunFor(0.5);
    ASSERT_EQ(engine.activeScene().name, scene);
    ASSERT_TRUE(first);
    EXPECT_EQ(BgSoundController::Instance(), first.get());
    int named = 0;
    for (engine::GameObject* object : engine.Objects()) named += object->name() == "BgSound";
    EXPECT_EQ(named, 1);
    EXPECT_TRUE(Music().isPlaying());
    // Playback has to continue, not merely be on. After the first load, `heard` is about 1.0 and
    // half a second more must bring the time above 1.4, whereas a restarted clip would read 0.5 at
    // most.
    EXPECT_GT(Music().time(), heard + 0.4f) << "the music went back to its start";
    heard = Music().time();
  }
}

// The instance has to be released when its object is destroyed. Otherwise the second object would
// count as a surplus copy and be removed.
TEST_F(BgSoundTest, ACopyTakesOverOnceTheFirstIsGone) {
  engine::Destroy(MakeBgSound());
  engine.RunFrames(1);
  engine::GameObject& second = MakeBgSound();
  EXPECT_TRUE(second.alive());
  EXPECT_EQ(BgSoundController::Instance(), second.GetComponent<BgSoundController>());
  engine.RunFrames(1);
  EXPECT_TRUE(Music().isPlaying());
}

}  // namespace
}  // namespace core_tests
