/*
 * Turns argument tables into slots and advances them in the Tweens phase, writing eased values to
 * the objects' transforms. Add fills a slot, Advance counts down its delay, Begin reads the start
 * value and ends rival tweens, and Step writes the value and sends the completion message. That
 * message may start or stop tweens while Advance is still walking slots_, so new slots wait in
 * incoming_ until the walk is over, and stopped ones are only marked dead until RunPhase erases
 * them.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "platform/engine/log.h"
#include "platform/engine/methods.h"

namespace engine {
namespace {

// Frame lengths summed as floats land a hair short of round times: a tween of 2 s must end
// on the frame that reaches 2 s.
constexpr float kTimeSlack = 1e-4f;

// Robert Penner's easing equations, on progress t in [0, 1]; each gives exactly 1 at t = 1.
float Eased(TweenEase ease, float t) {
  switch (ease) {
    case TweenEase::Linear:
      return t;
    case TweenEase::OutExpo:
      // The formula alone would stop at 1 - 2^-10, about 0.999, when t is 1.
      return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case TweenEase::OutBack: {
      constexpr float s = 1.70158f;
      const float u = t - 1.0f;
      // Overshoots on the way: t = 0.5 gives u = -0.5 and a result of about 1.088, which is why
      // Step interpolates unclamped.
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case TweenEase::OutElastic: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      constexpr float period = 0.3f;
      constexpr float shift = period / 4.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * (2.0f * mathf::kPi) / period) + 1.0f;
    }
  }
  return t;
}

// A missing name and an unknown one end differently: the first gives OutExpo, the second Linear
// with a log line.
TweenEase ParseEase(const std::optional<std::string>& name, const GameObject& object) {
  if (!name) return TweenEase::OutExpo;
  if (EqualsIgnoringCase(*name, "linear")) return TweenEase::Linear;
  if (EqualsIgnoringCase(*name, "easeOutBack")) return TweenEase::OutBack;
  if (EqualsIgnoringCase(*name, "easeOutElastic")) return TweenEase::OutElastic;
  if (EqualsIgnoringCase(*name, "easeOutExpo")) return TweenEase::OutExpo;
  Log("tween of " + object.path() + ": unknown easetype \"" + *name + "\", using linear");
  return TweenEase::Linear;
}

TweenLoop ParseLoop(const std::optional<std::string>& name, const GameObject& object) {
  if (!name || EqualsIgnoringCase(*name, "none")) return TweenLoop::None;
  if (EqualsIgnoringCase(*name, "loop")) return TweenLoop::Restart;
  if (EqualsIgnoringCase(*name, "pingPong")) return TweenLoop::PingPong;
  Log("tween of " + object.path() + ": unknown looptype \"" + *name + "\", using none");
  return TweenLoop::None;
}

// Negative and NaN times mean "now".
float AtLeastZero(float seconds) { return seconds >= 0.0f ? seconds : 0.0f; }

Vector3 Read(TweenKind kind, bool local, const Transform& transform) {
  switch (kind) {
    case TweenKind::Move: return local ? transform.localPosition() : transform.position();
    case TweenKind::Rotate: return local ? transform.localEulerAngles() : transform.eulerAngles();
    case TweenKind::Scale: break;
  }
  return transform.localScale();
}

void Write(TweenKind kind, bool local, Transform& transform, Vector3 value) {
  switch (kind) {
    case TweenKind::Move:
      local ? transform.SetLocalPosition(value) : transform.SetPosition(value);
      return;
    case TweenKind::Rotate:
      // Angles stay plain numbers until this point, so going from 0 to 1080 passes through three
      // full turns; blending quaternions would lose them.
      local ? transform.SetLocalRotation(Quaternion::Euler(value)) : transform.SetRotation(Quaternion::Euler(value));
      return;
    case TweenKind::Scale:
      transform.SetLocalScale(value);
      return;
  }
}

}  // namespace

// The engine is given a reference to this object and the destructor calls back into the engine, so
// the engine must outlive the system.
TweenSystem::TweenSystem(Engine& engine) : engine_(engine) { engine_.AddSystem(FramePhase::Tweens, *this); }

TweenSystem::~TweenSystem() { engine_.RemoveSystem(*this); }

void TweenSystem::Add(GameObject& object, TweenKind kind, const TweenArgs& args) {
  if (object.destroyed()) return;
  Slot slot;
  slot.object = object;
  slot.kind = kind;
  const char* axisKeys[] = {"x", "y", "z"};
  float* axisValues[] = {&slot.given.x, &slot.given.y, &slot.given.z};
  for (int axis = 0; axis < 3; ++axis) {
    if (auto value = args.Get<float>(axisKeys[axis])) {
      *axisValues[axis] = *value;
      // One bit per axis tells a target of 0 from an axis not given: "x" and "z" together make 5.
      slot.axes |= static_cast<unsigned char>(1u << axis);
    }
  }
  slot.duration = AtLeastZero(args.Get("time", 1.0f));
  if (auto speed = args.Get<float>("speed")) {
    // NaN fails this test too, so slot.speed is set only to a positive number and Begin can divide
    // by it.
    if (*speed > 0.0f) {
      slot.speed = *speed;
    } else {
      Log("tween of " + object.path() + ": speed must be above 0; using the time");
    }
  }
  slot.delay = AtLeastZero(args.Get("delay", 0.0f));
  slot.local = kind == TweenKind::Scale || args.Get("islocal", false);
  slot.ease = ParseEase(args.Get<std::string>("easetype"), object);
  slot.loop = ParseLoop(args.Get<std::string>("looptype"), object);
  slot.onComplete = args.Get<std::string>("oncomplete", std::string());
  // Only a missing or mistyped target falls back to the tweened object; an empty reference given
  // on purpose is kept.
  slot.target = args.Get<Ref<GameObject>>("oncompletetarget").value_or(Ref<GameObject>(object));
  (advancing_ ? incoming_ : slots_).push_back(std::move(slot));
}

// Covers both lists, so tweens added by a callback during the current walk can be paused, stopped
// and counted too. Self is a template parameter so that the const Count can share it.
template <class Self, class Fn>
void TweenSystem::ForEachOf(Self& self, const GameObject& object, Fn&& fn) {
  const Handle handle = object.handle();
  for (auto* list : {&self.slots_, &self.incoming_}) {
    for (auto& slot : *list) {
      if (!slot.dead && slot.object.handle() == handle) fn(slot);
    }
  }
}

// Advance skips paused slots before touching delay or elapsed, so both stand still and Resume only
// has to clear the flag.
void TweenSystem::Pause(const GameObject& object) {
  ForEachOf(*this, object, [](Slot& slot) { slot.paused = true; });
}

void TweenSystem::Resume(const GameObject& object) {
  ForEachOf(*this, object, [](Slot& slot) { slot.paused = false; });
}

void TweenSystem::Stop(const GameObject& object) {
  ForEachOf(*this, object, [this](Slot& slot) { Kill(slot); });
}

int TweenSystem::Count(const GameObject& object) const {
  int count = 0;
  ForEachOf(*this, object, [&count](const Slot&) { ++count; });
  return count;
}

std::size_t TweenSystem::size() const {
  auto live = [](const Slot& slot) { return !slot.dead; };
  return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), live) +
                                  std::count_if(incoming_.begin(), incoming_.end(), live));
}

// Must not erase: Advance and Step hold references into slots_ while this runs, and erasing would
// shift the slots under them.
void TweenSystem::Kill(Slot& slot) {
  slot.dead = true;
  anyDead_ = true;
}

void TweenSystem::RunPhase(FramePhase phase, float dt) {
  // advancing_: a frame run from inside a completion callback must not advance twice.
  if (phase != FramePhase::Tweens || advancing_) return;
  // With no time passed nothing moves, yet slots killed since the last run are still erased below.
  if (dt > 0.0f) Advance(dt);
  if (anyDead_) {
    std::erase_if(slots_, [](const Slot& slot) { return slot.dead; });
    anyDead_ = false;
  }
}

void TweenSystem::Advance(float dt) {
  advancing_ = true;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (slot.dead || slot.paused) continue;
    GameObject* object = slot.object.get();
    if (!object) {
      Kill(slot);
      continue;
    }
    if (!object->activeInHierarchy()) continue;
    if (slot.started) {
      slot.elapsed += dt;
    } else {
      slot.delay -= dt;
      // What is left of the delay may be slightly above zero here and still count as over.
      if (slot.delay > kTimeSlack) continue;
      Begin(i, object->transform());
    }
    Step(slot, object->transform());
  }
  advancing_ = false;
  slots_.insert(slots_.end(), std::make_move_iterator(incoming_.begin()), std::make_move_iterator(incoming_.end()));
  incoming_.clear();
}

void TweenSystem::Begin(std::size_t index, Transform& transform) {
  Slot& slot = slots_[index];
  slot.started = true;
  // A delay of 0.05 with frames of 0.02 runs 0.03, 0.01, -0.01, so the tween begins 0.01 in. The
  // clamp covers a start within the slack, where the delay is still positive.
  slot.elapsed = AtLeastZero(-slot.delay);  // the part of this frame past the delay
  slot.delay = 0.0f;
  slot.from = Read(slot.kind, slot.local, transform);
  slot.to = slot.from;
  if (slot.axes & 1u) slot.to.x = slot.given.x;
  if (slot.axes & 2u) slot.to.y = slot.given.y;
  if (slot.axes & 4u) slot.to.z = slot.given.z;
  // Needs from and to, so it cannot be worked out in Add: 30 units at 10 per second take 3 s, and
  // no distance gives a duration of 0, which ends at once.
  if (slot.speed > 0.0f) slot.duration = Vector3::Distance(slot.from, slot.to) / slot.speed;

  const Handle handle = slot.object.handle();
  for (std::size_t j = 0; j < slots_.size(); ++j) {
    Slot& other = slots_[j];
    // Only started tweens are replaced. One still in its delay survives and will replace this one
    // when it begins itself.
    if (j != index && !other.dead && other.started && other.kind == slot.kind && other.object.handle() == handle) {
      Kill(other);
    }
  }
}

void TweenSystem::Step(Slot& slot, Transform& transform) {
  auto valueNow = [&slot] {
    // Guards the division below against a zero duration.
    if (!(slot.duration > 0.0f)) return slot.to;
    return Vector3::LerpUnclamped(slot.from, slot.to, Eased(slot.ease, mathf::Clamp01(slot.elapsed / slot.duration)));
  };
  // With a duration of 2, an elapsed time of 1.99995 already counts as the end.
  if (slot.elapsed + kTimeSlack < slot.duration) {
    Write(slot.kind, slot.local, transform, valueNow());
    return;
  }
  if (slot.loop == TweenLoop::None) {
    Write(slot.kind, slot.local, transform, slot.to);
    // Marked dead before the message goes out, so a callback that counts the object's tweens no
    // longer sees this one.
    Kill(slot);
  } else {
    // At most one leg ends per frame, so a zero-length loop cannot spin.
    slot.elapsed = std::clamp(slot.elapsed - slot.duration, 0.0f, slot.duration);
    // Elapsed now holds the time carried into the next leg: 0.52 of a 0.5 leg leaves 0.02.
    // Swapping before the write spends that time on the way back.
    if (slot.loop == TweenLoop::PingPong) std::swap(slot.from, slot.to);
    Write(slot.kind, slot.local, transform, valueNow());
  }
  // The slot stays put while the callback runs: tweens it starts wait in incoming_.
  if (slot.onComplete.empty()) return;
  // The target is resolved only now, since it may have gone while the tween ran; then no message
  // is sent.
  if (GameObject* target = slot.target.get()) SendMessage(*target, slot.onComplete, {}, CallVia::Tween);
}

}  // namespace engine
