/*
 * Start appends an entry to entries_ and runs the routine to its first suspension. Awaiters store
 * in the routine's promise, through Suspend, what it waits for, and ResumeAll polls those records
 * and resumes the routines whose wait is over. Stopping only flags an entry; frames are destroyed
 * in Collect, while no routine is on the stack, or in the destructor. Entries are looked up again
 * by id or index after a routine has run, because entries_ may have been reallocated meanwhile.
 */
#include "platform/engine/routine_scheduler.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

// The entry goes into the list before the first resume, so that a child started by the body finds
// its parent through running_. The id is looked up again afterwards because that child may have
// moved the entries.
std::uint64_t RoutineScheduler::Start(Behaviour& owner, Routine::Handle routine) {
  const std::uint64_t id = nextId_++;
  entries_.push_back(Entry{id, Ref<Behaviour>(owner), routine});
  if (!Resume(*FindEntry(id))) {
    FindEntry(id)->stopped = true;
    return 0;
  }
  return id;
}

bool RoutineScheduler::Resume(Entry& entry) {
  // entries_ may grow while it runs (a routine starting another): keep copies, not the reference.
  const std::uint64_t id = entry.id;
  const Routine::Handle handle = entry.handle;
  Behaviour* owner = entry.owner.get();
  if (!owner) return false;
  // Resumes can nest: when routine 3 starts routine 4, running_ goes 3, 4 and back to 3. Only the
  // outermost one returns it to 0, which is what lets Collect work again.
  const std::uint64_t outer = running_;
  running_ = id;
  // Back to Kind::None, which Ready treats as over, so no old wait survives into the new
  // suspension.
  handle.promise().wait = RoutineWait{};
  handle.resume();
  running_ = outer;
  // An exception ends the routine. It was parked in the promise and is rethrown here inside Guard,
  // with the owner at hand.
  if (auto error = handle.promise().error) {
    handle.promise().error = nullptr;
    engine_.Guard(*owner, "routine", [&] { std::rethrow_exception(error); });
    return false;
  }
  return !handle.done();
}

// Marks only, since the routine may be the one executing. Ids start at 1, so 0 matches no entry.
void RoutineScheduler::Stop(std::uint64_t id) {
  if (Entry* e = FindEntry(id)) e->stopped = true;
}

// Children run under their parent's owner and are stopped with it here, whereas Stop touches a
// single id.
void RoutineScheduler::StopAll(const Behaviour& owner) {
  for (Entry& e : entries_) {
    if (e.owner == &owner) e.stopped = true;
  }
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
  const Entry* e = FindEntry(id);
  return e && !e->stopped;
}

bool RoutineScheduler::Ready(const Entry& e) const {
  const RoutineWait& wait = e.handle.promise().wait;
  // Timed waits last at least until the next frame, even for 0 seconds.
  const bool laterFrame = engine_.frameCount() > wait.frame;
  switch (wait.kind) {
    case RoutineWait::Kind::None: return true;
    case RoutineWait::Kind::NextFrame: return laterFrame;
    // The margin absorbs rounding in the clock: with until at 3.0, a time of 2.9999995 already
    // counts instead of costing another frame.
    case RoutineWait::Kind::ScaledTime: return laterFrame && engine_.time() + 1e-6 >= wait.until;
    case RoutineWait::Kind::RealTime: return laterFrame && engine_.realtime() + 1e-6 >= wait.until;
    case RoutineWait::Kind::Until: return wait.ready && wait.ready();
    case RoutineWait::Kind::Operation: return !wait.operation || wait.operation->isDone();
    // A child sits behind its parent in the list, so when it finishes during a pass, the parent
    // has already been polled and goes on in the next pass. A stopped child also ends the wait.
    case RoutineWait::Kind::Child: return !IsRunning(wait.child);
  }
  return true;
}

void RoutineScheduler::ResumeAll() {
  // Routines started during this pass have already run to their first suspension, so they are
  // first polled in the next pass.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].stopped) continue;
    Behaviour* owner = entries_[i].owner.get();
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      entries_[i].stopped = true;
      continue;
    }
    // Stays false if the predicate throws before the assignment, so such a routine is not resumed.
    bool ready = false;
    engine_.Guard(*owner, "routine wait", [&] { ready = Ready(entries_[i]); });
    if (!ready) continue;
    if (!Resume(entries_[i])) entries_[i].stopped = true;
  }
  Collect();
}

void RoutineScheduler::Collect() {
  // A frame may only be destroyed while suspended, and a nonzero running_ means at least one is
  // executing.
  if (running_ != 0) return;
  // Stable: the ones left keep their start order.
  auto gone = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; });
  // Frames are destroyed after the list is consistent: a destructor may start or stop routines.
  std::vector<Routine::Handle> handles;
  for (auto it = gone; it != entries_.end(); ++it) handles.push_back(it->handle);
  entries_.erase(gone, entries_.end());
  for (Routine::Handle h : handles) h.destroy();
}

// Takes over the child's frame: without a live owner to run it for, it is destroyed, and the 0
// returned lets the parent go on without waiting.
std::uint64_t RoutineScheduler::StartChildOfCurrent(Routine::Handle child) {
  const Entry* parent = FindEntry(running_);
  Behaviour* owner = parent ? parent->owner.get() : nullptr;
  if (!owner) {
    child.destroy();
    return 0;
  }
  return Start(*owner, child);
}

void RoutineScheduler::Suspend(Routine::Handle h, RoutineWait wait) {
  wait.frame = engine_.frameCount();
  h.promise().wait = std::move(wait);
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) {
  for (Entry& e : entries_) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) const {
  for (const Entry& e : entries_) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

// --- awaiters --------------------------------------------------------------------------

namespace detail {
void SuspendOn(Routine::Handle h, RoutineWait wait) { Engine::Current().routines().Suspend(h, std::move(wait)); }
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::ScaledTime;
  // The deadline is fixed at the moment of the co_await: at time 10, waiting 3 seconds gives 13.
  wait.until = Engine::Current().time() + seconds;
  detail::SuspendOn(h, std::move(wait));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::RealTime;
  wait.until = Engine::Current().realtime() + seconds;
  detail::SuspendOn(h, std::move(wait));
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::NextFrame;
  detail::SuspendOn(h, std::move(wait));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::Until;
  wait.ready = predicate;
  detail::SuspendOn(h, std::move(wait));
}

void OperationAwaiter::await_suspend(Routine::Handle h) const {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::Operation;
  wait.operation = operation;
  detail::SuspendOn(h, std::move(wait));
}

// The child runs inside this call, before the parent's wait is recorded, because its id is known
// only afterwards. Returning false resumes the parent without suspending it.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  const std::uint64_t id = Engine::Current().routines().StartChildOfCurrent(std::exchange(child, {}));
  if (id == 0) return false;  // finished at once: go straight on
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::Child;
  wait.child = id;
  detail::SuspendOn(parent, std::move(wait));
  return true;
}

}  // namespace engine
