/*
 * Times an engine's frames with marker systems placed among the engine's own, and sums the
 * differences between their clock readings. After Attach, RunFrame moves the closing markers to
 * the end of their phases and runs the frame, during which the markers call OnMark; it then adds
 * the results to the totals that Report averages. Attach has to come before other systems join the
 * physics and draw phases, since the opening markers are not moved later.
 */
#include "app/frame_profile.h"

#include <cstdio>

#include "app/heap_count.h"

namespace app {
namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

FrameProfile::~FrameProfile() { Detach(); }

void FrameProfile::Attach(engine::Engine& engine) {
  Detach();
  engine_ = &engine;
  engine.AddSystem(engine::FramePhase::PhysicsStep, stepStart_);
  engine.AddSystem(engine::FramePhase::Draw, drawStart_);
  engine.AddSystem(engine::FramePhase::BeforeFrame, inputDone_);
  engine.AddSystem(engine::FramePhase::PhysicsStep, stepDone_);
  engine.AddSystem(engine::FramePhase::Draw, drawDone_);
}

void FrameProfile::Detach() {
  // The pointer is compared before it is followed: once another engine or none is current, nothing
  // is removed through it.
  if (engine_ && engine::Engine::CurrentOrNull() == engine_) {
    for (Marker* m : {&inputDone_, &stepStart_, &stepDone_, &drawStart_, &drawDone_}) engine_->RemoveSystem(*m);
  }
  engine_ = nullptr;
}

void FrameProfile::MoveToEnd(Marker& marker, engine::FramePhase phase) {
  engine_->RemoveSystem(marker);
  engine_->AddSystem(phase, marker);
}

void FrameProfile::RunFrame(engine::Engine& engine) {
  if (engine_ != &engine || engine::Engine::CurrentOrNull() != engine_) {
    engine.RunFrame();
    return;
  }
  MoveToEnd(inputDone_, engine::FramePhase::BeforeFrame);
  MoveToEnd(stepDone_, engine::FramePhase::PhysicsStep);
  MoveToEnd(drawDone_, engine::FramePhase::Draw);
  stepSeconds_ = 0;
  const long long stepsBefore = steps_;
  const double inScene = engine_->timeSinceLevelLoad();
  // Read after the markers have moved, so what that allocates is left out of the frame's count.
  const std::uint64_t allocationsBefore = HeapAllocations();
  // A marker that does not fire leaves this frame's start here, not a time from the frame before.
  frameStart_ = inputDoneAt_ = drawStartAt_ = drawDoneAt_ = Clock::now();
  engine_->RunFrame();
  const Clock::time_point frameEnd = Clock::now();
  const std::uint64_t allocations = HeapAllocations() - allocationsBefore;
  if (++frames_ <= kWarmUpFrames) {
    steps_ = stepsBefore;
    return;
  }
  ++counted_;
  allocations_ += allocations;
  // A scene loaded during the frame has set the time in scene back.
  if (inScene >= kSettleSeconds && engine_->timeSinceLevelLoad() >= inScene) {
    ++steady_;
    steadyAllocations_ += allocations;
  }
  total_ += Seconds(frameEnd - frameStart_);
  input_ += Seconds(inputDoneAt_ - frameStart_);
  physics_ += stepSeconds_;
  // Physics steps fall between these two marks, so they are taken out: 8 ms between the marks with
  // two steps of 1.5 ms leaves 5 ms of update.
  update_ += Seconds(drawStartAt_ - inputDoneAt_) - stepSeconds_;
  draw_ += Seconds(drawDoneAt_ - drawStartAt_);
  end_ += Seconds(frameEnd - drawDoneAt_);
}

void FrameProfile::OnMark(Mark mark) {
  const Clock::time_point now = Clock::now();
  switch (mark) {
    case Mark::InputDone: inputDoneAt_ = now; break;
    case Mark::StepStart: stepStartAt_ = now; break;
    case Mark::StepDone:
      stepSeconds_ += Seconds(now - stepStartAt_);
      ++steps_;
      break;
    case Mark::DrawStart: drawStartAt_ = now; break;
    case Mark::DrawDone: drawDoneAt_ = now; break;
  }
}

std::string FrameProfile::Report() const {
  if (counted_ == 0) return "profile frames=0 (a run needs more than " + std::to_string(kWarmUpFrames) + " frames)";
  const double n = static_cast<double>(counted_);
  // Turns a sum of seconds into milliseconds per frame: 120 frames in 2 s give 2 * 1000 / 120 =
  // 16.667 ms, and 60 fps.
  const double ms = 1000.0 / n;
  char line[400];
  std::snprintf(line, sizeof line,
                "profile frames=%lld fps=%.1f total_ms=%.3f input_ms=%.3f update_ms=%.3f physics_ms=%.3f "
                "draw_ms=%.3f end_ms=%.3f steps_per_frame=%.2f allocs_per_frame=%.1f steady_frames=%lld "
                "steady_allocs_per_frame=%.2f",
                counted_, n / total_, total_ * ms, input_ * ms, update_ * ms, physics_ * ms, draw_ * ms, end_ * ms,
                static_cast<double>(steps_) / n, static_cast<double>(allocations_) / n, steady_,
                steady_ ? static_cast<double>(steadyAllocations_) / static_cast<double>(steady_) : 0.0);
  return line;
}

}  // namespace app
