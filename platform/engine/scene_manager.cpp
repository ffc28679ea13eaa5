/*
 * Forwards the static calls of SceneManager and Time to the current engine. Loads first turn a
 * name or build index into a checked build index; an unknown scene is logged and no request is
 * made. The asynchronous loads also give the caller an operation to poll or co_await.
 */
#include "platform/engine/scene_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

// An unknown scene yields a negative index, which callers must test before requesting a load.
int Resolve(std::string_view name) {
  Scene scene = Engine::Current().FindScene(name);
  if (!scene.IsValid()) Log("unknown scene \"" + std::string(name) + "\": not loaded");
  return scene.buildIndex;
}

int Resolve(int buildIndex) {
  Scene scene = Engine::Current().FindScene(buildIndex);
  if (!scene.IsValid()) Log("unknown scene build index " + std::to_string(buildIndex) + ": not loaded");
  return scene.buildIndex;
}

}  // namespace

// The definition can stay in this source file because the two LoadSceneAsync overloads below
// instantiate it. The result is never null, even for an unknown scene.
template <class Key>
std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(Key key) {
  auto operation = std::make_shared<SceneLoadOperation>();
  const int index = Resolve(key);
  if (index >= 0) {
    Engine::Current().RequestSceneLoad(index, operation);
  } else {
    // OperationAwaiter::await_ready then sees a finished operation, and a co_await on it does not
    // suspend at all.
    operation->done_ = true;  // nothing will load: whoever waits on it must not wait for ever
  }
  return operation;
}

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
  Engine::Current().RegisterScene(std::move(name), buildIndex, std::move(builder));
}

bool SceneManager::Exists(std::string_view name) { return Engine::Current().HasScene(name); }

Scene SceneManager::SceneByName(std::string_view name) { return Engine::Current().FindScene(name); }

Scene SceneManager::SceneByBuildIndex(int buildIndex) { return Engine::Current().FindScene(buildIndex); }

void SceneManager::LoadScene(std::string_view name) {
  // The null operation means that nobody follows this load's progress.
  if (int index = Resolve(name); index >= 0) Engine::Current().RequestSceneLoad(index, nullptr);
}

void SceneManager::LoadScene(int buildIndex) {
  if (int index = Resolve(buildIndex); index >= 0) Engine::Current().RequestSceneLoad(index, nullptr);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) { return LoadAsync(name); }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex) { return LoadAsync(buildIndex); }

Scene SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

// --- Time ------------------------------------------------------------------------------

float Time::deltaTime() { return Engine::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
// Narrowing to float costs precision in long sessions: from 131072 seconds on, neighbouring floats
// are 1/64 second apart. realtimeSinceStartup stays a double.
float Time::time() { return static_cast<float>(Engine::Current().time()); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().unscaledTime()); }
double Time::realtimeSinceStartup() { return Engine::Current().realtime(); }
float Time::timeSinceLevelLoad() { return static_cast<float>(Engine::Current().timeSinceLevelLoad()); }
long long Time::frameCount() { return Engine::Current().frameCount(); }
float Time::timeScale() { return Engine::Current().timeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
// A constant of the class, so unlike the other readings it needs no current engine.
float Time::fixedDeltaTime() { return Engine::kFixedStep; }

}  // namespace engine
