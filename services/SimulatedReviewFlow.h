#pragma once
#include "services/ReviewFlow.h"

namespace mg {

// The desktop form: every request succeeds at once and is logged.
class SimulatedReviewFlow final : public ReviewFlow {
 public:
  std::unique_ptr<ReviewClient> createClient() override;
};

}  // namespace mg
