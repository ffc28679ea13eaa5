/*
 * Null-tolerant scene look-ups: a missing object, child or component makes the result null or the
 * call do nothing, so callers can chain them without checks of their own.
 */
#include "race/race_objects.h"

#include "core/game_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/sprite_button.h"
#include "platform/ui/text_label.h"

using namespace engine;

namespace race {

GameObject* Child(GameObject* parent, std::string_view path) {
  Transform* child = parent ? parent->transform().Find(path) : nullptr;
  return child ? &child->gameObject() : nullptr;
}

void SetLabelText(GameObject* object, const std::string& text) {
  if (auto* label = object ? object->GetComponent<TextLabel>() : nullptr) label->text = text;
}

void PlaySoundIfOn(std::string_view objectName) {
  // The switch is tested first, so a muted game skips the search by name.
  if (!GameSettings::sound) return;
  GameObject* object = GameObject::Find(objectName);
  if (auto* source = object ? object->GetComponent<AudioSource>() : nullptr) source->Play();
}

void SetPauseButtonEnabled(bool enabled) {
  GameObject* pause = GameObject::Find("pause_button");
  if (auto* button = pause ? pause->GetComponent<SpriteButton>() : nullptr) button->SetEnabled(enabled);
}

}  // namespace race
