/*
 * Resets the time scale to 1 after a real-time wait, which a zero scale cannot stall.
 */
#include "menus/splash.h"

#include "platform/engine/time.h"

using namespace engine;

namespace {
constexpr float kSplashSeconds = 3;
}  // namespace

void Splash::Start() { StartCoroutine(StayForSplash()); }

Routine Splash::StayForSplash() {
  co_await WaitForSecondsRealtime{kSplashSeconds};
  Time::SetTimeScale(1);
}
