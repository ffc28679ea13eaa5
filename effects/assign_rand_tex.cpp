/*
 * Picks a texture at Start for a material that may be shared, in which case the last object to
 * start decides.
 */
#include "effects/assign_rand_tex.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

using namespace engine;

void AssignRandTex::Start() {
  // The upper bound is excluded: size 5 gives 0 to 4.
  r = Random::Range(0, static_cast<int>(tex.size()));
  if (!mat) {
    Log("AssignRandTex on " + gameObject().path() + ": no material");
    return;
  }
  mat->mainTexture = tex[static_cast<std::size_t>(r)];
}
