#pragma once
// A fresh engine at 60 virtual frames per second, with the game's shared state reset, and
// helpers to stop at a moment of the timeline.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/statics.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"

class EffectsTest : public testing::Test {
 protected:
  EffectsTest() { ResetShared(); }
  ~EffectsTest() override { ResetShared(); }

  // Runs frames up to the first one at or after `seconds` since the engine started.
  void RunTo(double seconds) { engine.RunFor(seconds - engine.realtime()); }
  double now() const { return engine.realtime(); }

  static void ResetShared() {
    statics::ResetAll();
  }

  engine::Engine engine;
};

// Vectors compared per axis within tolerance.
inline testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-3f) {
  const engine::Vector3 d = actual - expected;
  if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}
