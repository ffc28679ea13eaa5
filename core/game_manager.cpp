/*
 * Creates the shared manager on demand in a function-local static slot.
 */
#include "core/game_manager.h"

std::unique_ptr<GameManager>& GameManager::Slot() {
  static std::unique_ptr<GameManager> instance;
  return instance;
}

GameManager& GameManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new GameManager());
  return *slot;
}

// References obtained from Instance() before this call dangle afterwards.
void GameManager::ResetForTests() { Slot().reset(); }
