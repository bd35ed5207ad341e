/*
 * Keeps the saved values in memory and passes each change on to a backend. Reads come from values_
 * alone; a write changes values_ at once, then joins the open action or pending_. From there
 * send() hands the waiting batches over, and written() drops them once stored or leaves them for a
 * retry. One write is out at a time, and inFlight_ counts the batches at the front of pending_ it
 * covers, so those must stay put until the answer comes.
 */
#include "engine/SaveJournal.h"

#include <map>
#include <utility>

#include "engine/Log.h"

namespace mg {

SaveJournal::SaveJournal(SaveBackend& backend, std::string where, bool held)
    : backend_(backend), where_(std::move(where)), held_(held) {}

// --- reads and the write calls --------------------------------------------------------

int SaveJournal::getInt(const std::string& key, int defaultValue) const { return values_.getInt(key, defaultValue); }

std::string SaveJournal::getString(const std::string& key, const std::string& defaultValue) const {
  return values_.getString(key, defaultValue);
}

bool SaveJournal::hasKey(const std::string& key) const { return values_.hasKey(key); }

std::vector<KeyValueStore::Entry> SaveJournal::entries() const { return values_.entries(); }

void SaveJournal::setInt(const std::string& key, int value) { record({SaveWrite::Kind::Set, key, true, value, {}}); }

void SaveJournal::setString(const std::string& key, const std::string& value) {
  record({SaveWrite::Kind::Set, key, false, 0, value});
}

void SaveJournal::deleteKey(const std::string& key) { record({SaveWrite::Kind::Delete, key, false, 0, {}}); }

void SaveJournal::deleteAll() { record({SaveWrite::Kind::DeleteAll, {}, false, 0, {}}); }

void SaveJournal::apply(const SaveWrite& w) {
  if (w.kind == SaveWrite::Kind::DeleteAll)
    values_.deleteAll();
  else if (w.kind == SaveWrite::Kind::Delete)
    values_.deleteKey(w.key);
  else if (w.isInt)
    values_.setInt(w.key, w.intValue);
  else
    values_.setString(w.key, w.stringValue);
}

void SaveJournal::loadValue(const Entry& e) {
  e.isInt ? values_.setInt(e.key, e.intValue) : values_.setString(e.key, e.stringValue);
}

// --- batches --------------------------------------------------------------------------

void SaveJournal::record(SaveWrite write) {
  // Done even after keepNothing(), so a read straight after the write sees the new value whatever
  // becomes of the save.
  apply(write);
  if (keepNothing_) return;
  if (depth_ > 0) {
    open_.push_back(std::move(write));
    return;
  }
  push(SaveBatch{std::move(write)});
}

void SaveJournal::beginAction() { ++depth_; }

void SaveJournal::endAction() {
  if (depth_ == 0) {
    Log::error("store: an action ended that was never begun");
    return;
  }
  // Actions nest: from depth 2 the inner end only lowers it to 1, and the outer one pushes all the
  // writes as one batch.
  if (--depth_ > 0 || open_.empty()) return;
  push(std::exchange(open_, {}));
}

void SaveJournal::push(SaveBatch batch) {
  pending_.push_back(std::move(batch));
  // Batches already with the backend don't count: with 2 in flight and 65 others, the 65 shrink to
  // one and pending_ holds 3.
  if (pending_.size() - inFlight_ > kMaxWaitingBatches) mergeWaiting();
  send(false);
}

size_t SaveJournal::waitingWrites() const {
  size_t n = 0;
  for (const SaveBatch& batch : pending_) n += batch.size();
  return n;
}

size_t SaveJournal::pendingWrites() const { return held_ || !trouble_.empty() ? waitingWrites() : 0; }

void SaveJournal::retryPending() {
  if (!pending_.empty()) send(true);
}

// Hands the backend every batch that waits, as one, unless a write is on its way. While
// the save is in trouble only a retry tries it, so play never waits on it write by write.
void SaveJournal::send(bool retrying) {
  if (sending_) {
    // A backend answering at once: the loop below goes on with what the answer asks.
    tryNow_ = tryNow_ || retrying;
    return;
  }
  sending_ = true;
  tryNow_ = retrying;
  // When write() is answered at once, inFlight_ is 0 again and the loop goes on with what is left.
  // After a failure it stops, since trouble_ is set and tryNow_ is used up.
  while (inFlight_ == 0 && !pending_.empty() && !held_ && !keepNothing_ && (tryNow_ || trouble_.empty())) {
    tryNow_ = false;
    SaveBatch batch;
    for (const SaveBatch& b : pending_) batch.insert(batch.end(), b.begin(), b.end());
    // Set before the call, since written() may run inside write() and ignores an answer while
    // inFlight_ is 0.
    inFlight_ = pending_.size();
    backend_.write(++ticket_, batch);
  }
  sending_ = false;
}

void SaveJournal::written(unsigned ticket, SaveBackend::Outcome outcome, const std::string& why) {
  if (ticket != ticket_ || inFlight_ == 0) return;  // an answer to a write let go since
  const size_t sent = std::exchange(inFlight_, 0);
  switch (outcome) {
    case SaveBackend::Outcome::Stored:
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(sent));
      wholeFirst_ = false;
      if (!trouble_.empty()) {
        Log::info("saving works again: the progress kept meanwhile is stored in " + where_);
        trouble_.clear();
      }
      send(false);  // what was made meanwhile
      return;
    case SaveBackend::Outcome::Lost:
      // values_ already holds every waiting write, so one batch of the whole progress replaces
      // them all. A second loss before anything was stored counts as a failure, or send(true)
      // could repeat without end.
      if (!wholeFirst_) {
        Log::warning("the save in " + where_ + " was gone; it is written again whole from the game's progress");
        pending_.clear();
        pending_.push_back(wholeProgress());
        wholeFirst_ = true;
        send(true);
        return;
      }
      failed("the save was gone again as soon as it was made anew");
      return;
    case SaveBackend::Outcome::Failed:
      // An empty reason would read as no trouble, so it gets a text.
      failed(why.empty() ? "the write failed" : why);
      return;
  }
}

void SaveJournal::failed(const std::string& why) {
  if (why != trouble_)
    Log::error("progress cannot be saved right now in " + where_ + " (" + why + "); " +
               std::to_string(waitingWrites()) + " writes are kept and tried again");
  trouble_ = why;
}

// Many batches waiting: one with each key's last write holds them all, and is still
// written whole or not at all.
void SaveJournal::mergeWaiting() {
  const auto first = pending_.begin() + static_cast<std::ptrdiff_t>(inFlight_);
  std::map<std::string, SaveWrite> last;
  bool wipe = false;
  for (auto it = first; it != pending_.end(); ++it)
    for (SaveWrite& w : *it) {
      // A wipe makes the earlier writes pointless but must stay itself, as the save may hold older
      // keys. Set a, wipe, Set b, Delete b becomes wipe, Delete b.
      if (w.kind == SaveWrite::Kind::DeleteAll) {
        last.clear();
        wipe = true;
      } else {
        last[w.key] = std::move(w);
      }
    }
  SaveBatch merged;
  if (wipe) merged.push_back({SaveWrite::Kind::DeleteAll, {}, false, 0, {}});
  for (auto& [key, w] : last) merged.push_back(std::move(w));
  pending_.erase(first, pending_.end());
  pending_.push_back(std::move(merged));
}

SaveBatch SaveJournal::wholeProgress() const {
  SaveBatch all{{SaveWrite::Kind::DeleteAll, {}, false, 0, {}}};
  for (const Entry& e : values_.entries())
    all.push_back({SaveWrite::Kind::Set, e.key, e.isInt, e.intValue, e.stringValue});
  return all;
}

// --- the save's life ------------------------------------------------------------------

void SaveJournal::loaded(const std::vector<Entry>& values, bool writeBack) {
  values_.deleteAll();
  for (const Entry& e : values) loadValue(e);
  // Oldest first, then the open action: if the save has 5 for a key and a waiting write set 7,
  // memory ends at 7.
  for (const SaveBatch& batch : pending_)
    for (const SaveWrite& w : batch) apply(w);
  for (const SaveWrite& w : open_) apply(w);
  if (writeBack && !values.empty()) {
    SaveBatch rows;
    for (const Entry& e : values) rows.push_back({SaveWrite::Kind::Set, e.key, e.isInt, e.intValue, e.stringValue});
    // In front of the waiting writes, or the old values would overwrite newer ones.
    pending_.push_front(std::move(rows));
  }
  held_ = false;
  send(true);
}

void SaveJournal::keepNothing() {
  keepNothing_ = true;
  pending_.clear();
  open_.clear();
  inFlight_ = 0;
  ++ticket_;  // a late answer is for nothing kept
  trouble_.clear();
}

void SaveJournal::finish() {
  if (depth_ > 0) {
    depth_ = 0;
    // Goes straight to pending_: the send below tries even while the save is in trouble, which
    // push() would not.
    if (!open_.empty()) pending_.push_back(std::exchange(open_, {}));
  }
  send(true);
}

}  // namespace mg
