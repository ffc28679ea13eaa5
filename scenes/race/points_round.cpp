/*
 * Works as a two-state loop on the bar's flags: while hitAllPoints is down it waits for the round
 * to be ridden, and while it is up it waits for once before it starts the next round.
 */
#include "scenes/race/points_round.h"

#include <algorithm>

#include "core/game_manager.h"

namespace scenes {

void PointsRound::Update() {
  checkDistance* bar = goal.get();
  if (!bar || rings.empty()) return;
  if (bar->hitAllPoints) {
    if (bar->once) {
      bar->hitAllPoints = false;
      StartRound();
    }
    return;
  }
  if (RoundRidden()) bar->hitAllPoints = true;
}

// A ring that no longer exists counts as passed.
bool PointsRound::RoundRidden() const {
  const bool allPassed = std::none_of(rings.begin(), rings.end(), [](const engine::Ref<engine::GameObject>& ring) {
    return ring && ring->activeSelf();
  });
  return allPassed && GameManager::Instance().rings_collected >= static_cast<int>(rings.size());
}

void PointsRound::StartRound() {
  GameManager::Instance().rings_collected = 0;
  if (engine::GameObject* first = rings.front().get()) first->SetActive(true);
}

}  // namespace scenes
