#pragma once
// Every tween of one engine, in one flat list advanced in the tweens phase of each frame.
// The game reaches it through Tween (tween.h); tests may ask it for its size.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/tween/tween_args.h"

namespace engine {

enum class TweenKind : unsigned char { Move, Rotate, Scale };
enum class TweenEase : unsigned char { Linear, OutBack, OutElastic, OutExpo };
enum class TweenLoop : unsigned char { None, Restart, PingPong };

class TweenSystem final : public EngineService, public FrameSystem {
 public:
  // Joins engine's tweens phase for as long as this lives (the engine's lifetime).
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Queues a tween of object read from args (keys as in tween.h); it keeps only a Ref to
  // the object and lives until it ends, is replaced or stopped, or the object is destroyed.
  void Add(GameObject& object, TweenKind kind, const TweenArgs& args);
  // The object's tweens held now stand still until Resume; tweens added later run.
  void Pause(const GameObject& object);
  // Lets the object's paused tweens run on from where they stood.
  void Resume(const GameObject& object);
  // Drops every tween of object at once, without completion messages.
  void Stop(const GameObject& object);
  // Tweens of object held now: running, delayed or paused.
  int Count(const GameObject& object) const;
  // Tweens held now, of every object.
  std::size_t size() const;

  // Advances every tween by dt scaled seconds (the tweens phase only).
  void RunPhase(FramePhase phase, float dt) override;

 private:
  struct Slot {
    Ref<GameObject> object;
    Ref<GameObject> target;  // receives onComplete
    std::string onComplete;
    Vector3 given;           // target values of the axes in `axes`
    Vector3 from, to;        // of the current leg, set when the tween starts
    float duration = 1;      // seconds of one leg
    float speed = 0;         // > 0: the duration comes from the distance
    float delay = 0;         // seconds left before the start
    float elapsed = 0;       // seconds into the current leg
    TweenKind kind = TweenKind::Move;
    TweenEase ease = TweenEase::OutExpo;
    TweenLoop loop = TweenLoop::None;
    unsigned char axes = 0;  // bit 0: x, bit 1: y, bit 2: z
    bool local = false;
    bool started = false;
    bool paused = false;
    bool dead = false;
  };

  // Calls fn on each live slot of object; Self is TweenSystem, const or not.
  template <class Self, class Fn>
  static void ForEachOf(Self& self, const GameObject& object, Fn&& fn);
  void Advance(float dt);
  void Begin(std::size_t index, Transform& transform);
  void Step(Slot& slot, Transform& transform);
  void Kill(Slot& slot);

  Engine& engine_;
  std::vector<Slot> slots_;
  // Tweens added while the slots are being advanced (completion callbacks) wait here, so
  // the slots never move under the loop; they join at the end of the phase.
  std::vector<Slot> incoming_;
  bool advancing_ = false;
  bool anyDead_ = false;
};

}  // namespace engine
