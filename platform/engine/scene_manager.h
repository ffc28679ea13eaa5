#pragma once
// Scenes: registered by name with a build index and a builder that makes their objects.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/routine.h"

namespace engine {

struct Scene {
  std::string name;
  int buildIndex = -1;
  bool IsValid() const { return buildIndex >= 0; }
};

// A background scene load: progress grows over a few frames, then the scene switches at the
// end of a frame and isDone turns true.
class SceneLoadOperation final : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  float progress() const override { return progress_; }

 private:
  friend class Engine;
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
};

// Static facade over the current engine's scenes, as components call it.
class SceneManager {
 public:
  using Builder = std::function<void()>;
  // Registers a scene; a name or build index already taken throws std::invalid_argument. The
  // builder creates its objects with GameObject::Create.
  static void Register(std::string name, int buildIndex, Builder builder);
  static bool Exists(std::string_view name);
  static Scene SceneByName(std::string_view name);
  static Scene SceneByBuildIndex(int buildIndex);

  // Switches at the end of the frame. An unknown scene logs one line and changes nothing.
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);

  static Scene GetActiveScene();

 private:
  friend class Engine;
  template <class Key>
  static std::shared_ptr<SceneLoadOperation> LoadAsync(Key key);
};

}  // namespace engine
