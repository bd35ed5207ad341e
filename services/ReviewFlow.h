#pragma once
#include <memory>

namespace mg {

// A request of the in-app review flow that can be waited for.
class ReviewOperation {
 public:
  virtual ~ReviewOperation() = default;
  virtual bool isDone() const = 0;
  virtual bool failed() const = 0;  // ended with an error code other than none
};

// What the review flow needs to show its dialog.
struct ReviewInfo {};

// A client of the platform's in-app review flow.
class ReviewClient {
 public:
  virtual ~ReviewClient() = default;
  virtual std::shared_ptr<ReviewOperation> requestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewInfo> reviewInfo(const ReviewOperation& request) = 0;
  virtual std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewInfo& info) = 0;
};

class ReviewFlow {
 public:
  virtual ~ReviewFlow() = default;
  virtual std::unique_ptr<ReviewClient> createClient() = 0;

  // The flow in use; until one is installed, the simulated one.
  static ReviewFlow& current();
  static void setCurrent(ReviewFlow* flow);
};

}  // namespace mg
