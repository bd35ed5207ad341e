#pragma once
#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"

namespace mg::web {

// The save in the browser: IndexedDB, read whole by the page before the game starts and
// held here in memory. Every change goes to the page at once; the page writes all changes
// of one player action in one transaction, and the action counts as saved once that
// transaction completes. A transaction that fails keeps its writes pending in the page, in
// order and grouped by action, and the runtime's retries store them once the browser lets
// it. When the browser refuses storage at the start the page keeps nothing and the game
// plays on in memory.
class IndexedDbStore final : public KeyValueStore {
 public:
  // Values the page read from the database, before the game starts.
  void load(const std::string& key, bool isInt, int intValue, const std::string& stringValue);

  int getInt(const std::string& key, int defaultValue = 0) const override;
  std::string getString(const std::string& key, const std::string& defaultValue = "") const override;
  void setInt(const std::string& key, int value) override;
  void setString(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) const override;
  void deleteKey(const std::string& key) override;
  void deleteAll() override;
  std::vector<Entry> entries() const override;
  void beginAction() override;
  void endAction() override;
  size_t pendingWrites() const override;
  void retryPending() override;
  // The save was lost under the game (its database deleted): every value the game holds,
  // written again as one action.
  void rewriteAll();

 private:
  // Writes outside an action commit alone; inside, at the end of the outermost action.
  void wrote();
  MemoryStore cache_;
  int depth_ = 0;
};

}  // namespace mg::web
