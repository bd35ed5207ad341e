#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"

namespace mg {

// One change to the save.
struct SaveWrite {
  enum class Kind { Set, Delete, DeleteAll } kind = Kind::Set;
  std::string key;
  bool isInt = false;
  int intValue = 0;
  std::string stringValue;
};
using SaveBatch = std::vector<SaveWrite>;

// What keeps the save for good: a file, a browser's database.
class SaveBackend {
 public:
  enum class Outcome {
    Stored,  // every write of the batch is in the save
    Failed,  // none is: the save is as it was (full, locked, read-only, closed)
    Lost,    // none is: the save was gone and has been made anew, empty
  };
  virtual ~SaveBackend() = default;
  // Starts writing `batch` whole or not at all. The answer comes through
  // SaveJournal::written(ticket, ...), during this call or later; nothing else is asked
  // of the backend until it has come.
  virtual void write(unsigned ticket, const SaveBatch& batch) = 0;
};

// The store in front of a backend: every value in memory, and the journal of writes that
// have not reached the save yet. The writes of one action (or one write outside any) are
// one batch; batches go to the backend in the order they were made, each whole. A batch
// that fails stays, with every later one, in memory and in order; while they wait the
// store says so (pendingWrites() > 0, so the game shows its notice and the runtime calls
// retryPending() about once a second) and new batches only join them. A retry hands over
// everything waiting as one batch. A save that was lost is written again whole.
class SaveJournal : public KeyValueStore {
 public:
  // `where` names the save in log lines. A journal made `held` keeps every batch until
  // loaded() (a save whose values could not be read yet is never written).
  SaveJournal(SaveBackend& backend, std::string where, bool held = false);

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
  // Writes kept because the save cannot take them now (none while they simply go out).
  size_t pendingWrites() const override;
  void retryPending() override;

  // The backend's answer to the write it was given with `ticket`.
  void written(unsigned ticket, SaveBackend::Outcome outcome, const std::string& why = {});

  // A value read from the save at start, not written back.
  void loadValue(const Entry& entry);
  // The save's values, read at last: they replace what is held, the writes made meanwhile
  // are applied over them and written, and a held journal lets its batches go. With
  // `writeBack` the values go into the save first, as one batch (a save rebuilt from what
  // could be recovered).
  void loaded(const std::vector<Entry>& values, bool writeBack);
  // Nothing is kept for good any more: what waits and every later write is let go (a
  // browser that refuses storage; the game plays on in memory).
  void keepNothing();
  // The store closes: an action left open counts as ended, and what waits is tried once more.
  void finish();

  // Why writes wait, empty while they reach the save.
  const std::string& trouble() const { return trouble_; }
  // True while every write made has reached the save.
  bool allStored() const { return pending_.empty() && open_.empty(); }

  // Waiting batches beyond this many are merged into one (each key's last write), so a
  // long stretch without a save keeps memory bounded by the number of keys.
  static constexpr size_t kMaxWaitingBatches = 64;

 private:
  void record(SaveWrite write);
  void push(SaveBatch batch);
  void send(bool retrying);
  void failed(const std::string& why);
  void mergeWaiting();
  void apply(const SaveWrite& write);
  size_t waitingWrites() const;
  SaveBatch wholeProgress() const;

  SaveBackend& backend_;
  std::string where_;
  MemoryStore values_;
  int depth_ = 0;
  SaveBatch open_;                 // the writes of the action being made
  std::deque<SaveBatch> pending_;  // made, not stored yet, oldest first
  size_t inFlight_ = 0;            // how many of pending_'s first batches the backend is writing
  bool wholeFirst_ = false;        // pending_ begins with the whole progress, after a loss
  unsigned ticket_ = 0;
  bool held_ = false;
  bool keepNothing_ = false;
  bool sending_ = false;
  bool tryNow_ = false;            // the next write goes out even while the save is in trouble
  std::string trouble_;
};

}  // namespace mg
