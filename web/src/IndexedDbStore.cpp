#include "web/src/IndexedDbStore.h"

#include <algorithm>

#include "web/src/Bridge.h"

namespace mg::web {

void IndexedDbStore::load(const std::string& key, bool isInt, int intValue, const std::string& stringValue) {
  if (isInt)
    cache_.setInt(key, intValue);
  else
    cache_.setString(key, stringValue);
}

int IndexedDbStore::getInt(const std::string& key, int defaultValue) const { return cache_.getInt(key, defaultValue); }

std::string IndexedDbStore::getString(const std::string& key, const std::string& defaultValue) const {
  return cache_.getString(key, defaultValue);
}

void IndexedDbStore::setInt(const std::string& key, int value) {
  cache_.setInt(key, value);
  mgStorePut(key.c_str(), 1, value, "");
  wrote();
}

void IndexedDbStore::setString(const std::string& key, const std::string& value) {
  cache_.setString(key, value);
  mgStorePut(key.c_str(), 0, 0, value.c_str());
  wrote();
}

bool IndexedDbStore::hasKey(const std::string& key) const { return cache_.hasKey(key); }

void IndexedDbStore::deleteKey(const std::string& key) {
  cache_.deleteKey(key);
  mgStoreDelete(key.c_str());
  wrote();
}

void IndexedDbStore::deleteAll() {
  cache_.deleteAll();
  mgStoreClear();
  wrote();
}

void IndexedDbStore::beginAction() { ++depth_; }

void IndexedDbStore::endAction() {
  if (depth_ > 0 && --depth_ == 0) mgStoreCommit();
}

size_t IndexedDbStore::pendingWrites() const { return static_cast<size_t>(std::max(0, mgStorePending())); }

void IndexedDbStore::retryPending() { mgStoreRetry(); }

void IndexedDbStore::rewriteAll() {
  StoreAction all(*this);
  for (const Entry& e : cache_.entries()) mgStorePut(e.key.c_str(), e.isInt ? 1 : 0, e.intValue, e.stringValue.c_str());
}

void IndexedDbStore::wrote() {
  if (depth_ == 0) mgStoreCommit();
}

std::vector<KeyValueStore::Entry> IndexedDbStore::entries() const { return cache_.entries(); }

}  // namespace mg::web
