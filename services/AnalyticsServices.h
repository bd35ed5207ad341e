#pragma once
#include <optional>
#include <string>
#include <vector>

#include "services/AnalyticsTypes.h"

namespace mg {

// The three analytics services the game reports to, each behind its own interface.
// Reports are fire-and-forget: nothing comes back.

// The social SDK's app-event logger.
class SocialEventLogger {
 public:
  virtual ~SocialEventLogger() = default;
  virtual void logAppEvent(const std::string& name, std::optional<double> valueToSum,
                           const AnalyticsDictionary* parameters) = 0;
};

// The app-analytics service.
class AppAnalyticsService {
 public:
  virtual ~AppAnalyticsService() = default;
  virtual void logEvent(const std::string& name, const std::vector<TypedParameter>& parameters) = 0;
  virtual void logEvent(const std::string& name) = 0;
  // The service's own name for the add-payment-info event.
  virtual std::string addPaymentInfoEventName() const = 0;
};

// The engine's own custom analytics.
class EngineAnalytics {
 public:
  virtual ~EngineAnalytics() = default;
  virtual void customEvent(const std::string& name, const AnalyticsDictionary* parameters) = 0;
};

}  // namespace mg
