#pragma once
// Keeps the started routines and resumes them once per frame, in start order.
#include <cstdint>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {

class Engine;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
  ~RoutineScheduler();

  // Takes the routine and runs it at once up to its first suspension. Returns its id (0 when it
  // already finished).
  std::uint64_t Start(Behaviour& owner, Routine::Handle routine);
  void Stop(std::uint64_t id);
  void StopAll(const Behaviour& owner);
  // Resumes every routine whose wait is over; routines of owners gone or inactive are dropped.
  void ResumeAll();
  // Frees the routines that were stopped (never one that is running).
  void Collect();
  bool IsRunning(std::uint64_t id) const;
  std::size_t count() const { return entries_.size(); }

  // The routine being resumed right now, for waits that start another routine.
  std::uint64_t StartChildOfCurrent(Routine::Handle child);
  void Suspend(Routine::Handle h, RoutineWait wait);

 private:
  struct Entry {
    std::uint64_t id;
    Ref<Behaviour> owner;
    Routine::Handle handle;
    bool stopped = false;
  };
  bool Ready(const Entry& e) const;
  // Resumes e once; returns false when the routine is over.
  bool Resume(Entry& e);
  Entry* FindEntry(std::uint64_t id);
  const Entry* FindEntry(std::uint64_t id) const;

  Engine& engine_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  std::uint64_t running_ = 0;
  bool resuming_ = false;
};

}  // namespace engine
