#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"

namespace mg {

// A store in front of another that notes its commits, each as the keys it wrote: a write
// outside any action is one commit, an outermost action with writes is one.
class CommitLog : public KeyValueStore {
 public:
  explicit CommitLog(KeyValueStore& inner) : inner_(inner) {}
  int getInt(const std::string& k, int d) const override { return inner_.getInt(k, d); }
  std::string getString(const std::string& k, const std::string& d) const override { return inner_.getString(k, d); }
  void setInt(const std::string& k, int v) override { inner_.setInt(k, v), note(k); }
  void setString(const std::string& k, const std::string& v) override { inner_.setString(k, v), note(k); }
  bool hasKey(const std::string& k) const override { return inner_.hasKey(k); }
  void deleteKey(const std::string& k) override { inner_.deleteKey(k), note(k); }
  void deleteAll() override { inner_.deleteAll(), note("*"); }
  std::vector<Entry> entries() const override { return inner_.entries(); }
  void beginAction() override { ++depth_; }
  void endAction() override {
    if (--depth_ == 0) close();
  }

  // The commits that wrote every one of `keys`.
  std::vector<std::set<std::string>> holding(const std::set<std::string>& keys) const {
    std::vector<std::set<std::string>> out;
    for (const auto& c : commits) {
      bool all = true;
      for (const auto& k : keys) all = all && c.contains(k);
      if (all) out.push_back(c);
    }
    return out;
  }

  std::vector<std::set<std::string>> commits;

 private:
  void note(const std::string& key) {
    open_.insert(key);
    if (depth_ == 0) close();
  }
  void close() {
    if (!open_.empty()) commits.push_back(std::move(open_));
    open_.clear();
  }
  KeyValueStore& inner_;
  int depth_ = 0;
  std::set<std::string> open_;
};

}  // namespace mg
