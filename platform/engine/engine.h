#pragma once
// The engine: owns the objects of the loaded scenes and runs frames in one fixed order.
//
// Frame order (Engine::RunFrame is the one place that writes it):
//   before-frame systems (input, network, SDK notes) -> pending Starts ->
//   physics steps (each: FixedUpdate, simulate, trigger and collision callbacks) ->
//   Update -> due delayed calls -> routines -> tweens -> animators (advance, events, IK) ->
//   LateUpdate -> draw -> end of frame (free destroyed objects, switch scene).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/invoke_scheduler.h"
#include "platform/engine/objects_by_name.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/trace.h"

namespace engine {

// A seam that runs at fixed points of the frame (physics, tweens, animators, renderer...).
enum class FramePhase { BeforeFrame, PhysicsStep, Tweens, Animators, Draw, EndOfFrame };

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // dt: the physics step in PhysicsStep, the frame's scaled delta otherwise.
  virtual void RunPhase(FramePhase phase, float dt) = 0;
};

// A per-engine service made on first use (see Engine::Service).
class EngineService {
 public:
  virtual ~EngineService() = default;
};

// One address per service type, for finding a service by a pointer comparison.
template <class T>
const void* ServiceKey() {
  static const char key = 0;
  return &key;
}

class Engine {
 public:
  explicit Engine(std::unique_ptr<FrameClock> clock = std::make_unique<VirtualClock>());
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process; throws std::logic_error when there is none.
  static Engine& Current();
  static Engine* CurrentOrNull();

  // --- running ---
  void RunFrame();
  void RunFrames(int count);
  // Runs frames until that many more real (or virtual) seconds have passed.
  void RunFor(double realSeconds);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- scenes ---
  // Adds a scene. Throws std::invalid_argument, naming both scenes, when its name or build index
  // is already taken: two scenes never silently share one.
  void RegisterScene(std::string name, int buildIndex, SceneManager::Builder builder);
  // Gives the registered scene of that name another builder, keeping its build index: a test's
  // stand-in for a real scene. Throws std::invalid_argument when no scene has that name.
  void StandInScene(std::string_view name, SceneManager::Builder builder);
  bool HasScene(std::string_view name) const;
  // Every registered scene, in build-index order.
  std::vector<Scene> Scenes() const;
  // Builds a scene now, replacing the loaded one (the app's first scene, tests). Inside a frame
  // it waits for the end of the frame, like LoadScene. Throws std::invalid_argument when unknown.
  void LoadSceneNow(std::string_view name);
  void RequestSceneLoad(int buildIndex, std::shared_ptr<SceneLoadOperation> operation);
  Scene activeScene() const;
  Scene FindScene(std::string_view name) const;
  Scene FindScene(int buildIndex) const;

  // --- objects ---
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Runs builder with every Awake and OnEnable held back until it returns, then runs them in
  // creation order, so fields set by the builder are in place before any callback.
  void Build(const std::function<void()>& builder);
  // Every live object, in creation order.
  std::vector<GameObject*> Objects() const;
  // The first live object, in creation order, for which match(object) is true, or null. Copies
  // nothing: match must not create or destroy objects.
  template <class Match>
  GameObject* FirstObject(Match&& match) const {
    for (const auto& o : objects_) {
      if (!o->destroyed() && match(*o)) return o.get();
    }
    return nullptr;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  void DestroyObject(GameObject& object);
  void DestroyComponent(Component& component);
  void KeepOnLoad(GameObject& object);

  // --- time (read through Time) ---
  float deltaTime() const { return inFixedStep_ ? kFixedStep : static_cast<float>(deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtime() const { return realtime_; }
  double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
  long long frameCount() const { return frameCount_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  static constexpr float kFixedStep = 0.02f;
  static constexpr double kMaxFrame = 1.0 / 3.0;

  // --- calls by name, routines ---
  InvokeScheduler& invokes() { return invokes_; }
  RoutineScheduler& routines() { return routines_; }

  // --- application notifications ---
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationFocus(bool focused);

  // --- seams ---
  void AddSystem(FramePhase phase, FrameSystem& system);
  void RemoveSystem(FrameSystem& system);
  // The engine's one T, made on first use from T(Engine&) and destroyed after the objects.
  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;

  Trace* trace() const { return trace_.get(); }
  void SetTrace(std::unique_ptr<Trace> trace) { trace_ = std::move(trace); }

  // Runs fn inside the callback guard: an exception is logged with the object, the component and
  // the callback's name, and the frame goes on. Returns false when fn threw.
  template <class F>
  bool Guard(const Component& where, std::string_view callback, F&& fn);

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;

  struct SceneEntry {
    std::string name;
    int buildIndex;
    SceneManager::Builder builder;
  };

  void LogException(const Component& where, std::string_view callback, std::string_view what);
  void OnComponentAdded(Behaviour& behaviour);
  // Brings the behaviour's callbacks in line with its enabled and active state.
  void Refresh(Behaviour& behaviour);
  void RefreshTree(GameObject& root);
  void StopRoutinesInInactive(GameObject& root);
  void RunPendingStarts();
  template <class Fn>
  void ForEachLive(const std::vector<Behaviour*>& members, std::string_view callback, Fn&& fn);
  void RunSystems(FramePhase phase, float dt);
  void EndOfFrame();
  void FreeDestroyed();
  void SwitchScene(const SceneEntry& scene);
  void DestroyAll(bool keepSurvivors);
  const SceneEntry* SceneAt(int buildIndex) const;
  const SceneEntry* SceneNamed(std::string_view name) const;

  std::unique_ptr<FrameClock> clock_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::uint64_t objectSerial_ = 0;                     // the last object's serial
  ObjectsByName byName_;                               // the same objects, by name
  std::vector<Behaviour*> behaviours_;  // creation order; dead ones purged at frame end
  // The behaviours that override each frame callback, in the same order: a frame's loops read
  // only those, not every behaviour of the scene.
  std::vector<Behaviour*> fixedUpdates_, updates_, lateUpdates_;
  std::vector<Ref<Behaviour>> BehaviourSnapshot() const;  // every behaviour, as references
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<Ref<Behaviour>> startBatch_;            // RunPendingStarts' spare storage
  std::vector<Ref<Behaviour>> heldBack_;              // added during a build
  std::vector<Ref<GameObject>> treeStack_;            // RefreshTree's children still to visit
  int buildDepth_ = 0;
  bool anyDestroyed_ = false;

  std::vector<SceneEntry> scenes_;
  int activeSceneIndex_ = -1;
  int pendingSceneIndex_ = -1;
  std::shared_ptr<SceneLoadOperation> pendingOperation_;
  int pendingFrames_ = 0;
  static constexpr int kSurvivorScene = -2;

  double deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0, realtime_ = 0, levelLoadTime_ = 0;
  double accumulator_ = 0;
  long long frameCount_ = 0;
  float timeScale_ = 1;
  bool inFixedStep_ = false;
  bool inFrame_ = false;
  bool quitRequested_ = false;

  InvokeScheduler invokes_;
  RoutineScheduler routines_;
  std::vector<std::pair<FramePhase, FrameSystem*>> systems_;
  // Keyed by ServiceKey<T>(): comparing type_info would strcmp every name that does not match.
  std::vector<std::pair<const void*, std::unique_ptr<EngineService>>> services_;
  std::unique_ptr<Trace> trace_;
};

// --- templates -------------------------------------------------------------------------

template <class T>
T& Engine::Service() {
  if (T* found = FindService<T>()) return *found;
  auto made = std::make_unique<T>(*this);
  T& service = *made;
  services_.emplace_back(ServiceKey<T>(), std::move(made));
  return service;
}

template <class T>
T* Engine::FindService() const {
  for (const auto& [type, service] : services_) {
    if (type == ServiceKey<T>()) return static_cast<T*>(service.get());
  }
  return nullptr;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (const auto& object : objects_) {
    if (object->destroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& object : objects_) {
    if (object->destroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
    for (T* found : object->GetComponents<T>()) out.push_back(found);
  }
  return out;
}

template <class F>
bool Engine::Guard(const Component& where, std::string_view callback, F&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    LogException(where, callback, e.what());
  } catch (...) {
    LogException(where, callback, "unknown exception");
  }
  return false;
}

}  // namespace engine
