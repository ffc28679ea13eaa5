/*
 * Compares the bike's heading with that of the last route point and hands the verdict to the
 * warning text and GameManager.
 */
#include "race/check_direction.h"

#include <cmath>

#include "core/game_manager.h"
#include "platform/physics/collider.h"

using namespace engine;

void checkDirection::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("AIPoint")) lastCheckPoint = other.gameObject();
}

void checkDirection::Update() {
  GameObject* point = lastCheckPoint.get();
  if (!point) return;
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  const float degrees = Vector3::Angle(point->transform().forward(), transform().forward());
  // A non-finite angle counts as 0, the right way. 90.4 rounds to 90 and is accepted; 90.6 becomes
  // 91 and is wrong.
  angle = std::isfinite(degrees) ? static_cast<int>(std::nearbyint(degrees)) : 0;
  const bool wrong = angle > 90;
  if (GameObject* text = wrongWayText.get()) text->SetActive(wrong);
  GameManager::Instance().wrongWay = wrong;
}
