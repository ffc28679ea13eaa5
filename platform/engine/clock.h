#pragma once
// Where frame lengths come from: the wall clock, or a virtual one for headless runs.
#include <chrono>

namespace engine {

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Real seconds since the previous call (the first call returns the first frame's length).
  virtual double NextFrame() = 0;
};

// A fixed number of frames per virtual second, however fast the machine runs: every run of
// the same input is the same.
class VirtualClock final : public FrameClock {
 public:
  explicit VirtualClock(double framesPerSecond = 60.0) : frame_(1.0 / framesPerSecond) {}
  double NextFrame() override { return frame_; }

 private:
  double frame_;
};

class WallClock final : public FrameClock {
 public:
  double NextFrame() override {
    auto now = std::chrono::steady_clock::now();
    double seconds = started_ ? std::chrono::duration<double>(now - last_).count() : 1.0 / 60.0;
    started_ = true;
    last_ = now;
    return seconds;
  }

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace engine
