#include "effects/reset_position_system.h"

#include "platform/engine/game_object.h"

using namespace engine;

namespace {
constexpr const char* kResetMethod = "resetVariables";
}  // namespace

void ResetPositionSystem::Reset() {
  // By name, so that the tools need not link the race's checkpoints to reach them.
  const Transform& checkpoints = transform();
  for (i = 0; i < checkpoints.childCount(); ++i) {
    for (Behaviour* part : checkpoints.GetChild(i).gameObject().GetComponents<Behaviour>()) {
      if (part->FindMethod(kResetMethod)) CallByName(*part, kResetMethod, {}, CallVia::Message);
    }
  }
}
