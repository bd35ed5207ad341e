#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class Component;
class Sequence;

// What a component class lets the runtime call by name: plain methods for delayed calls,
// sequence methods for sequences started by name. A class lists its own entries and
// names its base's table, so lookups walk up the class chain.
class MethodTable {
 public:
  using Plain = std::function<void(Component&)>;
  using Starter = std::function<Sequence(Component&)>;

  MethodTable() = default;
  explicit MethodTable(const MethodTable* base) : base_(base) {}

  template <class T>
  MethodTable& call(std::string name, void (T::*method)()) {
    plain_.push_back({std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  template <class T>
  MethodTable& sequence(std::string name, Sequence (T::*method)()) {
    starters_.push_back({std::move(name), [method](Component& c) { return (static_cast<T&>(c).*method)(); }});
    return *this;
  }

  const Plain* findCall(std::string_view name) const {
    for (const auto& [n, fn] : plain_)
      if (n == name) return &fn;
    return base_ ? base_->findCall(name) : nullptr;
  }
  const Starter* findSequence(std::string_view name) const {
    for (const auto& [n, fn] : starters_)
      if (n == name) return &fn;
    return base_ ? base_->findSequence(name) : nullptr;
  }

 private:
  const MethodTable* base_ = nullptr;
  std::vector<std::pair<std::string, Plain>> plain_;
  std::vector<std::pair<std::string, Starter>> starters_;
};

}  // namespace mg
