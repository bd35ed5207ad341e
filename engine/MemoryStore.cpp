/*
 * Keeps the key-value map in memory, each value being a variant of int or string, so contents last
 * as long as the object.
 */
#include "engine/MemoryStore.h"

namespace mg {

int MemoryStore::getInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // get_if yields null when the key holds a string, which leads to the default instead of an
  // exception.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

std::string MemoryStore::getString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : defaultValue;
}

// Assigning to the variant replaces a string held before, so a key never has both kinds.
void MemoryStore::setInt(const std::string& key, int value) { values_[key] = value; }

void MemoryStore::setString(const std::string& key, const std::string& value) { values_[key] = value; }

bool MemoryStore::hasKey(const std::string& key) const { return values_.contains(key); }

void MemoryStore::deleteKey(const std::string& key) { values_.erase(key); }

void MemoryStore::deleteAll() { values_.clear(); }

std::vector<KeyValueStore::Entry> MemoryStore::entries() const {
  std::vector<Entry> result;
  result.reserve(values_.size());
  // The sorted order promised by the interface rests on values_ iterating by key.
  for (const auto& [key, value] : values_) {
    Entry entry;
    entry.key = key;
    if (const int* i = std::get_if<int>(&value)) {
      entry.isInt = true;
      entry.intValue = *i;
    } else {
      entry.stringValue = std::get<std::string>(value);
    }
    result.push_back(std::move(entry));
  }
  return result;
}

}  // namespace mg
