#pragma once
// Routines: C++20 coroutines that the engine resumes once per frame.
//
//   engine::Routine Splash::Wait() {
//     co_await engine::WaitForSecondsRealtime{3};
//     engine::Time::SetTimeScale(1);
//   }
//   ...  StartCoroutine(Wait());
//
// Member coroutines only: a capturing lambda would leave its captures dangling.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;

// Something a routine can wait for that finishes later (a scene load, an HTTP request).
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  // 0 to 1.
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, ScaledTime, RealTime, Until, Operation, Child };
  Kind kind = Kind::None;
  double until = 0;              // ScaledTime / RealTime
  long long frame = 0;           // the frame it suspended in
  std::function<bool()> ready;   // Until
  std::shared_ptr<const AsyncOperation> operation;
  std::uint64_t child = 0;       // Child: id of the routine awaited
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  // Waiting for another routine starts it at once, for the same behaviour, and resumes this
  // one when it has finished.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{std::exchange(handle_, {})}; }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// A started routine, for StopCoroutine. Id 0 is none.
struct Coroutine {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
void SuspendOn(Routine::Handle h, RoutineWait wait);
}

// Waits in scaled seconds: stands still at time scale 0.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits in real seconds, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first frame in which the predicate holds (checked once per frame).
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await on a shared operation resumes once it is done.
struct OperationAwaiter {
  std::shared_ptr<const AsyncOperation> operation;
  bool await_ready() const { return !operation || operation->isDone(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
template <class Op>
  requires std::is_base_of_v<AsyncOperation, Op>
OperationAwaiter operator co_await(const std::shared_ptr<Op>& op) {
  return OperationAwaiter{op};
}

}  // namespace engine
