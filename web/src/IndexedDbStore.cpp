#include "web/src/IndexedDbStore.h"

#include <emscripten.h>

#include "web/src/Bridge.h"

namespace {
mg::web::IndexedDbStore* live = nullptr;  // the page's store, which the page's answers are for
}

namespace mg::web {

IndexedDbStore::IndexedDbStore() : SaveJournal(static_cast<SaveBackend&>(*this), "the browser's save") { live = this; }

IndexedDbStore::~IndexedDbStore() {
  if (live == this) live = nullptr;
}

void IndexedDbStore::load(const std::string& key, bool isInt, int intValue, const std::string& stringValue) {
  loadValue({key, isInt, intValue, stringValue});
}

void IndexedDbStore::write(unsigned ticket, const SaveBatch& batch) {
  for (const SaveWrite& w : batch) {
    if (w.kind == SaveWrite::Kind::Set)
      mgStorePut(w.key.c_str(), w.isInt ? 1 : 0, w.intValue, w.isInt ? "" : w.stringValue.c_str());
    else if (w.kind == SaveWrite::Kind::Delete)
      mgStoreDelete(w.key.c_str());
    else
      mgStoreClear();
  }
  if (!mgStoreWrite(static_cast<int>(ticket))) keepNothing();
}

}  // namespace mg::web

extern "C" {
// The page's answer for the batch it was given with `ticket`: 0 stored, 1 failed (`why`
// says what), 2 not written because the save was gone and has been made anew.
EMSCRIPTEN_KEEPALIVE void mgStoreWritten(int ticket, int outcome, const char* why) {
  using Outcome = mg::SaveBackend::Outcome;
  if (!live) return;
  const Outcome o = outcome == 0 ? Outcome::Stored : outcome == 2 ? Outcome::Lost : Outcome::Failed;
  live->written(static_cast<unsigned>(ticket), o, why ? why : "");
}
}
