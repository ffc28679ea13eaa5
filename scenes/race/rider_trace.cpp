/*
 * Samples rider speeds on two clocks: the physics steps keep a running maximum per rider, and the
 * frame update writes the lines and starts the maxima afresh. Slot i of peaks_ belongs to
 * riders[i], so reordering riders mid-trace would mix up their peaks.
 */
#include "scenes/race/rider_trace.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/vehicles/car_controller.h"

namespace scenes {
namespace {

const engine::CarController* CarOf(const engine::Ref<engine::GameObject>& ref) {
  engine::GameObject* rider = ref.get();
  return rider ? rider->GetComponent<engine::CarController>() : nullptr;
}

}  // namespace

void RiderTrace::FixedUpdate() {
  if (!engine::Engine::Current().trace()) return;
  // Keeps the peaks already held and gives riders added since a zero.
  peaks_.resize(riders.size(), 0.0f);
  for (std::size_t i = 0; i < riders.size(); ++i) {
    if (const auto* car = CarOf(riders[i])) peaks_[i] = std::max(peaks_[i], car->speed());
  }
}

void RiderTrace::Update() {
  engine::Trace* trace = engine::Engine::Current().trace();
  if (!trace || engine::Time::timeSinceLevelLoad() < due_) return;
  // Counted from now, not from the old due time, so a long frame gives one line, not a burst.
  due_ = engine::Time::timeSinceLevelLoad() + interval;
  peaks_.resize(riders.size(), 0.0f);
  for (std::size_t i = 0; i < riders.size(); ++i) {
    const auto* car = CarOf(riders[i]);
    if (!car) continue;
    const engine::Vector3 p = car->transform().position();
    trace->Event("rider")
        .Str("name", car->gameObject().name())
        .Num("x", p.x)
        .Num("y", p.y)
        .Num("z", p.z)
        .Num("speed", car->speed())
        .Num("peak", std::max(peaks_[i], car->speed()))
        .Num("maxSpeed", car->maxSpeed)
        .Bool("control", car->canControl);
    peaks_[i] = 0;
  }
}

}  // namespace scenes
