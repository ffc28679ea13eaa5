#pragma once
// Plays clips from a small state table driven by triggers, holds the parameters a pose reads,
// calls animation events by name and runs the IK pass of the behaviours on its object.
//
// Each frame, in the engine's Animators phase (see AnimatorSystem), for a live animator:
//   1. at most one trigger transition: "any state" ones first, then the current state's,
//      in the order they were added; it consumes its trigger and enters the target at time 0;
//   2. the current state's time advances by the frame's scaled delta; events whose time is
//      passed are sent, in time order; a non-looping clip that ends enters its next state
//      (time 0, from the following frame) or holds its last frame;
//   3. the IK pass: OnAnimatorIK(0) on every live behaviour of the object.
// A trigger that no transition of the current state takes stays set until one does.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animator/animation_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A copy of where an animator is; it does not follow later frames.
struct AnimatorStateInfo {
  std::string name;  // the state; empty when the animator has no states
  std::string clip;  // the clip's name
  float length = 0;  // seconds of the clip
  bool loop = false;
  // Seconds in the state / length. Looping clips count on (2.5 = half-way through the third
  // pass); a non-looping clip stops at 1. A clip of length 0 reads 1.
  float normalizedTime = 0;
  bool IsName(std::string_view state) const { return name == state; }
};

class Animator final : public Behaviour {
 public:
  // The source state name of transitions that apply whatever the current state is.
  static constexpr std::string_view kAnyState = "Any State";

  // --- set-up, by scene builders ---
  // Declares a parameter; defaultValue is its value from the start and after Rebind (read as
  // an integer or a flag for those types; triggers start clear). Declaring a name again replaces it.
  void AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0);
  // Adds (or replaces) a state playing clip. next: the state entered when a non-looping clip
  // ends; empty holds its last frame. The first state added is the default one.
  void AddState(const std::string& name, AnimationClip clip, const std::string& next = {});
  void SetDefaultState(const std::string& name);
  // Firing trigger while in from (any state for kAnyState) enters to. Declares the trigger.
  void AddTransition(const std::string& from, const std::string& trigger, const std::string& to);

  // --- parameters. An undeclared name or the wrong type logs one line (once per name) and
  // does nothing; getters then return 0 or false. GetBool of a trigger tells whether it is set.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // --- playback ---
  // Back to the default state's first frame, as a new animator: every parameter to its
  // default, triggers cleared, IK goals and weights to zero. Events of the interrupted clip
  // not yet sent are dropped.
  void Rebind();
  // The current state (the default one before the first frame).
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  // The current state's name, whether it loops and its normalized time, as
  // GetCurrentAnimatorStateInfo has them, without copying the names (for a pose read every
  // frame). Valid until the state table changes; name is empty when there are no states.
  struct StatePlace {
    std::string_view name;
    bool loop = false;
    float normalizedTime = 0;
  };
  StatePlace CurrentPlace() const;
  // Every state's clip, in the order the states were added (for tools that check the table).
  std::vector<const AnimationClip*> Clips() const;

  // --- IK goals: positions and rotations in world space, weights clamped to [0, 1]. They keep
  // their values from frame to frame; the IK pass is where pose components set them.
  void SetIKPosition(AvatarIKGoal goal, Vector3 position);
  void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  Vector3 GetIKPosition(AvatarIKGoal goal) const;
  Quaternion GetIKRotation(AvatarIKGoal goal) const;
  float GetIKPositionWeight(AvatarIKGoal goal) const;
  float GetIKRotationWeight(AvatarIKGoal goal) const;
  // True while OnAnimatorIK runs for this animator.
  bool inIKPass() const { return inIKPass_; }

  // One frame of steps 1 to 3 above, by dt scaled seconds; nothing while not live. The
  // AnimatorSystem calls it; tests and tools may too.
  void Advance(float dt);

  void Awake() override;

 private:
  struct State {
    std::string name;
    AnimationClip clip;
    std::string next;
  };
  struct Transition {
    std::string from, trigger, to;
  };
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    float defaultValue;
    float f = 0;
    int i = 0;
    bool b = false;
    void Reset();
  };
  struct IKGoal {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0, rotationWeight = 0;
  };

  const State* FindState(std::string_view name) const;
  const State* CurrentState() const;  // FindState(current_), remembering where it was
  const State* ReportedState() const;  // the current one, or the default one before the first frame
  StatePlace PlaceIn(const State& state) const;
  const State* DefaultState() const;
  Parameter* Find(std::string_view name, AnimatorParameterType type, const char* use);
  // orTrigger: a trigger also fits (GetBool reads whether it is set).
  const Parameter* Find(std::string_view name, AnimatorParameterType type, const char* use, bool orTrigger) const;
  void Warn(std::string_view name, const std::string& why) const;
  void Enter(const State& state);
  void TakeTransition();
  void Play(float dt);
  void RunIKPass();
  IKGoal* Goal(AvatarIKGoal goal);
  const IKGoal* Goal(AvatarIKGoal goal) const;

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<Parameter> parameters_;
  std::string defaultState_;
  std::string current_;           // empty until the first state is entered
  mutable std::size_t currentIndex_ = 0;  // where current_ was last found in states_
  double time_ = 0;               // seconds into the current pass of the clip
  double passes_ = 0;             // passes of a looping clip done
  bool fresh_ = true;             // events at time 0 of the current state are still due
  unsigned long long epoch_ = 0;  // grows at every state entry, so a running event loop can tell
  std::array<IKGoal, 4> goals_{};
  bool inIKPass_ = false;
  std::vector<Ref<Behaviour>> ikReceivers_;  // the IK pass's receivers, made when
  std::uint64_t ikReceiversAt_ = ~std::uint64_t{0};  // the object's componentsAdded() was this
  mutable std::vector<std::string> warned_;
};

}  // namespace engine
