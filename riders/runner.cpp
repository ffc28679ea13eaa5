/*
 * Accelerates before moving; the last increase can carry speed slightly past 1, where it stays.
 */
#include "riders/runner.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

using namespace engine;

void Runner::Update() {
  if (speed < 1) speed += acceleration * Time::deltaTime();
  transform().Translate(Vector3::forward() * speed, Space::World);
}
