#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace mg {

// A class-wide multicast list of callbacks. Callbacks run in the order they joined.
// A callback may join or leave during a raise: one that leaves before its turn is
// skipped, one that joins waits for the next raise.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  int add(Callback callback) {
    int id = ++lastId_;
    entries_.push_back({id, std::move(callback)});
    return id;
  }

  void remove(int id) {
    for (auto& e : entries_)
      if (e.id == id) e.id = 0;
    if (raising_ == 0) compact();
  }

  void raise(Args... args) {
    ++raising_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      if (entries_[i].id == 0) continue;
      Callback callback = entries_[i].callback;  // a copy: the entry may go away while it runs
      callback(args...);
    }
    if (--raising_ == 0) compact();
  }

  bool empty() const {
    for (const auto& e : entries_)
      if (e.id != 0) return false;
    return true;
  }

  size_t count() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.id != 0;
    return n;
  }

 private:
  struct Entry {
    int id;
    Callback callback;
  };
  void compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
  }
  std::vector<Entry> entries_;
  int lastId_ = 0;
  int raising_ = 0;
};

// Membership of one callback in an event, left when reset or destroyed.
class EventLink {
 public:
  EventLink() = default;
  template <class... Args>
  EventLink(Event<Args...>& event, typename Event<Args...>::Callback callback)
      : leave_([&event, id = event.add(std::move(callback))] { event.remove(id); }) {}
  EventLink(EventLink&& other) noexcept : leave_(std::exchange(other.leave_, {})) {}
  EventLink& operator=(EventLink&& other) noexcept {
    if (this != &other) {
      reset();
      leave_ = std::exchange(other.leave_, {});
    }
    return *this;
  }
  EventLink(const EventLink&) = delete;
  EventLink& operator=(const EventLink&) = delete;
  ~EventLink() { reset(); }

  void reset() {
    if (leave_) std::exchange(leave_, {})();
  }
  bool joined() const { return static_cast<bool>(leave_); }

 private:
  std::function<void()> leave_;
};

}  // namespace mg
