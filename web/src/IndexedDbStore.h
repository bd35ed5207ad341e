#pragma once
#include "engine/SaveJournal.h"

namespace mg::web {

// The save in the browser: IndexedDB, read whole by the page before the game starts and
// held here in memory. The journal hands the page one batch at a time (an action's
// writes, or all that waits); the page writes it in one transaction and answers once the
// transaction completes or fails. When the browser refuses storage at the start the page
// keeps nothing and the game plays on in memory. One store lives per page.
class IndexedDbStore final : private SaveBackend, public SaveJournal {
 public:
  IndexedDbStore();
  ~IndexedDbStore() override;
  IndexedDbStore(const IndexedDbStore&) = delete;
  IndexedDbStore& operator=(const IndexedDbStore&) = delete;

  // Values the page read from the database, before the game starts.
  void load(const std::string& key, bool isInt, int intValue, const std::string& stringValue);

 private:
  void write(unsigned ticket, const SaveBatch& batch) override;
};

}  // namespace mg::web
