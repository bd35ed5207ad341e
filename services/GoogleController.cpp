/*
 * Runs the store-review prompt as a sequence of frame-by-frame waits. ReviewManagerShow checks and
 * sets the stored flag, then starts reviewManagerShow, which requests the review information and
 * launches the prompt with it. Any step that yields nothing ends the sequence quietly.
 */
#include "services/GoogleController.h"

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace mg {

void GoogleController::onStart() { ReviewManager(); }

void GoogleController::ReviewManager() { _reviewManager = ReviewFlow::current().createClient(); }

void GoogleController::ReviewManagerShow() {
  KeyValueStore& store = runtime().store();
  // Any value but 0 blocks the prompt, and a missing key reads as 0.
  if (store.getInt("reviewShow", 0) != 0) return;
  store.setInt("reviewShow", 1);  // before asking: a failed request is not retried
  startSequence("reviewManagerShow");
}

Sequence GoogleController::reviewManagerShow() {
  // Tries once more for a client if onStart has not run or got none.
  if (!_reviewManager) ReviewManager();
  if (!_reviewManager) co_return;
  std::shared_ptr<ReviewOperation> request = _reviewManager->requestReviewFlow();
  if (!request) co_return;
  while (!request->isDone()) co_await nextFrame();
  // Only the request is checked for failure; after the launch nothing remains to be done either
  // way.
  if (request->failed()) co_return;
  std::shared_ptr<ReviewInfo> info = _reviewManager->reviewInfo(*request);
  if (!info) co_return;
  std::shared_ptr<ReviewOperation> launch = _reviewManager->launchReviewFlow(*info);
  if (!launch) co_return;
  while (!launch->isDone()) co_await nextFrame();
}

const MethodTable& GoogleController::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("ReviewManagerShow", &GoogleController::ReviewManagerShow)
                                   .sequence("reviewManagerShow", &GoogleController::reviewManagerShow);
  return t;
}

}  // namespace mg
