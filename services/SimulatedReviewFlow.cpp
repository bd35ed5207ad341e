/*
 * Walks a caller through the review steps without a dialog: each operation it returns is already
 * done and has not failed, so code that waits on one can go on at once.
 */
#include "services/SimulatedReviewFlow.h"

#include "engine/Log.h"

namespace mg {

namespace {
class DoneOperation final : public ReviewOperation {
 public:
  bool isDone() const override { return true; }
  bool failed() const override { return false; }
};

class SimulatedReviewClient final : public ReviewClient {
 public:
  std::shared_ptr<ReviewOperation> requestReviewFlow() override {
    Log::info("review flow: information requested (simulated)");
    return std::make_shared<DoneOperation>();
  }
  // The request is ignored, since an empty ReviewInfo has nothing to take from it.
  std::shared_ptr<ReviewInfo> reviewInfo(const ReviewOperation&) override { return std::make_shared<ReviewInfo>(); }
  std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewInfo&) override {
    Log::info("review flow: launched (simulated; the desktop shows no dialog)");
    return std::make_shared<DoneOperation>();
  }
};
}  // namespace

std::unique_ptr<ReviewClient> SimulatedReviewFlow::createClient() { return std::make_unique<SimulatedReviewClient>(); }

}  // namespace mg
