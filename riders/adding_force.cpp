/*
 * Applies one force and one torque at the start, or nothing without a Rigidbody; a 0.02 s frame
 * gives 100000 along +z.
 */
#include "riders/adding_force.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"

using namespace engine;

void AddingForce::Start() {
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) return;
  const Vector3 push = Vector3::forward() * Time::deltaTime() * kPush;
  body->AddForce(push, ForceMode::Force);
  body->AddTorque(push, ForceMode::Force);
}
