#pragma once
// Where a frame's time goes (--profile), measured from outside the engine: marker systems at the
// edges of its phases read the clock. Per frame: input (the before-frame systems: the input
// system, the window's events, the network), physics (the physics systems of every step),
// draw (the draw systems: drawing and showing the frame), end (the end-of-frame systems,
// freeing, scene switches) and update (the rest: Start, FixedUpdate, Update, delayed calls,
// routines, tweens, animators, LateUpdate), and the heap allocations a frame makes: over every
// counted frame, and over the steady frames alone (kSettleSeconds into a scene, loading none),
// which should make none.
#include <chrono>
#include <string>

#include "platform/engine/engine.h"

namespace app {

class FrameProfile {
 public:
  FrameProfile() = default;
  FrameProfile(const FrameProfile&) = delete;
  FrameProfile& operator=(const FrameProfile&) = delete;
  // Leaves the engine it was attached to, if that engine still runs.
  ~FrameProfile();

  // Puts the markers that open the physics and draw phases first: call before the renderer is
  // installed and before any scene makes its physics world.
  void Attach(engine::Engine& engine);
  void Detach();
  // Runs one frame of engine: timed when it is the engine attached to (the first kWarmUpFrames
  // frames are not counted: they upload meshes and compile shaders), plainly otherwise.
  void RunFrame(engine::Engine& engine);
  // One line of averages in milliseconds per frame, as key=value pairs.
  std::string Report() const;

  static constexpr int kWarmUpFrames = 30;
  static constexpr double kSettleSeconds = 5;  // of game time after a scene loads

 private:
  using Clock = std::chrono::steady_clock;
  enum class Mark { InputDone, StepStart, StepDone, DrawStart, DrawDone };
  class Marker final : public engine::FrameSystem {
   public:
    Marker(FrameProfile& profile, Mark mark) : profile_(profile), mark_(mark) {}
    void RunPhase(engine::FramePhase, float) override { profile_.OnMark(mark_); }

   private:
    FrameProfile& profile_;
    Mark mark_;
  };
  void OnMark(Mark mark);
  // Puts a closing marker back at the end of its phase, behind systems added since.
  void MoveToEnd(Marker& marker, engine::FramePhase phase);

  engine::Engine* engine_ = nullptr;  // checked against the running engine before use
  Marker inputDone_{*this, Mark::InputDone};
  Marker stepStart_{*this, Mark::StepStart};
  Marker stepDone_{*this, Mark::StepDone};
  Marker drawStart_{*this, Mark::DrawStart};
  Marker drawDone_{*this, Mark::DrawDone};

  Clock::time_point frameStart_, inputDoneAt_, stepStartAt_, drawStartAt_, drawDoneAt_;
  double stepSeconds_ = 0;  // this frame's

  long long frames_ = 0, counted_ = 0, steps_ = 0, steady_ = 0;
  unsigned long long allocations_ = 0, steadyAllocations_ = 0;  // counted frames, steady frames
  double total_ = 0, input_ = 0, update_ = 0, physics_ = 0, draw_ = 0, end_ = 0;  // seconds, counted frames
};

}  // namespace app
