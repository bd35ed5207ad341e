#pragma once

#include <string>
#include <vector>

namespace mg {

// The persistent map from string keys to ints or strings. A key holds either an int or a
// string; setting one kind replaces the other. Reading a missing key, or a key of the other
// kind, gives the caller's default.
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
};

}  // namespace mg
