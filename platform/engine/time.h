#pragma once
// Game time, as components read it (all values of the current engine).
namespace engine {

class Time {
 public:
  // Seconds of the current frame, scaled; inside FixedUpdate and physics callbacks, the step.
  static float deltaTime();
  static float unscaledDeltaTime();
  // Scaled seconds since the engine started.
  static float time();
  static float unscaledTime();
  // Real seconds since the engine started (virtual seconds with a virtual clock).
  static double realtimeSinceStartup();
  // Scaled seconds since the active scene was loaded.
  static float timeSinceLevelLoad();
  static long long frameCount();
  static float timeScale();
  // Negative values are taken as 0.
  static void SetTimeScale(float scale);
  // The physics step: 0.02 scaled seconds.
  static float fixedDeltaTime();
};

}  // namespace engine
