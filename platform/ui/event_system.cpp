/*
 * Turns pointer downs, moves and ups into handler calls on game objects. A down raycasts through
 * the cameras, climbs from the box hit to an object with a handler, and records a press under the
 * pointer's id. Moves and ups look that press up and go to its receiver, so a drag keeps its
 * object even off the box. An up raycasts again, only to decide whether a click follows. Handlers
 * may change the scene or re-enter the system, so state is updated before each delivery and
 * objects are held as Refs.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace engine {
namespace {

// A disabled handler does not count, so ReceiverFor climbs past it and an enabled handler on an
// ancestor takes the press.
bool HasHandler(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (!c->alive() || !dynamic_cast<IPointerHandler*>(c.get())) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) return true;
  }
  return false;
}

// The object that takes a press on a box of hit: itself or its nearest ancestor with a handler.
GameObject* ReceiverFor(GameObject& hit) {
  for (Transform* t = &hit.transform(); t; t = t->parent()) {
    if (HasHandler(t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

// World units in front of the camera.
float DepthIn(const Camera& camera, Vector3 point) {
  // Depth is measured along the camera's forward axis, as the clip planes are, not along the ray:
  // from a camera at the origin looking down z, the point (3, 0, 4) is 5 units away but has depth
  // 4.
  const Transform& t = camera.transform();
  return Vector3::Dot(point - t.position(), t.forward());
}

bool WithinClip(const Camera& camera, float depth) {
  return depth >= camera.nearClipPlane && depth <= camera.farClipPlane;
}

bool Visible(const Camera& camera, const GameObject& object) {
  return object.layer() != kIgnoreRaycastLayer && camera.Renders(object.layer());
}

// A camera drawing an opaque picture into part of the screen (the mini-map) hides, inside its
// rect, what the cameras below it drew.
bool CoversWhatIsBelow(const Camera& camera) {
  // A depth-only clear leaves the picture below showing, so it never covers. A solid-colour camera
  // with rect (0.75, 0.75, 0.25, 0.25) covers, while one over the whole screen still lets the
  // search go on to lower cameras.
  const bool opaque = camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor;
  const ViewportRect& r = camera.rect;
  const bool wholeScreen = r.x <= 0 && r.y <= 0 && r.x + r.width >= 1 && r.y + r.height >= 1;
  return opaque && !wholeScreen;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

std::optional<PointerHit> EventSystem::Raycast(Vector2 screen) const {
  Camera::GetAllCameras(cameras_);
  ComponentRegistry<PointerTarget>::Active(engine_, targets_);
  const std::vector<Camera*>& cameras = cameras_;
  const std::vector<PointerTarget*>& targets = targets_;
  for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
    if (!(*camera)->pixelRect().Contains(screen)) continue;
    const Ray ray = (*camera)->ScreenPointToRay({screen.x, screen.y, 0});
    PointerTarget* best = nullptr;
    float bestDistance = 0;
    Vector3 bestPoint;
    for (PointerTarget* target : targets) {
      if (!target->AcceptsPointer() || !Visible(**camera, target->gameObject())) continue;
      float distance = 0;
      Vector3 point;
      if (!target->Raycast(ray, distance, point) || !WithinClip(**camera, DepthIn(**camera, point))) continue;
      // Only a strictly worse box is skipped, so a tie in both order and distance goes to the
      // later one in the list. Order 2 at distance 9 beats order 1 at distance 3.
      if (best && (target->sortingOrder < best->sortingOrder ||
                   (target->sortingOrder == best->sortingOrder && distance > bestDistance))) {
        continue;
      }
      best = target;
      bestDistance = distance;
      bestPoint = point;
    }
    if (best) return PointerHit{Ref<PointerTarget>(best), Ref<Camera>(*camera), bestPoint, bestDistance};
    // What the cameras below drew there is covered: a tap on the mini-map stays on it.
    if (CoversWhatIsBelow(**camera)) return std::nullopt;
  }
  return std::nullopt;
}

void EventSystem::PointerDown(int pointerId, Vector2 screen) {
  // Ending the old press first keeps at most one press per id, which FindPress relies on. It gets
  // its release but no click.
  if (FindPress(pointerId)) Release(pointerId, screen, false);
  const std::optional<PointerHit> hit = Raycast(screen);
  GameObject* receiver = hit ? ReceiverFor(hit->target->gameObject()) : nullptr;
  Press press{pointerId, Ref<GameObject>(receiver), hit ? hit->target : nullptr, hit ? hit->camera : nullptr,
              screen, hit ? hit->point : Vector3{}};
  // Stored even when nothing was hit, with a null receiver: later moves then deliver nothing, and
  // the up is still traced. It is stored before the delivery so that pressedBy already answers
  // inside OnPointerDown.
  presses_.push_back(press);
  TracePointer("down", pointerId, screen, receiver);
  if (receiver) Deliver(*receiver, Call::Down, EventFor(press, screen));
}

void EventSystem::PointerMove(int pointerId, Vector2 screen) {
  Press* press = FindPress(pointerId);
  if (!press) return;
  const PointerEvent event = EventFor(*press, screen);
  // Kept as the fallback for a later ray that misses the plane. It must be written before Deliver,
  // because a handler that starts or ends a press can leave this pointer dangling.
  press->worldPosition = event.worldPosition;
  if (GameObject* receiver = press->receiver.get()) Deliver(*receiver, Call::Drag, event);
}

void EventSystem::PointerUp(int pointerId, Vector2 screen) { Release(pointerId, screen, true); }

void EventSystem::Release(int pointerId, Vector2 screen, bool mayClick) {
  const auto found = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointerId == pointerId; });
  if (found == presses_.end()) return;
  // Copied and erased before any handler runs: pressedBy no longer reports this press inside
  // OnPointerUp, and a press begun there under the same id is not erased by this release.
  const Press press = *found;
  presses_.erase(found);
  GameObject* receiver = press.receiver.get();
  TracePointer("up", pointerId, screen, receiver);
  if (!receiver) return;
  // What is under the release is decided before the release runs, which may change it.
  const std::optional<PointerHit> hit = Raycast(screen);
  // Receivers are compared, not boxes: pressing a button's label and releasing on its background
  // still clicks when both lead to the same object.
  const bool click = mayClick && hit && ReceiverFor(hit->target->gameObject()) == receiver;
  const PointerEvent event = EventFor(press, screen);
  Deliver(*receiver, Call::Up, event);
  if (!click) return;
  // The up handler may have destroyed the object, so the Ref is read again.
  if (GameObject* still = press.receiver.get()) {
    TracePointer("click", pointerId, screen, still);
    Deliver(*still, Call::Click, event);
  }
}

GameObject* EventSystem::pressedBy(int pointerId) const {
  for (const Press& p : presses_) {
    if (p.pointerId == pointerId) return p.receiver.get();
  }
  return nullptr;
}

std::optional<Vector2> EventSystem::ScreenPointOf(const PointerTarget& target) {
  static std::vector<Camera*> cameras;  // kept: the autopilot asks every frame
  Camera::GetAllCameras(cameras);
  const Vector3 center = target.worldCenter();
  for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
    if (!Visible(**camera, target.gameObject())) continue;
    // z is the depth in front of the camera, tested against the clip planes. Only the centre
    // counts: a box partly on screen with its centre outside the camera's rect is passed over for
    // that camera.
    const Vector3 p = (*camera)->WorldToScreenPoint(center);
    if (!WithinClip(**camera, p.z) || !(*camera)->pixelRect().Contains({p.x, p.y})) continue;
    return Vector2{p.x, p.y};
  }
  return std::nullopt;
}

EventSystem::Press* EventSystem::FindPress(int pointerId) {
  for (Press& p : presses_) {
    if (p.pointerId == pointerId) return &p;
  }
  return nullptr;
}

PointerEvent EventSystem::EventFor(const Press& press, Vector2 screen) const {
  PointerEvent event;
  event.pointerId = press.pointerId;
  event.position = screen;
  event.pressPosition = press.pressPosition;
  event.worldPosition = press.worldPosition;
  event.pressed = press.receiver;
  event.camera = press.camera;
  const Camera* camera = press.camera.get();
  const PointerTarget* target = press.target.get();
  Vector3 point;
  // The plane has no edges here, so dragging outside the box still yields a point. If the ray
  // misses the plane, or the camera or box is gone, the press's last point stands.
  if (camera && target && target->IntersectPlane(camera->ScreenPointToRay({screen.x, screen.y, 0}), point)) {
    event.worldPosition = point;
  }
  return event;
}

void EventSystem::Deliver(GameObject& receiver, Call call, const PointerEvent& event) {
  // Handlers may add, remove or destroy components: hold references, look each up again.
  // The list is the system's, lent out while it is read: a handler may lead to another delivery.
  std::vector<Ref<Behaviour>> handlers;
  // The swap leaves handlers_ empty, so a delivery nested inside a handler fills its own list and
  // cannot disturb the one being walked here.
  handlers.swap(handlers_);
  handlers.clear();
  for (const auto& c : receiver.components()) {
    if (!c->alive() || !dynamic_cast<IPointerHandler*>(c.get())) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) handlers.emplace_back(*b);
  }
  // Indexed by Call, so the names must stay in the order of its enumerators.
  static constexpr const char* kNames[] = {"OnPointerDown", "OnPointerUp", "OnPointerClick", "OnPointerDrag"};
  const char* name = kNames[static_cast<int>(call)];
  for (const Ref<Behaviour>& ref : handlers) {
    Behaviour* b = ref.get();
    // An earlier handler in this loop may have destroyed or disabled this one since the list was
    // made.
    if (!b || !b->isActiveAndEnabled()) continue;
    auto* handler = dynamic_cast<IPointerHandler*>(b);
    engine_.Guard(*b, name, [&] {
      switch (call) {
        case Call::Down: handler->OnPointerDown(event); break;
        case Call::Up: handler->OnPointerUp(event); break;
        case Call::Click: handler->OnPointerClick(event); break;
        case Call::Drag: handler->OnPointerDrag(event); break;
      }
    });
  }
  // A nested delivery may have put its list back already; then that one is kept and this one is
  // freed.
  if (handlers_.empty()) handlers_.swap(handlers);
}

void EventSystem::TracePointer(const char* phase, int pointerId, Vector2 screen, const GameObject* receiver) const {
  Trace* trace = engine_.trace();
  if (!trace) return;
  Trace::Line line = trace->Event("pointer");
  line.Str("phase", phase).Int("id", pointerId).Num("x", screen.x).Num("y", screen.y);
  if (receiver) {
    line.Str("object", receiver->path());
  } else {
    line.Null("object");
  }
}

}  // namespace engine
