#pragma once
#include <memory>

#include "engine/Singleton.h"
#include "services/ReviewFlow.h"

namespace mg {

// Asks the platform's review flow for the store-review prompt, at most once per
// installation ("reviewShow").
class GoogleController : public Singleton<GoogleController> {
 public:
  std::unique_ptr<ReviewClient> _reviewManager;

  void ReviewManager();
  void ReviewManagerShow();
  Sequence reviewManagerShow();

  void onStart() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "GoogleController"; }
};

}  // namespace mg
