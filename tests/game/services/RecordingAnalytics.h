/*
 * Implements the social, app and engine analytics interfaces in one object and turns each logging
 * call into a Report tagged with its service. All of them append to one vector, so a test can
 * check the order across services as well as the contents.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "services/AnalyticsServices.h"

namespace mg {

// Keeps every report of the three analytics services, in arrival order.
class RecordingAnalytics final : public SocialEventLogger, public AppAnalyticsService, public EngineAnalytics {
 public:
  // An empty optional means the caller passed no parameters, which differs from passing an empty
  // set.
  struct Report {
    std::string service, name;
    std::optional<AnalyticsDictionary> dictionary;
    std::optional<std::vector<TypedParameter>> typed;
  };
  std::vector<Report> reports;

  void logAppEvent(const std::string& name, std::optional<double> valueToSum,
                   const AnalyticsDictionary* parameters) override {
    if (valueToSum) sumGiven = true;
    reports.push_back({"social", name, parameters ? std::optional(*parameters) : std::nullopt, std::nullopt});
  }
  void logEvent(const std::string& name, const std::vector<TypedParameter>& parameters) override {
    reports.push_back({"app", name, std::nullopt, parameters});
  }
  void logEvent(const std::string& name) override { reports.push_back({"app", name, std::nullopt, std::nullopt}); }
  std::string addPaymentInfoEventName() const override { return "predefined_add_payment_info"; }
  void customEvent(const std::string& name, const AnalyticsDictionary* parameters) override {
    reports.push_back({"engine", name, parameters ? std::optional(*parameters) : std::nullopt, std::nullopt});
  }

  // Stays true once a social event has carried a sum; clearing reports does not reset it.
  bool sumGiven = false;
};

}  // namespace mg
