/*
 * Owns the objects and registered scenes, and drives them through a fixed frame: starts, fixed
 * steps, updates, delayed calls, coroutines, systems, then the end of the frame. Refresh compares
 * what a behaviour should be with what it has been told and makes the missing lifecycle calls; new
 * behaviours, tree changes and finished builds all pass through it. Destruction has two stages:
 * callbacks and retired handles at once, memory later in FreeDestroyed, so loops in progress keep
 * valid pointers. Scene loads requested during a frame wait for EndOfFrame for the same reason.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/log.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine(std::unique_ptr<FrameClock> clock) : clock_(std::move(clock)), routines_(*this) {
  if (g_current) throw std::logic_error("only one engine may exist at a time");
  if (!clock_) clock_ = std::make_unique<VirtualClock>();
  g_current = this;
}

Engine::~Engine() {
  DestroyAll(false);
  FreeDestroyed();
  routines_.Collect();
  // Services may hold systems registered with us; they go after the objects that use them.
  systems_.clear();
  while (!services_.empty()) services_.pop_back();
  // Cleared last, so callbacks run by DestroyAll and services being freed can still reach the
  // engine through Current.
  g_current = nullptr;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------------------------------
// The frame, in the one order every component relies on.

void Engine::RunFrame() {
  inFrame_ = true;
  const double real = clock_->NextFrame();
  realtime_ += real;
  // realtime_ has taken the whole length, but game time gets at most kMaxFrame, which also limits
  // how many fixed steps a long stall can cause.
  const double frame = std::min(real, kMaxFrame);
  unscaledDeltaTime_ = frame;
  deltaTime_ = frame * timeScale_;
  ++frameCount_;
  unscaledTime_ += frame;
  time_ += deltaTime_;
  const float dt = static_cast<float>(deltaTime_);

  RunSystems(FramePhase::BeforeFrame, dt);
  RunPendingStarts();

  accumulator_ += deltaTime_;
  // Whole steps are spent and the rest carries over: with a step of 0.02, an accumulated 0.05 runs
  // two and leaves 0.01. The small margin keeps rounding from putting off a step that is due.
  while (accumulator_ + 1e-9 >= kFixedStep) {
    accumulator_ -= kFixedStep;
    inFixedStep_ = true;
    RunPendingStarts();
    ForEachLive(fixedUpdates_, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
    RunSystems(FramePhase::PhysicsStep, kFixedStep);
    inFixedStep_ = false;
  }

  // The last starts of the frame: a behaviour first enabled from Update or later gets neither
  // Update nor LateUpdate until the next frame.
  RunPendingStarts();
  ForEachLive(updates_, "Update", [](Behaviour& b) { b.Update(); });
  invokes_.RunDue(time_);
  routines_.ResumeAll();
  RunSystems(FramePhase::Tweens, dt);
  RunSystems(FramePhase::Animators, dt);
  ForEachLive(lateUpdates_, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
  RunSystems(FramePhase::Draw, dt);
  inFrame_ = false;
  EndOfFrame();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

void Engine::RunFor(double realSeconds) {
  // The margin absorbs rounding: sixty frames of 1/60 s may add up to just under 1.0, and without
  // it a request for one second could run a sixty-first.
  const double until = realtime_ + realSeconds - 1e-9;
  while (realtime_ < until && !quitRequested_) RunFrame();
}

template <class Fn>
void Engine::ForEachLive(const std::vector<Behaviour*>& members, std::string_view callback, Fn&& fn) {
  // By index: behaviours added during the loop wait for their Start; dead ones stay until frame end.
  const std::size_t count = members.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = members[i];
    // Tested as each one is reached, so a behaviour disabled or destroyed earlier in the same pass
    // is skipped.
    if (b->destroyed_ || !b->live_ || !b->started_) continue;
    Guard(*b, callback, [&] { fn(*b); });
  }
}

void Engine::RunPendingStarts() {
  // Repeats until a pass queues nothing, so behaviours that a Start creates or enables start in
  // this same call.
  while (!pendingStarts_.empty()) {
    // The batch trades storage with the queue, so that both keep theirs from frame to frame.
    std::vector<Ref<Behaviour>> batch;
    batch.swap(startBatch_);
    batch.swap(pendingStarts_);
    for (const Ref<Behaviour>& ref : batch) {
      Behaviour* b = ref.get();
      if (!b || b->destroyed_) continue;
      b->startQueued_ = false;
      if (b->started_ || !b->live_) continue;
      // Set before the call, so a Start that disables and re-enables its behaviour does not queue
      // a second one. It is set without a Start override too, because the update loops require it.
      b->started_ = true;
      if (b->callbacks_ & kHasStart) Guard(*b, "Start", [b] { b->Start(); });
    }
    batch.clear();
    if (startBatch_.capacity() < batch.capacity()) startBatch_.swap(batch);
  }
}

void Engine::RunSystems(FramePhase phase, float dt) {
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].first == phase) systems_[i].second->RunPhase(phase, dt);
  }
}

void Engine::EndOfFrame() {
  RunSystems(FramePhase::EndOfFrame, static_cast<float>(deltaTime_));
  routines_.Collect();
  if (anyDestroyed_) FreeDestroyed();

  if (pendingSceneIndex_ < 0) return;
  // A load with an operation reports 0.3, 0.6 and 0.9 at three frame ends and switches at the
  // fourth; one without switches at the first.
  if (pendingOperation_ && pendingFrames_ < 3) {
    ++pendingFrames_;
    pendingOperation_->progress_ = 0.3f * static_cast<float>(pendingFrames_);
    return;
  }
  const SceneEntry* scene = SceneAt(pendingSceneIndex_);
  // The request is taken out before the switch, so that a load requested by an OnDestroy or by the
  // builder is kept as a new one for a later frame end.
  auto operation = std::move(pendingOperation_);
  pendingSceneIndex_ = -1;
  pendingOperation_.reset();
  if (scene) SwitchScene(*scene);
  if (operation) {
    operation->progress_ = 1.0f;
    operation->done_ = true;
  }
}

// ---------------------------------------------------------------------------------------
// Objects and the lifecycle.

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject& object = *objects_.back();
  object.scene_ = activeSceneIndex_;
  object.serial_ = ++objectSerial_;
  byName_.Add(object);
  if (parent) object.transform().SetParent(parent, false);
  return object;
}

// Runs builder with lifecycle calls held back, so that Awake and OnEnable find the finished tree.
// Builds nest: only the outermost one releases the behaviours. If builder throws a std::exception,
// it is logged and whatever was built still comes alive.
void Engine::Build(const std::function<void()>& builder) {
  ++buildDepth_;
  try {
    builder();
  } catch (const std::exception& e) {
    Log(std::string("scene build failed: ") + e.what());
  }
  if (--buildDepth_ > 0) return;
  std::vector<Ref<Behaviour>> held;
  // Swapped out first, as the callbacks below may start a build that fills heldBack_ again. A
  // behaviour may be held twice: Refresh acts on differences only, so its second turn repeats no
  // callback.
  held.swap(heldBack_);
  for (const Ref<Behaviour>& ref : held) {
    if (Behaviour* b = ref.get()) Refresh(*b);
  }
}

std::vector<GameObject*> Engine::Objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_) {
    if (!o->destroyed()) out.push_back(o.get());
  }
  return out;
}

void Engine::OnComponentAdded(Behaviour& behaviour) {
  if (behaviour.gameObject().destroyed()) {
    // Added to an object on its way out: it gets no callback and goes with the object.
    DestroyComponent(behaviour);
    return;
  }
  behaviours_.push_back(&behaviour);
  if (behaviour.callbacks_ & kHasFixedUpdate) fixedUpdates_.push_back(&behaviour);
  if (behaviour.callbacks_ & kHasUpdate) updates_.push_back(&behaviour);
  if (behaviour.callbacks_ & kHasLateUpdate) lateUpdates_.push_back(&behaviour);
  if (buildDepth_ > 0) {
    heldBack_.emplace_back(behaviour);
  } else {
    Refresh(behaviour);
  }
}

void Engine::Refresh(Behaviour& b) {
  if (b.destroyed_) return;
  if (buildDepth_ > 0) {
    // A builder's SetEnabled waits for the build's end like everything else.
    heldBack_.emplace_back(b);
    return;
  }
  GameObject& object = b.gameObject();
  // enabled_ is not asked here: a disabled behaviour on an active object still gets Awake, once.
  if (object.activeInHierarchy() && !b.awoken_) {
    b.awoken_ = true;
    Guard(b, "Awake", [&b] { b.Awake(); });
    if (b.destroyed_) return;
  }
  // Worked out after Awake, which may have disabled the behaviour or deactivated its object; then
  // no OnEnable follows.
  const bool wanted = b.enabled_ && object.activeInHierarchy() && !object.destroyed();
  if (wanted && !b.live_) {
    b.live_ = true;
    Guard(b, "OnEnable", [&b] { b.OnEnable(); });
    // OnEnable may have disabled or destroyed it again, which clears live_, and then no Start is
    // queued.
    if (b.live_ && !b.started_ && !b.startQueued_) {
      b.startQueued_ = true;
      pendingStarts_.emplace_back(b);
    }
  } else if (!wanted && b.live_) {
    b.live_ = false;
    Guard(b, "OnDisable", [&b] { b.OnDisable(); });
  }
}

void Engine::RefreshTree(GameObject& root) {
  if (buildDepth_ > 0) {
    // Held back like the new components; existing ones are refreshed after the build too.
    for (const auto& c : root.components()) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && c->alive()) heldBack_.emplace_back(*b);
    }
  } else {
    // By index with the size read anew, because a callback may add a component to root and move
    // the list.
    for (std::size_t i = 0; i < root.components().size(); ++i) {
      Component* c = root.components()[i].get();
      if (auto* b = dynamic_cast<Behaviour*>(c); b && c->alive()) Refresh(*b);
    }
  }
  // The children as they are now, on one stack shared by the nested calls (each takes back its own
  // part before it returns), so that switching a tree on and off allocates nothing.
  const std::size_t first = treeStack_.size();
  for (Transform* child : root.transform().children()) treeStack_.emplace_back(child->gameObject());
  const std::size_t end = treeStack_.size();
  for (std::size_t i = first; i < end; ++i) {
    // Looked up by index since nested calls grow the stack, and through the Ref since a sibling's
    // callback may have destroyed the child.
    if (GameObject* c = treeStack_[i].get()) RefreshTree(*c);
  }
  treeStack_.erase(treeStack_.begin() + static_cast<std::ptrdiff_t>(first), treeStack_.end());
}

// Stops the coroutines of the whole tree without testing for activity: the caller must know that
// root is inactive.
void Engine::StopRoutinesInInactive(GameObject& root) {
  for (const auto& c : root.components()) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) routines_.StopAll(*b);
  }
  for (Transform* child : root.transform().children()) StopRoutinesInInactive(child->gameObject());
}

namespace {
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) {
    if (!child->gameObject().destroyed()) CollectTree(child->gameObject(), out);
  }
}

// A copy, so that callbacks run while walking it may change the object's component list.
std::vector<Behaviour*> BehavioursOf(const GameObject& object) {
  std::vector<Behaviour*> out;
  for (const auto& c : object.components()) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && c->alive()) out.push_back(b);
  }
  return out;
}
}  // namespace

void Engine::DestroyObject(GameObject& object) {
  if (object.destroyed_) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  // The whole tree is marked before any callback: a nested DestroyObject returns at once, and
  // Refresh no longer makes a behaviour live.
  for (GameObject* o : tree) o->destroyed_ = true;
  for (GameObject* o : tree) {
    for (Behaviour* b : BehavioursOf(*o)) {
      if (b->live_) {
        b->live_ = false;
        Guard(*b, "OnDisable", [b] { b->OnDisable(); });
      }
    }
  }
  for (GameObject* o : tree) {
    for (Behaviour* b : BehavioursOf(*o)) {
      if (b->destroyed_) continue;  // destroyed on its own from one of the callbacks above
      b->destroyed_ = true;         // before OnDestroy, so that a Destroy inside it is a no-op
      // A behaviour that never had Awake, such as one on an object that was never active, gets no
      // OnDestroy.
      if (b->awoken_) Guard(*b, "OnDestroy", [b] { b->OnDestroy(); });
      routines_.StopAll(*b);
    }
  }
  // Handles are retired after the last callback, so that Refs into the tree still resolve inside
  // OnDisable and OnDestroy. The memory stays until FreeDestroyed.
  for (GameObject* o : tree) {
    for (const auto& c : o->components_) c->RetireHandle();
    o->transform_.RetireHandle();
    o->RetireHandle();
  }
  anyDestroyed_ = true;
}

void Engine::DestroyComponent(Component& component) {
  if (!component.alive()) return;
  if (&component == &component.gameObject().transform()) {
    Log("a transform cannot be destroyed: destroy its object (" + component.gameObject().path() + ")");
    return;
  }
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    // Marked first: a Destroy reached again from its own OnDisable or OnDestroy is a no-op.
    if (b->destroyed_) return;
    b->destroyed_ = true;
    if (b->live_) {
      b->live_ = false;
      Guard(*b, "OnDisable", [b] { b->OnDisable(); });
    }
    if (b->awoken_) Guard(*b, "OnDestroy", [b] { b->OnDestroy(); });
    routines_.StopAll(*b);
  }
  component.RetireHandle();
  anyDestroyed_ = true;
}

void Engine::FreeDestroyed() {
  anyDestroyed_ = false;
  routines_.Collect();
  // These lists hold plain pointers and the test reads through them, so they must be cleared out
  // before the owners free the behaviours below.
  for (auto* members : {&behaviours_, &fixedUpdates_, &updates_, &lateUpdates_}) {
    std::erase_if(*members, [](const Behaviour* b) { return b->destroyed_; });
  }
  for (const auto& o : objects_) {
    if (o->destroyed_) {
      o->transform_.Unlink();
      byName_.Remove(*o);
    } else {
      std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
    }
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void Engine::KeepOnLoad(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  // Only the root is marked, as DestroyAll looks at roots alone: the object's whole tree survives,
  // siblings included.
  root.scene_ = kSurvivorScene;
}

void Engine::DestroyAll(bool keepSurvivors) {
  // Collected first, because OnDestroy may create objects and so move objects_. The Ref turns null
  // for a root that an earlier one's callbacks destroyed.
  std::vector<Ref<GameObject>> roots;
  for (const auto& o : objects_) {
    if (o->destroyed_ || o->transform_.parent()) continue;
    if (keepSurvivors && o->scene_ == kSurvivorScene) continue;
    roots.emplace_back(*o);
  }
  for (const Ref<GameObject>& root : roots) {
    if (GameObject* r = root.get()) DestroyObject(*r);
  }
}

// ---------------------------------------------------------------------------------------
// Scenes.

void Engine::RegisterScene(std::string name, int buildIndex, SceneManager::Builder builder) {
  for (const auto& s : scenes_) {
    if (s.name == name || s.buildIndex == buildIndex) {
      throw std::invalid_argument("scene \"" + name + "\" (build index " + std::to_string(buildIndex) +
                                  ") clashes with the registered scene \"" + s.name + "\" (build index " +
                                  std::to_string(s.buildIndex) + ")");
    }
  }
  scenes_.push_back(SceneEntry{std::move(name), buildIndex, std::move(builder)});
}

void Engine::StandInScene(std::string_view name, SceneManager::Builder builder) {
  for (auto& s : scenes_) {
    if (s.name == name) {
      s.builder = std::move(builder);
      return;
    }
  }
  throw std::invalid_argument("no scene \"" + std::string(name) + "\" to stand in for");
}

bool Engine::HasScene(std::string_view name) const { return SceneNamed(name) != nullptr; }

std::vector<Scene> Engine::Scenes() const {
  std::vector<Scene> out;
  for (const auto& s : scenes_) out.push_back({s.name, s.buildIndex});
  std::sort(out.begin(), out.end(), [](const Scene& a, const Scene& b) { return a.buildIndex < b.buildIndex; });
  return out;
}

const Engine::SceneEntry* Engine::SceneAt(int buildIndex) const {
  for (const auto& s : scenes_) {
    if (s.buildIndex == buildIndex) return &s;
  }
  return nullptr;
}

const Engine::SceneEntry* Engine::SceneNamed(std::string_view name) const {
  for (const auto& s : scenes_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

Scene Engine::FindScene(std::string_view name) const {
  const SceneEntry* s = SceneNamed(name);
  return s ? Scene{s->name, s->buildIndex} : Scene{};
}

Scene Engine::FindScene(int buildIndex) const {
  const SceneEntry* s = SceneAt(buildIndex);
  return s ? Scene{s->name, s->buildIndex} : Scene{};
}

Scene Engine::activeScene() const { return FindScene(activeSceneIndex_); }

void Engine::LoadSceneNow(std::string_view name) {
  const SceneEntry* scene = SceneNamed(name);
  if (!scene) throw std::invalid_argument("unknown scene \"" + std::string(name) + "\"");
  if (inFrame_) {
    // Freeing objects now would pull them from under the loops of this frame.
    Log("scene " + scene->name + " requested inside a frame: it loads at the end of the frame");
    RequestSceneLoad(scene->buildIndex, nullptr);
    return;
  }
  SwitchScene(*scene);
}

void Engine::RequestSceneLoad(int buildIndex, std::shared_ptr<SceneLoadOperation> operation) {
  if (pendingOperation_ && pendingOperation_ != operation) {
    // A later request replaces it; whoever waits on the old one must not wait for ever.
    pendingOperation_->done_ = true;
  }
  pendingSceneIndex_ = buildIndex;
  pendingOperation_ = std::move(operation);
  pendingFrames_ = 0;
}

void Engine::SwitchScene(const SceneEntry& scene) {
  // The entry may be replaced while the old scene's OnDestroy runs: keep a copy.
  const SceneEntry entry = scene;
  DestroyAll(true);
  FreeDestroyed();
  // Set after the old scene's OnDestroy calls, which still see their own scene as active, and
  // before Build, because CreateObject stamps new objects with it.
  activeSceneIndex_ = entry.buildIndex;
  levelLoadTime_ = time_;
  if (trace_) trace_->Event("scene").Str("name", entry.name).Int("index", entry.buildIndex);
  Build(entry.builder);
}

// ---------------------------------------------------------------------------------------

void Engine::SetTimeScale(float scale) {
  if (!(scale >= 0.0f)) scale = 0.0f;  // negative or NaN
  if (scale == timeScale_) return;
  timeScale_ = scale;
  if (trace_) trace_->Event("timescale").Num("value", scale);
}

// Refs, because a callback may add behaviours and move behaviours_, or destroy one further down
// the list.
std::vector<Ref<Behaviour>> Engine::BehaviourSnapshot() const {
  std::vector<Ref<Behaviour>> out;
  out.reserve(behaviours_.size());
  for (Behaviour* b : behaviours_) out.emplace_back(b);
  return out;
}

void Engine::NotifyApplicationPause(bool paused) {
  for (const Ref<Behaviour>& ref : BehaviourSnapshot()) {
    // started_ is not required, so a behaviour still waiting for its Start hears this too.
    if (Behaviour* b = ref.get(); b && b->live_) Guard(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
  }
}

void Engine::NotifyApplicationFocus(bool focused) {
  for (const Ref<Behaviour>& ref : BehaviourSnapshot()) {
    if (Behaviour* b = ref.get(); b && b->live_) Guard(*b, "OnApplicationFocus", [&] { b->OnApplicationFocus(focused); });
  }
}

// Keeps a plain pointer: system must live until RemoveSystem or the engine's end. Within a phase,
// systems run in the order added.
void Engine::AddSystem(FramePhase phase, FrameSystem& system) { systems_.emplace_back(phase, &system); }

void Engine::RemoveSystem(FrameSystem& system) {
  std::erase_if(systems_, [&](const auto& entry) { return entry.second == &system; });
}

void Engine::LogException(const Component& where, std::string_view callback, std::string_view what) {
  Log("exception in " + where.gameObject().path() + " " + where.typeName() + "." + std::string(callback) + ": " +
      std::string(what));
}

}  // namespace engine
