/*
 * Owns the ad, analytics, push, social and review services and publishes them through process-wide
 * current pointers. All but the ad network are installed once, in the constructor; attach makes a
 * fresh network for the runtime it is given, and detach withdraws it.
 */
#include "driver/OutsideServices.h"

#include "services/AdNetwork.h"
#include "services/AnalyticManager.h"
#include "services/DevelopmentHostAds.h"
#include "services/JsonLinesAnalytics.h"
#include "services/LoggingSocialSdk.h"
#include "services/PushService.h"
#include "services/ReviewFlow.h"
#include "services/SimulatedAdNetwork.h"
#include "services/SimulatedReviewFlow.h"
#include "services/SocialSdk.h"

namespace mg {

OutsideServices::OutsideServices(ServiceChoice choice)
    : simulatedAds_(choice.simulatedAds),
      analytics_(std::move(choice.analytics)),
      push_(std::move(choice.push)),
      social_(std::make_unique<LoggingSocialSdk>()),
      review_(std::make_unique<SimulatedReviewFlow>()) {
  if (analytics_)
    AnalyticManager::setServices(analytics_.get(), analytics_.get(), analytics_.get());
  else
    AnalyticManager::setServices(nullptr, nullptr, nullptr);
  if (push_) PushService::setCurrent(push_.get());
  SocialSdk::setCurrent(social_.get());
  ReviewFlow::setCurrent(review_.get());
}

OutsideServices::~OutsideServices() {
  // Every pointer is withdrawn in this body because the members are destroyed only after it ends;
  // otherwise the globals would briefly refer to dead services.
  detach();
  AnalyticManager::setServices(nullptr, nullptr, nullptr);
  PushService::setCurrent(nullptr);
  SocialSdk::setCurrent(nullptr);
  ReviewFlow::setCurrent(nullptr);
}

void OutsideServices::detach() {
  AdNetwork::setCurrent(nullptr);
  network_.reset();
}

void OutsideServices::attach(Runtime& runtime) {
  // Any earlier network is unregistered and freed first, so attaching twice in a row leaves one
  // network.
  detach();
  if (simulatedAds_)
    network_ = std::make_unique<SimulatedAdNetwork>(runtime);
  else
    network_ = std::make_unique<DevelopmentHostAds>();
  AdNetwork::setCurrent(network_.get());
}

}  // namespace mg
