/*
 * Plays one named state at a time and sends the events of its clip to the game object. Each
 * Advance enters the default state if there is none yet, takes at most one transition on a set
 * trigger, moves the clip on while sending the events it passes, and then runs the IK callbacks.
 * Event and IK receivers may change or disable this animator while it is working, so the code
 * copies what it still needs and checks afterwards. States are kept by name and looked up when
 * used; epoch_ goes up with each state entry, which is how Play notices a change made by a
 * handler.
 */
#include "platform/animator/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/animator/animator_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

// A very short looping clip in a long frame would send its events thousands of times.
constexpr double kMaxPassesPerFrame = 64;
constexpr float kShortestLoop = 0.001f;  // seconds

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

// The order matters: the length is settled first, as looping and the event times depend on it.
// Afterwards a looping clip is at least 1 ms long, which Play needs to divide by the length. With
// length 2, an event at 3.5 moves to 2, while one at infinity moves to 0.
void Normalize(AnimationClip& clip) {
  if (!std::isfinite(clip.length) || clip.length < 0) clip.length = 0;
  if (clip.length < kShortestLoop) clip.loop = false;
  for (AnimationEvent& e : clip.events) {
    e.time = std::isfinite(e.time) ? std::clamp(e.time, 0.0f, clip.length) : 0.0f;
  }
  // Stable, so events at the same time are sent in the order they were listed.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace

// --- set-up ----------------------------------------------------------------------------

void Animator::Parameter::Reset() {
  f = defaultValue;
  // Converting a float outside int's range is undefined, so the value is clamped first; 2.7
  // becomes 2.
  i = std::isfinite(defaultValue) ? static_cast<int>(std::clamp(defaultValue, -2.0e9f, 2.0e9f)) : 0;
  // A trigger starts unset whatever its default value is.
  b = type != AnimatorParameterType::Trigger && defaultValue != 0;
}

void Animator::AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue) {
  Parameter p{name, type, defaultValue};
  p.Reset();
  // Names stay unique: declaring one again replaces its type and sets its value back to the new
  // default.
  for (Parameter& existing : parameters_) {
    if (existing.name == name) {
      existing = std::move(p);
      return;
    }
  }
  parameters_.push_back(std::move(p));
}

void Animator::AddState(const std::string& name, AnimationClip clip, const std::string& next) {
  Normalize(clip);
  State state{name, std::move(clip), next};
  // Replaced in place, so the order of states, and with it the fallback default, does not change.
  // If the state is playing, its time simply goes on in the new clip.
  for (State& existing : states_) {
    if (existing.name == name) {
      existing = std::move(state);
      return;
    }
  }
  states_.push_back(std::move(state));
}

void Animator::SetDefaultState(const std::string& name) { defaultState_ = name; }

void Animator::AddTransition(const std::string& from, const std::string& trigger, const std::string& to) {
  // The target is looked up only when the transition fires, so its state may be added later.
  transitions_.push_back({from, trigger, to});
  for (const Parameter& p : parameters_) {
    if (p.name != trigger) continue;
    if (p.type != AnimatorParameterType::Trigger) {
      Log("animator of " + gameObject().path() + ": transition on " + TypeName(p.type) + " parameter \"" + trigger +
          "\" never fires");
    }
    return;
  }
  // An undeclared trigger is declared here, so SetTrigger works without a separate AddParameter.
  AddParameter(trigger, AnimatorParameterType::Trigger);
}

const Animator::State* Animator::FindState(std::string_view name) const {
  for (const State& s : states_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

std::vector<const AnimationClip*> Animator::Clips() const {
  std::vector<const AnimationClip*> out;
  // These point into the state table, so they hold only until AddState adds to it.
  for (const State& s : states_) out.push_back(&s.clip);
  return out;
}

const Animator::State* Animator::DefaultState() const {
  if (const State* s = FindState(defaultState_)) return s;
  // With no default named, or an unknown one, the state added first is used.
  return states_.empty() ? nullptr : &states_.front();
}

// --- parameters ------------------------------------------------------------------------

void Animator::Warn(std::string_view name, const std::string& why) const {
  // Remembered by name alone, so the first warning about a name silences later ones of other kinds
  // too. A wrong name used every frame logs once.
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  Log("animator of " + gameObject().path() + ": " + why);
}

const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type, const char* use,
                                          bool orTrigger) const {
  for (const Parameter& p : parameters_) {
    if (p.name != name) continue;
    // Only GetBool passes orTrigger, so a trigger can be read as a flag but not set through
    // SetBool.
    if (p.type == type || (orTrigger && p.type == AnimatorParameterType::Trigger)) return &p;
    Warn(name, std::string(use) + " of " + TypeName(p.type) + " parameter \"" + std::string(name) + "\"");
    return nullptr;
  }
  Warn(name, std::string(use) + " of undeclared parameter \"" + std::string(name) + "\"");
  return nullptr;
}

Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type, const char* use) {
  // Casting const away is allowed here because this overload is called on a non-const animator.
  return const_cast<Parameter*>(std::as_const(*this).Find(name, type, use, false));
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Float, "GetFloat", false);
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Int, "GetInteger", false);
  return p ? p->i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Bool, "GetBool", true);
  return p && p->b;
}
void Animator::SetTrigger(std::string_view name) {
  // Stays set over frames until a transition uses it up or ResetTrigger clears it.
  if (Parameter* p = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}

// --- playback --------------------------------------------------------------------------

void Animator::Awake() { Engine::Current().Service<AnimatorSystem>().Add(*this); }

// Also restarts the state when it is already the current one. fresh_ makes the first Play include
// events at time 0, which it would otherwise take as already passed.
void Animator::Enter(const State& state) {
  current_ = state.name;
  time_ = 0;
  passes_ = 0;
  fresh_ = true;
  ++epoch_;
}

void Animator::Rebind() {
  for (Parameter& p : parameters_) p.Reset();
  goals_ = {};
  // Cleared first so that an animator without states ends up with no current state.
  current_.clear();
  time_ = 0;
  passes_ = 0;
  fresh_ = true;
  ++epoch_;
  if (const State* s = DefaultState()) Enter(*s);
}

const Animator::State* Animator::CurrentState() const {
  // The remembered index is only a shortcut; the name is compared each time, and a mismatch leads
  // to a full search.
  if (currentIndex_ < states_.size() && states_[currentIndex_].name == current_) return &states_[currentIndex_];
  const State* s = FindState(current_);
  if (s) currentIndex_ = static_cast<std::size_t>(s - states_.data());
  return s;
}

// Before the first Advance there is no current state, and queries get the default state at its
// start.
const Animator::State* Animator::ReportedState() const { return current_.empty() ? DefaultState() : CurrentState(); }

Animator::StatePlace Animator::PlaceIn(const State& s) const {
  const double t = current_.empty() ? 0.0 : time_;
  // Whole passes plus the share of the present one: 3 passes and 0.5 s into a 2 s clip give 3.25.
  // A clip of length 0 counts as finished, at 1.
  return {s.name, s.clip.loop, s.clip.length > 0 ? static_cast<float>(passes_ + t / s.clip.length) : 1.0f};
}

Animator::StatePlace Animator::CurrentPlace() const {
  const State* s = ReportedState();
  return s ? PlaceIn(*s) : StatePlace{};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  const State* s = ReportedState();
  AnimatorStateInfo info;
  if (!s) return info;
  const StatePlace place = PlaceIn(*s);
  info.name = s->name;
  info.clip = s->clip.name;
  info.length = s->clip.length;
  info.loop = place.loop;
  info.normalizedTime = place.normalizedTime;
  return info;
}

void Animator::TakeTransition() {
  // Most frames no trigger is set, and only a set trigger moves the animator on.
  if (std::none_of(parameters_.begin(), parameters_.end(),
                   [](const Parameter& p) { return p.type == AnimatorParameterType::Trigger && p.b; })) {
    return;
  }
  // Transitions from any state are tried first, then those of the current state, each in the order
  // added. The first with a set trigger wins; other triggers stay set for a later frame.
  for (int pass = 0; pass < 2; ++pass) {
    const bool any = pass == 0;
    for (const Transition& t : transitions_) {
      if ((t.from == kAnyState) != any || (!any && t.from != current_)) continue;
      Parameter* trigger = nullptr;
      for (Parameter& p : parameters_) {
        if (p.name == t.trigger && p.type == AnimatorParameterType::Trigger) {
          trigger = &p;
          break;
        }
      }
      if (!trigger || !trigger->b) continue;
      // Used up even when the target turns out to be unknown, so the message below appears once
      // per set trigger and not in every frame.
      trigger->b = false;
      if (const State* target = FindState(t.to)) {
        Enter(*target);
      } else {
        Log("animator of " + gameObject().path() + ": trigger \"" + t.trigger + "\" leads to unknown state \"" + t.to +
            "\"");
      }
      return;
    }
  }
}

void Animator::Play(float dt) {
  const State* state = CurrentState();
  if (!state) return;
  const double length = state->clip.length;
  const bool loop = state->clip.loop;

  // A looping clip's time stays within one pass; passes_ counts the passes done.
  const double from = time_;
  double to = time_ + std::max(0.0f, dt);
  // A loop moves at most 64 passes: with length 0.5 and a frame of 40 s it stops at 32 s, and the
  // rest is dropped. Other clips stop at their end.
  to = loop ? std::min(to, from + length * kMaxPassesPerFrame) : std::min(to, length);
  const bool includeFrom = fresh_;
  // No time has passed, or the clip already holds its last frame. A fresh state goes on even with
  // dt 0, to send its events at time 0.
  if (to == from && !includeFrom) return;
  fresh_ = false;

  // Event handlers may change the table: the due events' names and the next state are copied
  // before the first is sent (only in the frames that send any).
  std::vector<std::string> due;
  const int passes = loop ? static_cast<int>(std::floor(to / length)) : 0;
  for (int pass = 0; pass <= passes; ++pass) {
    for (const AnimationEvent& e : state->clip.events) {
      const double at = pass * length + e.time;
      // The start is left out and the end counted in, so an event exactly on a frame boundary is
      // sent once. With length 1, from 0.75 to 1.25, an event at 0.25 falls due in pass 1, at
      // 1.25; the next frame starts from 0.25 and skips it.
      if ((at > from || (includeFrom && at == from)) && at <= to) due.push_back(e.method);
    }
  }
  const bool ends = !loop && to >= length && !state->next.empty();
  const std::string next = ends ? state->next : std::string();
  if (loop) {
    // Set before the events are sent, so handlers that ask for the state see the new place: 1.25
    // in a clip of length 1 becomes time 0.25 and one more pass.
    time_ = std::fmod(to, length);
    passes_ += passes;
  } else {
    time_ = to;
  }

  const unsigned long long epoch = epoch_;
  for (const std::string& method : due) {
    SendMessage(gameObject(), method, {}, CallVia::Animation);
    // After a handler has destroyed or disabled this animator or entered another state, the
    // remaining events belong to a state no longer playing and are dropped, as is the move to the
    // next state.
    if (!alive() || !isActiveAndEnabled() || epoch_ != epoch) return;
  }
  if (ends) {
    if (const State* target = FindState(next)) {
      // The next state starts at 0 in the following frame; time left over is not carried on. With
      // length 1, a step from 0.9 by 0.3 loses 0.2.
      Enter(*target);
    } else {
      Log("animator of " + gameObject().path() + ": state \"" + current_ + "\" ends into unknown state \"" + next +
          "\"; it holds its last frame");
    }
  }
}

void Animator::RunIKPass() {
  // Only the classes that override it: the rest would do nothing. The list is made again when a
  // component was added to the object since; a pass run from inside this one (a receiver may
  // advance this animator) makes its own, so that the list does not change while it is read.
  const bool nested = inIKPass_;
  std::vector<Ref<Behaviour>> own;
  std::vector<Ref<Behaviour>>& receivers = nested ? own : ikReceivers_;
  const std::uint64_t added = gameObject().componentsAdded();
  // The kept list is made again only when the count of added components differs. Removal needs no
  // new list, as the loop below skips references that have gone.
  if (nested || ikReceiversAt_ != added) {
    receivers.clear();
    for (const auto& component : gameObject().components()) {
      Behaviour* b = component->alive() ? component->asBehaviour() : nullptr;
      if (b && b != this && b->Overrides(kHasAnimatorIK)) receivers.emplace_back(*b);
    }
    if (!nested) ikReceiversAt_ = added;
  }
  if (receivers.empty()) return;
  Engine& engine = Engine::Current();
  inIKPass_ = true;
  for (const Ref<Behaviour>& ref : receivers) {
    Behaviour* b = ref.get();
    // Checked right before each call, since an earlier receiver may have removed or disabled this
    // one.
    if (!b || !b->isActiveAndEnabled()) continue;
    engine.Guard(*b, "OnAnimatorIK", [b] { b->OnAnimatorIK(0); });
    // Leaves the loop instead of returning, so that the flag below is still put back.
    if (!alive() || !isActiveAndEnabled()) break;
  }
  // Put back to its earlier value and not to false: an inner pass must not tell the outer one's
  // later receivers that the kept list is free to change.
  inIKPass_ = nested;
}

void Animator::Advance(float dt) {
  if (!isActiveAndEnabled()) return;
  // Entering happens here and not when states are added, so set-up can go on in any order until
  // the first frame.
  if (current_.empty() || !CurrentState()) {
    if (const State* s = DefaultState()) Enter(*s);
  }
  if (!current_.empty()) {
    TakeTransition();
    // A dt that is not finite counts as 0, which keeps it out of time_ for good; events at the
    // start of a fresh state are still sent.
    Play(std::isfinite(dt) ? dt : 0.0f);
  }
  // Asked again because event handlers may have destroyed or disabled the animator. The pass runs
  // even when there are no states.
  if (alive() && isActiveAndEnabled()) RunIKPass();
}

// --- IK --------------------------------------------------------------------------------

Animator::IKGoal* Animator::Goal(AvatarIKGoal goal) {
  const auto index = static_cast<std::size_t>(goal);
  // A value outside the enum gives null, a negative one too, as it turns into a huge index.
  // Setters then do nothing and getters return defaults.
  return index < goals_.size() ? &goals_[index] : nullptr;
}

const Animator::IKGoal* Animator::Goal(AvatarIKGoal goal) const { return const_cast<Animator*>(this)->Goal(goal); }

namespace {
// Infinity gives 0, not 1, as the finite check comes before the clamp; 1.7 gives 1.
float Weight(float w) { return std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) {
  if (IKGoal* g = Goal(goal)) g->position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) {
  if (IKGoal* g = Goal(goal)) g->rotation = rotation;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  if (IKGoal* g = Goal(goal)) g->positionWeight = Weight(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  if (IKGoal* g = Goal(goal)) g->rotationWeight = Weight(weight);
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
  const IKGoal* g = Goal(goal);
  return g ? g->position : Vector3{};
}
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
  const IKGoal* g = Goal(goal);
  return g ? g->rotation : Quaternion{};
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
  const IKGoal* g = Goal(goal);
  return g ? g->positionWeight : 0.0f;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
  const IKGoal* g = Goal(goal);
  return g ? g->rotationWeight : 0.0f;
}

}  // namespace engine
