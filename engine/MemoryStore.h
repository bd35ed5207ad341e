#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/KeyValueStore.h"

namespace mg {

// The store held in memory only: the tests' store, and the cache behind the SQLite store.
class MemoryStore : public KeyValueStore {
 public:
  int getInt(const std::string& key, int defaultValue = 0) const override;
  std::string getString(const std::string& key, const std::string& defaultValue = "") const override;
  void setInt(const std::string& key, int value) override;
  void setString(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) const override;
  void deleteKey(const std::string& key) override;
  void deleteAll() override;
  std::vector<Entry> entries() const override;

 private:
  std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace mg
