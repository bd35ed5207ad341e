/*
 * Creates the service objects and registers them in process-wide slots by raw pointer, while the
 * members here keep ownership. The ad network is replaced through attach() and detach(); the
 * others last as long as this object. The destructor clears the slots before the members are
 * destroyed, so none is left pointing at a freed object.
 */
#include "app/AppServices.h"

#include "services/AdNetwork.h"
#include "services/AnalyticManager.h"
#include "services/DevelopmentHostAds.h"
#include "services/FolderPushService.h"
#include "services/JsonLinesAnalytics.h"
#include "services/LoggingSocialSdk.h"
#include "services/PushService.h"
#include "services/ReviewFlow.h"
#include "services/SimulatedAdNetwork.h"
#include "services/SimulatedReviewFlow.h"
#include "services/SocialSdk.h"

namespace mg::app {

AppServices::AppServices(const AppOptions& options, const std::filesystem::path& dataDir)
    : ads_(options.ads),
      social_(std::make_unique<LoggingSocialSdk>()),
      review_(std::make_unique<SimulatedReviewFlow>()) {
  if (options.analytics && !dataDir.empty()) {
    analytics_ = std::make_unique<JsonLinesAnalytics>(dataDir);
    // The same object fills all three slots.
    AnalyticManager::setServices(analytics_.get(), analytics_.get(), analytics_.get());
  } else {
    AnalyticManager::setServices(nullptr, nullptr, nullptr);
  }
  if (!dataDir.empty()) {
    push_ = std::make_unique<FolderPushService>(dataDir / "push");
    PushService::setCurrent(push_.get());
  }
  SocialSdk::setCurrent(social_.get());
  ReviewFlow::setCurrent(review_.get());
}

AppServices::~AppServices() {
  detach();
  AnalyticManager::setServices(nullptr, nullptr, nullptr);
  PushService::setCurrent(nullptr);
  SocialSdk::setCurrent(nullptr);
  ReviewFlow::setCurrent(nullptr);
}

void AppServices::detach() {
  // The slot is emptied before the object is freed. A second call changes nothing, which attach()
  // and the destructor rely on.
  AdNetwork::setCurrent(nullptr);
  network_.reset();
}

void AppServices::attach(Runtime& runtime) {
  detach();
  if (ads_ == AppOptions::Ads::Simulated)
    network_ = std::make_unique<SimulatedAdNetwork>(runtime);
  else
    network_ = std::make_unique<DevelopmentHostAds>();
  AdNetwork::setCurrent(network_.get());
}

}  // namespace mg::app
