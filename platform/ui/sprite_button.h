#pragma once
// The 2D toolkit's button: a hit box that sends by-name messages to a target object when it
// is pressed, released and clicked (a press and a release on it). Disabled, it takes no pointer.
#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/pointer_target.h"

namespace engine {

class SpriteButton : public PointerTarget, public IPointerHandler {
 public:
  // Set by the scene. Messages go with no argument, through SendMessage with CallVia::UI, to every
  // behaviour of targetObject that has the method; an empty name or a missing target sends nothing.
  Ref<GameObject> targetObject;
  std::string pressedMethod;
  std::string releasedMethod;
  std::string clickedMethod;
  // Called on a click before the click message (the click sound); may be empty.
  std::function<void()> clickSound;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 private:
  void Send(const std::string& method);
};

}  // namespace engine
