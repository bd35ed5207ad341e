#pragma once
#include <string>
#include <utility>

#include "engine/Singleton.h"

namespace mg {

class SocialEventLogger;
class AppAnalyticsService;
class EngineAnalytics;

// Reports grid level starts, daily bonus claims and earned videos, each to the social
// logger, the app-analytics service and the engine analytics, in that order.
class AnalyticManager : public Singleton<AnalyticManager> {
 public:
  // A grid level was loaded: the kind's name and the grid's size.
  void SetLog(const std::string& type, std::pair<int, int> size);
  void DailyBonus(int day, bool x2);
  void Rewarded();

  std::string_view className() const override { return "AnalyticManager"; }

  // The services reports go to; a null one is skipped (analytics switched off: all null).
  static void setServices(SocialEventLogger* social, AppAnalyticsService* app, EngineAnalytics* engine);
};

}  // namespace mg
