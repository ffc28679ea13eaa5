#include "core/statics.h"

#include <vector>

#include "core/game_manager.h"
#include "core/game_settings.h"

namespace statics {
namespace {

// Filled by static initialisers of other files: built on first use, whatever their order.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

bool RegisterReset(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void ResetAll() {
  // Called here rather than registered: their files may be linked for nothing else.
  GameSettings::ResetForTests();
  GameManager::ResetForTests();
  for (const auto& reset : Resets()) reset();
}

}  // namespace statics
