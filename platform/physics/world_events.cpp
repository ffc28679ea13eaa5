// The step's touching pairs, the trigger and collision events made from them, and their
// delivery to the behaviours once the step is over.
#include "platform/physics/world_internal.h"

#include "platform/engine/trace.h"

namespace engine {

bool PhysicsWorld::Impl::Dynamic(int slot) const {
  const int body = colliders[slot].body;
  return body >= 0 && !bodies[body].kinematic;
}

void PhysicsWorld::Impl::CollectPairs() {
  points.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int n = manifold->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    // Two plain colliders are the same pair at every point; a body's points name its children.
    const bool plain = o0->getUserIndex() == kColliderObject && o1->getUserIndex() == kColliderObject;
    int c0 = plain ? ColliderOf(o0, -1) : -1, c1 = plain ? ColliderOf(o1, -1) : -1;
    if (plain && (c0 < 0 || c1 < 0 || c0 == c1 || !colliders[c0].live || !colliders[c1].live)) continue;
    for (int p = 0; p < n; ++p) {
      const btManifoldPoint& pt = manifold->getContactPoint(p);
      if (pt.getDistance() >= std::max(kSolidStay, kTriggerStay)) continue;
      if (!plain) {
        c0 = ColliderOf(o0, pt.m_index0), c1 = ColliderOf(o1, pt.m_index1);
        if (c0 < 0 || c1 < 0 || c0 == c1 || !colliders[c0].live || !colliders[c1].live) continue;
      }
      PointRecord r;
      r.a = c0;
      r.b = c1;
      r.key = KeyOf(c0, c1);
      r.separation = pt.getDistance();
      r.onA = pt.getPositionWorldOnA();
      r.onB = pt.getPositionWorldOnB();
      r.normalOnB = pt.m_normalWorldOnB;
      points.push_back(r);
    }
  }
  for (auto [t, m] : meshTriggerHits) {
    if (!colliders[t].live || !colliders[m].live) continue;
    PointRecord r{};
    r.key = KeyOf(t, m);
    r.a = t;
    r.b = m;
    r.separation = -kSolidStay;  // overlapping
    points.push_back(r);
  }
  meshTriggerHits.clear();
  // By key, each pair's points in the order Bullet gave them. A manifold's points come
  // together and mostly name one pair: sorting the runs of one key, by key and then start,
  // costs a sort of the manifolds instead of one of the points.
  pointRuns.clear();
  for (std::uint32_t i = 0; i < points.size(); ++i) {
    if (pointRuns.empty() || pointRuns.back().key != points[i].key) pointRuns.push_back({points[i].key, i, 0});
    ++pointRuns.back().count;
  }
  std::sort(pointRuns.begin(), pointRuns.end(),
            [](const PointRun& x, const PointRun& y) { return x.key != y.key ? x.key < y.key : x.start < y.start; });
  pointOrder.clear();
  current.clear();
  std::size_t previous = 0;
  for (std::size_t r = 0; r < pointRuns.size();) {
    const std::uint64_t key = pointRuns[r].key;
    const std::size_t first = pointOrder.size();
    float nearest = points[pointRuns[r].start].separation;
    for (; r < pointRuns.size() && pointRuns[r].key == key; ++r) {
      for (std::uint32_t k = pointRuns[r].start; k < pointRuns[r].start + pointRuns[r].count; ++k) {
        nearest = std::min(nearest, points[k].separation);
        pointOrder.push_back(k);
      }
    }
    Pair pair;
    pair.key = key;
    pair.a = static_cast<int>(key >> 32);
    pair.b = static_cast<int>(key & 0xffffffffu);
    pair.trigger = colliders[pair.a].trigger || colliders[pair.b].trigger;
    pair.separation = nearest;
    pair.firstPoint = static_cast<int>(first);
    pair.pointCount = static_cast<int>(pointOrder.size() - first);
    // The pair rule: a trigger and a body, or two solids of which one is dynamic.
    const bool counts = pair.trigger ? (colliders[pair.a].body >= 0 || colliders[pair.b].body >= 0)
                                     : (Dynamic(pair.a) || Dynamic(pair.b));
    if (!counts) continue;
    while (previous < pairs.size() && pairs[previous].key < pair.key) ++previous;
    const bool was = previous < pairs.size() && pairs[previous].key == pair.key;
    const float limit = pair.trigger ? (was ? kTriggerStay : kTriggerEnter) : (was ? kSolidStay : kSolidEnter);
    if (nearest < limit) current.push_back(pair);
  }
}

Collision PhysicsWorld::Impl::MakeCollision(const Pair& pair, int receiver) const {
  const int other = receiver == pair.a ? pair.b : pair.a;
  Collision c;
  c.collider = colliders[other].collider;
  if (Collider* oc = c.collider.get()) c.gameObject = Ref<GameObject>(oc->gameObject());
  if (colliders[other].body >= 0) c.rigidbody = bodies[colliders[other].body].rb;
  auto velocity = [this](int slot) {
    const int body = colliders[slot].body;
    return body >= 0 && bodies[body].body ? bodies[body].preStepVelocity : btVector3(0, 0, 0);
  };
  c.relativeVelocity = Ours(velocity(receiver) - velocity(other));
  for (int i = pair.firstPoint; i < pair.firstPoint + pair.pointCount; ++i) {
    const PointRecord& r = points[pointOrder[i]];
    // Normal on B points from B to A: towards the receiver when the receiver is A.
    const bool receiverIsA = r.a == receiver;
    ContactPoint cp;
    cp.point = Ours(receiverIsA ? r.onB : r.onA);
    cp.normal = Ours(receiverIsA ? r.normalOnB : -r.normalOnB);
    cp.separation = r.separation;
    c.contacts.push_back(cp);
  }
  return c;
}

void PhysicsWorld::Impl::MakeEvents() {
  events.clear();
  std::size_t previous = 0;
  auto push = [this](EventType type, const Pair& p) {
    Event& e = events.emplace_back();  // in place: an event is large, and a step makes one a pair
    e.type = type;
    e.a = p.a, e.b = p.b;
    e.genA = colliders[p.a].generation, e.genB = colliders[p.b].generation;
    e.colliderA = colliders[p.a].collider, e.colliderB = colliders[p.b].collider;
    if (type == EventType::CollisionEnter) {
      e.forA = MakeCollision(p, p.a);
      e.forB = MakeCollision(p, p.b);
    }
  };
  for (const Pair& p : current) {
    while (previous < pairs.size() && pairs[previous].key < p.key) {
      if (pairs[previous].trigger) push(EventType::TriggerExit, pairs[previous]);
      ++previous;
    }
    const bool was = previous < pairs.size() && pairs[previous].key == p.key;
    if (was) ++previous;
    if (p.trigger) {
      if (!was) push(EventType::TriggerEnter, p);
      push(EventType::TriggerStay, p);
    } else if (!was) {
      push(EventType::CollisionEnter, p);
    }
  }
  for (; previous < pairs.size(); ++previous) {
    if (pairs[previous].trigger) push(EventType::TriggerExit, pairs[previous]);
  }
  pairs.swap(current);
}

bool PhysicsWorld::Impl::StillIn(int slot, unsigned generation, const Ref<Collider>& ref) const {
  const ColliderEntry& e = colliders[slot];
  Collider* c = ref.get();
  return c && e.live && e.generation == generation && c->slot_ == slot;
}

bool PhysicsWorld::Impl::StillIn(const Event& ev) const {
  return StillIn(ev.a, ev.genA, ev.colliderA) && StillIn(ev.b, ev.genB, ev.colliderB);
}

// Every live behaviour on the collider's object and on its body's object, once each, whose
// class overrides the event's callback (the others would do nothing). Made again only when
// either object gained a component: the list is asked for at every event, a stay each step.
const std::vector<Ref<Behaviour>>& PhysicsWorld::Impl::ReceiversOf(int slot, EventType type) {
  ColliderEntry& e = colliders[slot];
  ReceiverCache& cache = e.receivers[static_cast<int>(type)];
  Collider* c = e.collider.get();
  if (!c) {
    cache.made = false;
    cache.behaviours.clear();
    return cache.behaviours;
  }
  GameObject* objects[2] = {&c->gameObject(), nullptr};
  if (e.body >= 0) {
    if (Rigidbody* rb = bodies[e.body].rb.get(); rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
  }
  const std::uint64_t serial0 = objects[0]->serial(), added0 = objects[0]->componentsAdded();
  const std::uint64_t serial1 = objects[1] ? objects[1]->serial() : 0, added1 = objects[1] ? objects[1]->componentsAdded() : 0;
  if (cache.made && cache.serial0 == serial0 && cache.added0 == added0 && cache.serial1 == serial1 && cache.added1 == added1) {
    return cache.behaviours;
  }
  cache.serial0 = serial0, cache.added0 = added0, cache.serial1 = serial1, cache.added1 = added1;
  cache.made = true;
  cache.behaviours.clear();
  const CallbackBits callback = CallbackOf(type);
  for (GameObject* o : objects) {
    if (!o) continue;
    for (const auto& component : o->components()) {
      if (!component->alive()) continue;
      // Colliders and rigid bodies override none of these.
      if (Behaviour* b = component->asBehaviour(); b && b->Overrides(callback)) cache.behaviours.emplace_back(b);
    }
  }
  return cache.behaviours;
}

CallbackBits PhysicsWorld::Impl::CallbackOf(EventType t) {
  switch (t) {
    case EventType::TriggerEnter: return kHasTriggerEnter;
    case EventType::TriggerStay: return kHasTriggerStay;
    case EventType::TriggerExit: return kHasTriggerExit;
    case EventType::CollisionEnter: return kHasCollisionEnter;
  }
  return kHasCollisionEnter;
}

const char* PhysicsWorld::Impl::CallbackName(EventType t) {
  switch (t) {
    case EventType::TriggerEnter: return "OnTriggerEnter";
    case EventType::TriggerStay: return "OnTriggerStay";
    case EventType::TriggerExit: return "OnTriggerExit";
    case EventType::CollisionEnter: return "OnCollisionEnter";
  }
  return "";
}

void PhysicsWorld::Impl::TraceEvent(const Event& ev) {
  Trace* t = engine.trace();
  if (!t || (ev.type != EventType::TriggerEnter && ev.type != EventType::CollisionEnter)) return;
  Collider* a = ev.colliderA.get();
  Collider* b = ev.colliderB.get();
  // A trigger pair names the trigger first.
  if (ev.type == EventType::TriggerEnter && !a->isTrigger() && b->isTrigger()) std::swap(a, b);
  t->Event(ev.type == EventType::TriggerEnter ? "trigger" : "collision")
      .Str("a", a->gameObject().path())
      .Str("a_tag", a->gameObject().tag())
      .Str("b", b->gameObject().path())
      .Str("b_tag", b->gameObject().tag());
}

void PhysicsWorld::Impl::Deliver(Event& ev, bool sideA) {
  const int self = sideA ? ev.a : ev.b;
  const std::vector<Ref<Behaviour>>& cached = ReceiversOf(self, ev.type);
  if (cached.empty()) return;
  // A copy in the world's list, lent out while it is read: a callback may step the world again.
  std::vector<Ref<Behaviour>> receivers;
  receivers.swap(receiverList);
  receivers.assign(cached.begin(), cached.end());
  for (const Ref<Behaviour>& ref : receivers) {
    if (!StillIn(ev)) break;
    Behaviour* b = ref.get();
    if (!b || !b->isActiveAndEnabled()) continue;
    Collider& other = *(sideA ? ev.colliderB : ev.colliderA);
    engine.Guard(*b, CallbackName(ev.type), [&] {
      switch (ev.type) {
        case EventType::TriggerEnter: b->OnTriggerEnter(other); break;
        case EventType::TriggerStay: b->OnTriggerStay(other); break;
        case EventType::TriggerExit: b->OnTriggerExit(other); break;
        case EventType::CollisionEnter: {
          Collision copy = sideA ? ev.forA : ev.forB;
          b->OnCollisionEnter(copy);
          break;
        }
      }
    });
  }
  if (receiverList.empty()) receiverList.swap(receivers);
}

void PhysicsWorld::Impl::Dispatch() {
  // Game code below may add, remove or move anything; events are checked again one by one.
  std::vector<Event> batch;
  batch.swap(events);
  for (Event& ev : batch) {
    if (!StillIn(ev)) continue;
    TraceEvent(ev);
    Deliver(ev, true);
    Deliver(ev, false);
  }
  batch.clear();
  if (events.empty()) events.swap(batch);  // keep the storage
}

}  // namespace engine
