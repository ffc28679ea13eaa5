#pragma once
// Routes pointers (fingers by id, the mouse as kMousePointerId) to the boxes under them.
//
// The topmost box takes a pointer: cameras are tried from the highest depth down (the HUD
// cameras first) and the first one with a box under the point wins; under one camera a higher
// sortingOrder wins, then the box nearest the camera, then the one created last. A camera sees
// boxes on the layers of its culling mask, between its clip planes; Ignore Raycast (layer 2),
// inactive objects, disabled components and images that are not raycast targets are never hit.
//
// The box's object, or its nearest ancestor with a handler, takes the press. Each pointer
// keeps its own press, so several can hold several objects at once. The release goes to what
// the pointer pressed, wherever it is released; a click follows when it is released over the
// same object. The input system calls this at the start of each frame; tests may call it directly.
#include <optional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/pointer_target.h"

namespace engine {

// The box under a screen point, valid for the current frame.
struct PointerHit {
  Ref<PointerTarget> target;
  Ref<Camera> camera;
  Vector3 point;   // world units
  float distance;  // world units along the camera's ray, from its near plane
};

class EventSystem final : public EngineService {
 public:
  explicit EventSystem(Engine& engine);

  // screen: pixels, origin bottom-left. A second down of a held pointer releases the first press.
  void PointerDown(int pointerId, Vector2 screen);
  // Drags what the pointer holds; a pointer that holds nothing does nothing.
  void PointerMove(int pointerId, Vector2 screen);
  void PointerUp(int pointerId, Vector2 screen);

  // The topmost box under a screen point (pixels, origin bottom-left), or nothing.
  std::optional<PointerHit> Raycast(Vector2 screen) const;
  // The object a pointer holds pressed, or null; valid for the current frame.
  GameObject* pressedBy(int pointerId) const;

  // Screen pixels of a box's centre through the highest-depth camera that draws its layer with
  // the centre in front of it, between the clip planes; nothing when no camera does.
  static std::optional<Vector2> ScreenPointOf(const PointerTarget& target);

 private:
  struct Press {
    int pointerId;
    Ref<GameObject> receiver;   // takes the release; null when the box had no handler
    Ref<PointerTarget> target;  // the box pressed: its plane carries the drag
    Ref<Camera> camera;
    Vector2 pressPosition;
    Vector3 worldPosition;  // the last point on the pressed box's plane
  };
  enum class Call { Down, Up, Click, Drag };

  Press* FindPress(int pointerId);
  // Ends a pointer's press: the release, then the click if allowed and still over the same object.
  void Release(int pointerId, Vector2 screen, bool mayClick);
  // The event of a held press at a screen point, its world point on the pressed box's plane.
  PointerEvent EventFor(const Press& press, Vector2 screen) const;
  void Deliver(GameObject& receiver, Call call, const PointerEvent& event);
  void TracePointer(const char* phase, int pointerId, Vector2 screen, const GameObject* receiver) const;

  Engine& engine_;
  std::vector<Press> presses_;
  // Raycast's lists, kept so that a press allocates nothing.
  mutable std::vector<Camera*> cameras_;
  mutable std::vector<PointerTarget*> targets_;
  std::vector<Ref<Behaviour>> handlers_;  // Deliver's list, lent out while a delivery runs
};

}  // namespace engine
