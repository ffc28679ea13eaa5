/*
 * Leaves the timing to one repeating call, which looks the particle system up afresh each time.
 */
#include "effects/play_nos.h"

#include "platform/engine/game_object.h"
#include "platform/render/scene/particle_system.h"

using namespace engine;

void PlayNos::Start() { InvokeRepeating("Play", 2.0f, 4.0f); }

void PlayNos::Play() {
  if (ParticleSystem* particles = GetComponent<ParticleSystem>()) particles->Play();
}
