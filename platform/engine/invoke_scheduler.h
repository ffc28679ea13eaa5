#pragma once
// Delayed and repeating calls by name, due in scaled time, checked once per frame.
#include <cstdint>
#include <queue>
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

class Behaviour;

class InvokeScheduler {
 public:
  void Schedule(Behaviour& target, const std::string& method, double due, float rate);
  // Every call of target (of that method, when given) is dropped.
  void Cancel(const Behaviour& target, const std::string* method);
  bool IsPending(const Behaviour& target, const std::string& method) const;
  // Fires every call due at or before now, in due order, each at most once; repeating ones are
  // scheduled again. Calls whose target is gone are dropped.
  void RunDue(double now);
  std::size_t pending() const { return pendingCount_; }

 private:
  struct Call {
    Ref<Behaviour> target;
    std::string method;
    double due = 0;
    float rate = 0;  // > 0: repeating
    std::uint64_t seq = 0;
    bool live = false;
  };
  struct Due {
    double due;
    std::uint64_t seq;
    std::uint32_t slot;
    bool operator>(const Due& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  void Push(std::uint32_t slot);
  void Release(std::uint32_t slot);

  std::vector<Call> calls_;
  std::vector<std::uint32_t> freeSlots_;
  std::priority_queue<Due, std::vector<Due>, std::greater<Due>> queue_;
  // RunDue's lists and the name of the call it fires, kept so that a frame allocates nothing.
  std::vector<std::uint32_t> again_;
  std::vector<Due> later_;
  std::string firing_;
  std::uint64_t nextSeq_ = 1;
  std::size_t pendingCount_ = 0;
};

}  // namespace engine
