#include "platform/engine/invoke_scheduler.h"

#include "platform/engine/component.h"
#include "platform/engine/methods.h"

namespace engine {

void InvokeScheduler::Schedule(Behaviour& target, const std::string& method, double due, float rate) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(calls_.size());
    calls_.emplace_back();
  }
  calls_[slot] = Call{Ref<Behaviour>(target), method, due, rate, nextSeq_++, true};
  ++pendingCount_;
  Push(slot);
}

void InvokeScheduler::Push(std::uint32_t slot) { queue_.push(Due{calls_[slot].due, calls_[slot].seq, slot}); }

void InvokeScheduler::Release(std::uint32_t slot) {
  Call& call = calls_[slot];
  if (!call.live) return;
  call.live = false;
  call.target = nullptr;
  call.method.clear();
  --pendingCount_;
  // The slot goes back to the free list when its queue entry comes up (see RunDue).
}

void InvokeScheduler::Cancel(const Behaviour& target, const std::string* method) {
  for (std::uint32_t slot = 0; slot < calls_.size(); ++slot) {
    Call& call = calls_[slot];
    if (call.live && call.target == &target && (!method || call.method == *method)) Release(slot);
  }
}

bool InvokeScheduler::IsPending(const Behaviour& target, const std::string& method) const {
  for (const Call& call : calls_) {
    if (call.live && call.target == &target && call.method == method) return true;
  }
  return false;
}

void InvokeScheduler::RunDue(double now) {
  std::vector<std::uint32_t>& again = again_;
  std::vector<Due>& later = later_;
  again.clear();
  later.clear();
  // Calls scheduled by the calls fired here wait for the next frame, even with no delay.
  const std::uint64_t firstNew = nextSeq_;
  while (!queue_.empty() && queue_.top().due <= now + 1e-6) {
    const Due due = queue_.top();
    queue_.pop();
    if (due.seq >= firstNew) {
      later.push_back(due);
      continue;
    }
    Call& call = calls_[due.slot];
    if (call.seq != due.seq) continue;  // a stale entry of a slot that was reused
    if (!call.live) {
      call.seq = 0;
      freeSlots_.push_back(due.slot);
      continue;
    }
    Behaviour* target = call.target.get();
    firing_ = call.method;  // a copy: calls_ may grow below
    if (target && call.rate > 0) {
      call.due += call.rate;
      again.push_back(due.slot);
    } else {
      Release(due.slot);
      call.seq = 0;
      freeSlots_.push_back(due.slot);
    }
    // May schedule or cancel calls: calls_ may grow, so nothing above is used after this.
    if (target) CallByName(*target, firing_, {}, CallVia::Invoke);
  }
  for (const Due& due : later) queue_.push(due);
  for (std::uint32_t slot : again) {
    if (calls_[slot].live) {
      Push(slot);
    } else {
      calls_[slot].seq = 0;
      freeSlots_.push_back(slot);
    }
  }
}

}  // namespace engine
