#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Awaitables a routine can co_await.
struct WaitForSeconds {
  float seconds;
};
struct NextFrame {};
// Resumes in the first frame in which the predicate holds (checked once per frame).
struct WaitUntil {
  std::function<bool()> ready;
};

// A time-stepped routine: a C++20 coroutine started on a component with StartCoroutine.
// It never blocks the loop and ends when its object is destroyed.
class Routine {
 public:
  struct promise_type {
    enum class Wait { None, Seconds, Frame, Until };
    Wait wait = Wait::None;
    float wakeTime = 0;
    float pendingSeconds = 0;
    std::function<bool()> until;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w) {
      wait = Wait::Seconds;
      pendingSeconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      wait = Wait::Frame;
      return {};
    }
    std::suspend_always await_transform(WaitUntil w) {
      wait = Wait::Until;
      until = std::move(w.ready);
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle handle() const { return handle_; }
  bool done() const { return !handle_ || handle_.done(); }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

}  // namespace engine
