/*
 * Tests the save journal against a fake backend that records what it is given and can fail, answer
 * late or lose its contents. A write changes the journal's values at once and goes to the backend
 * as a batch, and the backend reports back through written with the ticket it received. Only one
 * batch is on its way at a time; what is written meanwhile, or while the save fails, waits and
 * goes out later in order. The tests therefore compare three things: the batches tried, the writes
 * that reached the fake disk, and the number still waiting.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SaveJournal.h"

namespace {

using mg::SaveBackend;
using mg::SaveBatch;
using mg::SaveJournal;
using mg::SaveWrite;
using Outcome = SaveBackend::Outcome;

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so the
// destructor has to remove it.
struct LogLines {
  LogLines() {
    mg::Log::setQuiet(true);
    id = mg::Log::addSink([this](mg::LogLevel level, std::string_view text) {
      (level == mg::LogLevel::Error ? errors : others).emplace_back(text);
    });
  }
  ~LogLines() { mg::Log::removeSink(id); }
  int id;
  std::vector<std::string> errors, others;
};

// A save that takes what it is given, or fails on demand, at once or when told.
struct FakeSave : SaveBackend {
  std::map<std::string, std::string> disk;  // what the save holds, values as text
  std::vector<SaveBatch> tries;             // every batch it was given
  std::vector<std::string> stored;          // "key=value" of every write that reached the disk, in order
  // Takes precedence over the failing flag, one entry for each answer, so a test can script a
  // single loss followed by success.
  std::deque<Outcome> answers;              // the next answers; Stored once they run out
  bool failing = false;
  bool answerLater = false;
  SaveJournal* journal = nullptr;
  // The number of the latest batch, which has to be handed back with its answer.
  unsigned ticket = 0;
  std::function<void()> onTry;

  void write(unsigned t, const SaveBatch& batch) override {
    // Batch and ticket are kept before answering, since the answer may come at once, inside this
    // call, and reads both.
    tries.push_back(batch);
    ticket = t;
    if (onTry) onTry();
    if (!answerLater) answer();
  }
  // Settles the most recent batch. Tests call it themselves when answerLater is set.
  void answer() {
    Outcome outcome = failing ? Outcome::Failed : Outcome::Stored;
    if (!answers.empty()) {
      outcome = answers.front();
      answers.pop_front();
    }
    // A lost save keeps nothing, not even the batch it was just given.
    if (outcome == Outcome::Lost) disk.clear();  // made anew, empty
    if (outcome == Outcome::Stored)
      for (const SaveWrite& w : tries.back()) {
        const std::string value = w.isInt ? std::to_string(w.intValue) : w.stringValue;
        if (w.kind == SaveWrite::Kind::DeleteAll) disk.clear();
        if (w.kind == SaveWrite::Kind::Delete) disk.erase(w.key);
        if (w.kind == SaveWrite::Kind::Set) disk[w.key] = value;
        // A deletion is noted as "-key" and a full clearing as "*", so one list shows the order
        // across all kinds of write.
        stored.push_back(w.kind == SaveWrite::Kind::Set      ? w.key + "=" + value
                         : w.kind == SaveWrite::Kind::Delete ? "-" + w.key
                                                             : "*");
      }
    // Has to come last: the journal may send its next batch from within this call, which replaces
    // the ticket and adds to the tries.
    journal->written(ticket, outcome, outcome == Outcome::Failed ? "the disk is full" : "");
  }
};

std::vector<std::string> keysOf(const SaveBatch& batch) {
  std::vector<std::string> keys;
  for (const SaveWrite& w : batch) keys.push_back(w.kind == SaveWrite::Kind::DeleteAll ? "*" : w.key);
  return keys;
}

class SaveJournalTest : public ::testing::Test {
 protected:
  FakeSave save;
  SaveJournal journal{save, "the test's save"};
  LogLines log;
  // The fake and the journal need each other, so the fake gets its pointer once both exist.
  void SetUp() override { save.journal = &journal; }
};

TEST_F(SaveJournalTest, EachActionIsOneBatchAndNestedActionsCommitAtTheOutermost) {
  journal.setInt("coinBalance", 1);  // alone
  {
    // The action commits when this object goes out of scope. The inner one below merely joins it,
    // so its coins are stored together with the level and the date.
    mg::StoreAction level(journal);
    journal.setInt("Squares", 4);
    {
      mg::StoreAction reward(journal);
      journal.setInt("coinBalance", 11);
    }
    EXPECT_EQ(save.tries.size(), 1u) << "the inner action went out before the outer one ended";
    EXPECT_EQ(journal.getInt("coinBalance"), 11);  // reads see writes at once
    journal.setString("lastAccessedDate", "-1");
  }
  journal.deleteKey("Squares");
  // One batch for the single write, one for the whole outer action and one for the deletion.
  ASSERT_EQ(save.tries.size(), 3u);
  EXPECT_EQ(keysOf(save.tries[0]), (std::vector<std::string>{"coinBalance"}));
  EXPECT_EQ(keysOf(save.tries[1]), (std::vector<std::string>{"Squares", "coinBalance", "lastAccessedDate"}));
  EXPECT_EQ(keysOf(save.tries[2]), (std::vector<std::string>{"Squares"}));
  EXPECT_EQ(save.disk, (std::map<std::string, std::string>{{"coinBalance", "11"}, {"lastAccessedDate", "-1"}}));
  EXPECT_EQ(journal.pendingWrites(), 0u);
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(SaveJournalTest, FailedBatchesWaitInOrderAndAreStoredOnceWhenTheSaveWorks) {
  save.disk["coinBalance"] = "500";
  save.failing = true;
  {
    mg::StoreAction purchase(journal);
    journal.setInt("coinBalance", 450);
    journal.setInt("hintsUsed", 1);
  }
  journal.setString("order", "first");
  journal.setString("order", "second");
  EXPECT_EQ(save.tries.size(), 1u) << "while the save fails, new writes only join the wait";
  // The two writes of the purchase and both writes of the same key wait one by one, since so few
  // are not merged.
  EXPECT_EQ(journal.pendingWrites(), 4u);
  EXPECT_EQ(journal.getInt("coinBalance"), 450);
  EXPECT_FALSE(journal.trouble().empty());
  journal.retryPending();
  journal.retryPending();
  // The first attempt plus two retries. Neither later write caused a try of its own.
  EXPECT_EQ(save.tries.size(), 3u);
  EXPECT_EQ(save.disk.at("coinBalance"), "500") << "a failed batch reached the save";
  ASSERT_EQ(log.errors.size(), 1u) << "one line for the trouble, not one per try";
  EXPECT_NE(log.errors[0].find("cannot be saved right now"), std::string::npos) << log.errors[0];

  save.failing = false;
  journal.retryPending();
  EXPECT_EQ(journal.pendingWrites(), 0u);
  EXPECT_TRUE(journal.trouble().empty());
  journal.setInt("coinBalance", 440);  // and writes go out at once again
  EXPECT_EQ(save.stored, (std::vector<std::string>{"coinBalance=450", "hintsUsed=1", "order=first", "order=second",
                                                   "coinBalance=440"}));
  EXPECT_EQ(save.disk.at("order"), "second");
  // One successful retry carries all four waiting writes, and the write after it makes the fifth
  // try.
  EXPECT_EQ(save.tries.size(), 5u);
}

// A browser answers when its transaction is over: one write is on its way at a time, and
// what is made meanwhile follows it as one batch.
TEST_F(SaveJournalTest, ALaterAnswerHoldsTheNextBatchesBackUntilItComes) {
  save.answerLater = true;
  journal.setInt("a", 1);
  // Made while the first write is unanswered, so it is held back and joins the later action in one
  // batch.
  journal.setInt("b", 2);
  {
    mg::StoreAction action(journal);
    journal.setInt("c", 3);
    journal.setInt("d", 4);
  }
  ASSERT_EQ(save.tries.size(), 1u);
  EXPECT_EQ(journal.pendingWrites(), 0u) << "writes on their way are not waiting";
  save.answer();
  ASSERT_EQ(save.tries.size(), 2u);
  EXPECT_EQ(keysOf(save.tries[1]), (std::vector<std::string>{"b", "c", "d"}));

  save.failing = true;
  // The failed batch goes back to waiting with its three writes. The next write is placed behind
  // them, and the retry takes all four together.
  save.answer();
  EXPECT_EQ(journal.pendingWrites(), 3u);
  journal.setInt("e", 5);
  journal.retryPending();
  journal.retryPending();  // the first retry is still on its way
  ASSERT_EQ(save.tries.size(), 3u);
  EXPECT_EQ(keysOf(save.tries[2]), (std::vector<std::string>{"b", "c", "d", "e"}));
  save.failing = false;
  save.answer();
  EXPECT_EQ(journal.pendingWrites(), 0u);
  EXPECT_EQ(save.stored, (std::vector<std::string>{"a=1", "b=2", "c=3", "d=4", "e=5"}));
}

TEST_F(SaveJournalTest, TheRuntimeRetriesOnceASecondOfVirtualTimeUntilTheSaveWorks) {
  mg::Runtime rt;
  rt.setStore(&journal);
  std::vector<double> tried;
  // Notes the virtual time of each try, the first of which happens at 0, before any frame.
  save.onTry = [&] { tried.push_back(rt.time()); };
  save.failing = true;
  journal.setInt("coinBalance", 5);
  for (int frame = 0; frame < 10; ++frame) rt.step(0.25);  // to 2.5 s
  save.failing = false;
  for (int frame = 0; frame < 14; ++frame) rt.step(0.25);  // to 6 s
  // The first frame sees the wait and sets the first retry one second on.
  EXPECT_EQ(tried, (std::vector<double>{0, 1.25, 2.25, 3.25}));
  EXPECT_EQ(save.disk.at("coinBalance"), "5");
  EXPECT_EQ(rt.nextDueTime(), std::numeric_limits<double>::infinity());
}

TEST_F(SaveJournalTest, ALostSaveGetsTheWholeProgressOnce) {
  journal.setInt("coinBalance", 510);
  journal.setString("currentLangCode", "DE");
  save.disk["foreign"] = "x";  // the save now made anew holds none of it
  // The third batch is answered with a loss, and the journal at once sends a fourth that clears
  // the save and sets every value it knows, including the write that was lost.
  save.answers = {Outcome::Lost};
  journal.setInt("Squares", 2);
  ASSERT_EQ(save.tries.size(), 4u);
  EXPECT_EQ(keysOf(save.tries[3]), (std::vector<std::string>{"*", "Squares", "coinBalance", "currentLangCode"}));
  EXPECT_EQ(save.disk,
            (std::map<std::string, std::string>{{"Squares", "2"}, {"coinBalance", "510"}, {"currentLangCode", "DE"}}));
  EXPECT_EQ(journal.pendingWrites(), 0u);
  ASSERT_EQ(log.others.size(), 1u);
  EXPECT_NE(log.others[0].find("written again whole"), std::string::npos) << log.others[0];

  // Gone again at once: that is trouble, and the retry still writes the whole progress.
  save.answers = {Outcome::Lost, Outcome::Lost};
  journal.setInt("Squares", 3);
  EXPECT_GT(journal.pendingWrites(), 0u);
  journal.retryPending();
  EXPECT_EQ(journal.pendingWrites(), 0u);
  EXPECT_EQ(save.disk.size(), 3u);
  EXPECT_EQ(save.disk.at("Squares"), "3");
}

TEST_F(SaveJournalTest, ManyWaitingBatchesMergeIntoEachKeysLastWrite) {
  // Stored before the trouble starts. The deleteAll in round 100 has to survive the merging, or
  // this key would still be on the disk at the end.
  journal.setInt("old", 1);
  save.failing = true;
  for (int i = 0; i < 300; ++i) {
    mg::StoreAction action(journal);
    if (i == 100) journal.deleteAll();
    journal.setInt("coinBalance", i);
    journal.setInt("sessionOfDay_" + std::to_string(i % 3), i);
  }
  // Without merging, 601 writes would be waiting. The bound depends on the batch limit and the few
  // distinct keys, not on the number of actions.
  EXPECT_LE(journal.pendingWrites(), 2 * SaveJournal::kMaxWaitingBatches + 6);
  save.failing = false;
  journal.retryPending();
  EXPECT_EQ(journal.pendingWrites(), 0u);
  EXPECT_EQ(save.disk, (std::map<std::string, std::string>{{"coinBalance", "299"},
                                                           {"sessionOfDay_0", "297"},
                                                           {"sessionOfDay_1", "298"},
                                                           {"sessionOfDay_2", "299"}}));
}

// A save read late (its file was locked at launch): what the game wrote meanwhile wins.
TEST_F(SaveJournalTest, WritesMadeBeforeTheSaveIsLoadedWinAndFollowIt) {
  for (const bool writeBack : {false, true}) {
    SCOPED_TRACE(writeBack ? "values written back" : "values only read");
    FakeSave file;
    // The last argument starts the journal as not yet loaded: writes are accepted and readable but
    // nothing is sent.
    SaveJournal held(file, "the test's save", true);
    file.journal = &held;
    held.setInt("coinBalance", 70);
    EXPECT_TRUE(file.tries.empty());
    EXPECT_EQ(held.pendingWrites(), 1u);
    // The value 5 from the save must not replace the 70 written earlier, while a key the game has
    // not touched is taken over.
    held.loaded({{"coinBalance", true, 5, {}}, {"currentLangCode", false, 0, "DE"}}, writeBack);
    EXPECT_EQ(held.getInt("coinBalance"), 70);
    EXPECT_EQ(held.getString("currentLangCode"), "DE");
    ASSERT_EQ(file.tries.size(), 1u);
    // When values are written back, the loaded ones come first in the same batch and the waiting
    // write last, so 70 is what remains on the disk.
    const std::vector<std::string> all{"coinBalance=5", "currentLangCode=DE", "coinBalance=70"};
    EXPECT_EQ(file.stored, writeBack ? all : std::vector<std::string>{"coinBalance=70"});
    EXPECT_EQ(held.pendingWrites(), 0u);
  }
}

TEST_F(SaveJournalTest, KeepingNothingLetsGoOfWhatWaitsAndEveryLaterWrite) {
  save.failing = true;
  journal.setInt("coinBalance", 5);
  // From here on values live in memory alone: the waiting write is dropped, and neither a new
  // write nor a retry reaches the save, so the tries stay at 1.
  journal.keepNothing();
  EXPECT_EQ(journal.pendingWrites(), 0u);
  journal.setInt("coinBalance", 6);
  journal.retryPending();
  EXPECT_EQ(save.tries.size(), 1u);
  EXPECT_EQ(journal.getInt("coinBalance"), 6);
}

}  // namespace
