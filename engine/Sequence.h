#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace mg {

// A timed sequence: a coroutine that a component starts and the runtime resumes.
// Inside one, `co_await waitSeconds(0.3)`, `co_await nextFrame()`,
// `co_await nextPhysicsStep()` and `co_await endOfFrame()` pause it.
class Sequence {
 public:
  enum class Wait { None, Seconds, Frame, PhysicsStep, EndOfFrame };

  struct promise_type {
    Wait wait = Wait::None;
    double due = 0;          // for Seconds: virtual time at which to resume
    uint64_t since = 0;      // frame or physics-step counter when it paused

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// The awaitables. Each records what the sequence waits for; the runtime decides when.
struct SequenceWait {
  Sequence::Wait wait;
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

inline SequenceWait waitSeconds(double seconds) { return {Sequence::Wait::Seconds, seconds}; }
inline SequenceWait nextFrame() { return {Sequence::Wait::Frame}; }
inline SequenceWait nextPhysicsStep() { return {Sequence::Wait::PhysicsStep}; }
inline SequenceWait endOfFrame() { return {Sequence::Wait::EndOfFrame}; }

}  // namespace mg
