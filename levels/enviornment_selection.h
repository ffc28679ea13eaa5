#pragma once
// The environment screen ("2_EnviornmentSelectScene"): opens with City preset but the select
// button disabled, so the player taps Desert, Snow or City before going on to the levels.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class EnviornmentSelection : public engine::Behaviour {
 public:
  // --- set by the scene ---
  // Enabled again after every environment tap, so what lies under it reads the new environment;
  // the scene builds it inactive, so that its first enabling already sees City.
  engine::Ref<engine::GameObject> levels;
  engine::Ref<engine::GameObject> selectButton;  // carries an engine::Button
  engine::Ref<engine::AudioSource> clickSound;   // the environment buttons' tap
  std::vector<engine::Ref<engine::GameObject>> outlines;  // Desert, Snow, City
  engine::Ref<engine::GameObject> clickedObject;          // the environment button tapped last

  // Bound on each environment button ahead of SelectEnviornment: remembers it.
  void UpdateClickedObject(engine::GameObject* go);
  // eNo 1 Desert, 2 Snow, 3 City (others keep the environment): saved under "Enviornment",
  // refreshes `levels`, enables the select button and shows the tapped button's own outline.
  void SelectEnviornment(int eNo);
  // Clicks and loads "3_LevelsSelection".
  void SelectBtn();
  // Clicks and loads "1_ModeSelection".
  void BackBtn();

  // Disables the select button, presets City with its outline and activates `levels`.
  void Start() override;

  ENGINE_METHODS(EnviornmentSelection, engine::Behaviour, ENGINE_METHOD(UpdateClickedObject),
                 ENGINE_METHOD(SelectEnviornment), ENGINE_METHOD(SelectBtn), ENGINE_METHOD(BackBtn))

 private:
  void SetSelectInteractable(bool interactable);
};
