/*
 * Turns first, steps along the new forward direction next and clamps last, so a step past the edge
 * ends on it in the same frame.
 */
#include "riders/charactercontroller.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"

using namespace engine;

void charactercontroller::Update() {
  const float dt = Time::deltaTime();
  Transform& t = transform();
  // At the default velocity of 30 this is 4 × 30 = 120 degrees per second, so a faster character
  // also turns faster.
  const float turn = kTurnPerVelocity * itsVelocity * dt;
  if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)) {
    t.Rotate({0, -turn, 0});
  } else if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D)) {
    t.Rotate({0, turn, 0});
  }
  const float step = itsVelocity * dt;
  if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S)) t.SetPosition(t.position() - t.forward() * step);
  if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W)) t.SetPosition(t.position() + t.forward() * step);

  Vector3 p = t.position();
  if (p.z >= kBound) p.z = kBound;
  if (p.z <= -kBound) p.z = -kBound;
  if (p.x >= kBound) p.x = kBound;
  if (p.x <= -kBound) p.x = -kBound;
  if (!(p == t.position())) t.SetPosition(p);
}
