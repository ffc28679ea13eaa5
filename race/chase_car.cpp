/*
 * Lets a tagged vehicle inside the trigger fill the inherited catch bar step by step, takes it out
 * of the race when the bar completes, and empties the bar when it leaves first.
 */
#include "race/chase_car.h"

#include "platform/bikekit/mini_map_icon.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/vehicle_ai.h"
#include "race/level_table.h"
#include "race/race_objects.h"

using namespace engine;

namespace {

// A caught vehicle stops for good and can never be caught again.
void TakeOut(Collider& tagged) {
  Rigidbody* body = tagged.attachedRigidbody();
  GameObject& vehicle = body ? body->gameObject() : tagged.gameObject();
  if (body) body->SetKinematic(true);
  // The tag sits on the collider's object, which may be a child of the body's. Without it
  // OnTriggerStay no longer fills the bar for this collider, and OnTriggerExit ignores its
  // leaving.
  tagged.gameObject().SetTag("Untagged");
  if (GameObject* arrow = race::Child(&vehicle, "Arrow")) arrow->SetActive(false);
  if (auto* ai = vehicle.GetComponent<VehicleAI>()) ai->SetEnabled(false);
  if (auto* car = vehicle.GetComponent<CarController>()) car->SetEnabled(false);
  GameObject* mapIcon = race::Child(&vehicle, "MapIcon");
  if (auto* icon = mapIcon ? mapIcon->GetComponent<MiniMapIcon>() : nullptr) icon->visible = false;
}

}  // namespace

int ChaseCar::Needed(int level) { return race::CatchesNeeded(level, race::CatchKind::Chase); }

void ChaseCar::OnTriggerStay(Collider& other) {
  if (!other.CompareTag("racer car")) return;
  if (Fill(Time::deltaTime())) TakeOut(other);
}

void ChaseCar::OnTriggerExit(Collider& other) {
  if (other.CompareTag("racer car")) Abandon();
}
