#pragma once
// Keeps the overlay canvas that covers the screen while the game waits for an advertisement
// alive across scene loads, with its children (the waiting panels). The first canvas wins;
// a later copy destroys its object, children included.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class AdLoadingCanvas : public engine::Behaviour {
 public:
  static inline engine::Ref<AdLoadingCanvas> instance;
  // Off in this game, so ActiveLoadingPannel does nothing. Defined beside its reset (core/statics.h).
  static bool isShow;

  // While isShow is on, activates the canvas's waiting panels (LoadingAdPannel children).
  void ActiveLoadingPannel();

  void Awake() override;
  void OnDestroy() override;

  ENGINE_METHODS(AdLoadingCanvas, engine::Behaviour, ENGINE_METHOD(ActiveLoadingPannel))
};
