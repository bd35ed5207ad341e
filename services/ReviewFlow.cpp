/*
 * Holds the review flow in use as a borrowed pointer; while it is null, the simulated flow
 * answers.
 */
#include "services/ReviewFlow.h"

#include "services/SimulatedReviewFlow.h"

namespace mg {

namespace {
ReviewFlow* installed = nullptr;
}

ReviewFlow& ReviewFlow::current() {
  static SimulatedReviewFlow simulated;
  return installed ? *installed : simulated;
}

void ReviewFlow::setCurrent(ReviewFlow* flow) { installed = flow; }

}  // namespace mg
