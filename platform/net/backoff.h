#pragma once
// How long to wait before asking a server again after a failed request: the first delay, then
// twice the last, never more than the longest. Keeps a failing server from being asked in a
// tight loop while still noticing soon when it comes back.
#include <algorithm>

namespace engine {

class Backoff {
 public:
  // Seconds; firstSeconds > 0, longestSeconds >= firstSeconds.
  constexpr Backoff(double firstSeconds, double longestSeconds)
      : first_(firstSeconds), longest_(longestSeconds), next_(firstSeconds) {}

  // Seconds to wait before the next attempt; each call doubles the one after, up to the longest.
  constexpr double Next() {
    const double delay = next_;
    next_ = std::min(next_ * 2, longest_);
    return delay;
  }
  // After a success: the next failure waits the first delay again.
  constexpr void Reset() { next_ = first_; }

 private:
  double first_;
  double longest_;
  double next_;
};

}  // namespace engine
