/*
 * Runs as a chain of delayed calls by method name: Start schedules ChangeCam, which runs twice and
 * then hands over to FalseThis. The field i is the shared step and indexes both this object's
 * children and the pictures under "321".
 */
#include "race/start_cam.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "race/play.h"

using namespace engine;

namespace {

// Child index of parent on or off; a scene without it loses only that picture.
void SetChildActive(GameObject* parent, int index, bool active) {
  if (!parent) return;
  if (index < 0 || index >= parent->transform().childCount()) {
    Log("start sequence: " + parent->path() + " has no child " + std::to_string(index));
    return;
  }
  parent->transform().GetChild(index).gameObject().SetActive(active);
}

void Flash() {
  if (play* race = play::playScript.get()) race->StartCoroutine(race->FadingOut());
}

}  // namespace

void StartCam::Start() {
  i = 0;
  Invoke("ChangeCam", 1.5f);
}

void StartCam::ChangeCam() {
  GameObject* countdown = GameObject::Find("321");
  SetChildActive(&gameObject(), i, false);
  SetChildActive(countdown, i, false);
  ++i;
  Flash();
  SetChildActive(&gameObject(), i, true);
  SetChildActive(countdown, i, true);
  // The first cut leaves i at 1, so ChangeCam runs again; the second leaves it at 2, so FalseThis
  // follows, 4.5 s after Start.
  Invoke(i > 1 ? "FalseThis" : "ChangeCam", 1.5f);
}

void StartCam::FalseThis() {
  GameObject* countdown = GameObject::Find("321");
  SetChildActive(countdown, i, false);
  SetChildActive(countdown, i + 1, true);
  Flash();
  if (play* race = play::playScript.get()) race->CallStartAI();
  gameObject().SetActive(false);
}
