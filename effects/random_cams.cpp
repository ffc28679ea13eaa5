/*
 * Switches the candidate child cameras off, then switches one drawn at random back on.
 */
#include "effects/random_cams.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

using namespace engine;

namespace {
constexpr int kCameras = 3;
}  // namespace

void RandomCams::Start() {
  Transform& cameras = transform();
  // Two children give a draw of 0 or 1; a fourth child is neither hidden nor drawn.
  const int count = std::min(kCameras, cameras.childCount());
  if (count == 0) {
    Log("RandomCams on " + gameObject().path() + ": no child cameras");
    return;
  }
  // Every candidate goes off first, so one the scene left on cannot stay on beside the drawn one.
  for (int i = 0; i < count; ++i) cameras.GetChild(i).gameObject().SetActive(false);
  r = Random::Range(0, count);
  cameras.GetChild(r).gameObject().SetActive(true);
}
