/*
 * Forwards the static Physics calls to the current engine's PhysicsWorld, and resolves a hit's
 * collider to its body or transform. The world is looked up on every call, so no state is kept
 * here and a change of current engine takes effect at once.
 */
#include "platform/physics/physics.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
  // Looked up at each call, so a hit without a collider yields null.
  Collider* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* c = collider.get();
  return c ? &c->transform() : nullptr;
}

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }

void Physics::SetGravity(Vector3 g) { PhysicsWorld::Get().SetGravity(g); }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit, int layerMask) {
  // Null sits where RaycastExcept passes the body to ignore.
  return PhysicsWorld::Get().Raycast(nullptr, origin, direction, maxDistance, hit, layerMask);
}

bool Physics::RaycastExcept(const Rigidbody& ignored, Vector3 origin, Vector3 direction, float maxDistance,
                            RaycastHit* hit, int layerMask) {
  return PhysicsWorld::Get().Raycast(&ignored, origin, direction, maxDistance, hit, layerMask);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit* hit, int layerMask,
                         const Rigidbody* ignored) {
  return PhysicsWorld::Get().SphereCast(ignored, origin, radius, direction, maxDistance, hit, layerMask);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace engine
