#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mg {

// The persistent map from string keys to ints or strings. A key holds either an int or a
// string; setting one kind replaces the other. Reading a missing key, or a key of the other
// kind, gives the caller's default.
//
// Grouped writes: the writes of one player action (a claim and its coins, a purchase and
// what it bought, a level's progress and its reward) are made inside a StoreAction and
// reach the disk together or not at all. Actions nest; only the outermost one commits.
// A write outside any action commits alone. Reads see every write at once, committed or
// not. A store that cannot write keeps the writes pending, in order and still grouped by
// action, and writes them when it can again.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual int getInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual std::string getString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void setInt(const std::string& key, int value) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual bool hasKey(const std::string& key) const = 0;
  virtual void deleteKey(const std::string& key) = 0;
  virtual void deleteAll() = 0;

  struct Entry {
    std::string key;
    bool isInt = false;
    int intValue = 0;
    std::string stringValue;
  };
  // Every key, sorted by key.
  virtual std::vector<Entry> entries() const = 0;

  // Opens an action; the matching endAction() commits its writes as one. Use StoreAction.
  virtual void beginAction() {}
  virtual void endAction() {}
  // Writes made but not yet stored for good (always 0 for a store in memory).
  virtual size_t pendingWrites() const { return 0; }
  // Tries the pending writes again; the runtime calls it about once a second while any wait.
  virtual void retryPending() {}
};

// One player action: the writes made while it lives are committed together when it ends.
class StoreAction {
 public:
  explicit StoreAction(KeyValueStore& store) : store_(store) { store_.beginAction(); }
  ~StoreAction() { store_.endAction(); }
  StoreAction(const StoreAction&) = delete;
  StoreAction& operator=(const StoreAction&) = delete;

 private:
  KeyValueStore& store_;
};

}  // namespace mg
