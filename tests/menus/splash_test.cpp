// The splash gives the game its time back 3 s of real time after it starts.
#include "menus/splash.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace {

TEST(Splash, RestoresTheTimeScaleAfterThreeRealSeconds) {
  engine::Engine engine;
  engine.RegisterScene("Boot", 0, [] { engine::GameObject::Create("Splash").AddComponent<Splash>(); });
  engine.LoadSceneNow("Boot");
  engine::Time::SetTimeScale(0);  // left at 0 by a paused race before the game came back here
  engine.RunFor(2.9);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  engine.RunFor(0.2);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Boot") << "the splash loads nothing";
}

}  // namespace
