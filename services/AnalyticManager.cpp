/*
 * Turns each game event into a named report for up to three analytics services, held in file-level
 * pointers. SetLog and DailyBonus build the same parameters twice, as a dictionary and as a typed
 * list, and report() picks the form each service takes. Rewarded goes round report() because the
 * app service supplies its own event name. Until setServices is called the pointers are null and
 * reports go nowhere.
 */
#include "services/AnalyticManager.h"

#include "services/AnalyticsServices.h"

namespace mg {

namespace {
// Borrowed pointers: whoever calls setServices keeps the services alive for as long as reports can
// be made.
SocialEventLogger* social = nullptr;
AppAnalyticsService* appAnalytics = nullptr;
EngineAnalytics* engineAnalytics = nullptr;

constexpr const char* kSocialPrefix = "fb_mobile_";
constexpr const char* kPrefix = "Brio_";

// One report to the three services, in their order.
// `event` carries the "mobile_" part: "fb_mobile_game" for the social logger, and
// "Brio_mobile_game" for the other two.
void report(const std::string& event, const AnalyticsDictionary* dictionary, const std::vector<TypedParameter>* typed) {
  if (social) social->logAppEvent(kSocialPrefix + event, std::nullopt, dictionary);
  if (appAnalytics) {
    // The inner parentheses below make a std::string first; two plain character pointers could not
    // be added.
    if (typed)
      appAnalytics->logEvent(kPrefix + ("mobile_" + event), *typed);
    else
      appAnalytics->logEvent(kPrefix + ("mobile_" + event));
  }
  if (engineAnalytics) engineAnalytics->customEvent(kPrefix + ("mobile_" + event), dictionary);
}
}  // namespace

void AnalyticManager::setServices(SocialEventLogger* s, AppAnalyticsService* a, EngineAnalytics* e) {
  social = s;
  appAnalytics = a;
  engineAnalytics = e;
}

void AnalyticManager::SetLog(const std::string& type, std::pair<int, int> size) {
  const AnalyticsDictionary dictionary{{"type", type}, {"sizeX", int32_t{size.first}}, {"sizeY", int32_t{size.second}}};
  const std::vector<TypedParameter> typed{
      {"type", type}, {"sizeX", int64_t{size.first}}, {"sizeY", int64_t{size.second}}};
  report("game", &dictionary, &typed);
}

void AnalyticManager::DailyBonus(int day, bool x2) {
  const AnalyticsDictionary dictionary{{"day", int32_t{day}}, {"x2", x2}};
  // TypedParameter has no bool, so the flag travels as text: DailyBonus(3, true) gives x2 = true
  // in the dictionary but "True" here.
  const std::vector<TypedParameter> typed{{"day", int64_t{day}}, {"x2", std::string(x2 ? "True" : "False")}};
  report("daily_bonus", &dictionary, &typed);
}

void AnalyticManager::Rewarded() {
  // An earned video is reported under the add-payment-info names.
  if (social) social->logAppEvent(std::string(kSocialPrefix) + "add_payment_info", std::nullopt, nullptr);
  if (appAnalytics) appAnalytics->logEvent(appAnalytics->addPaymentInfoEventName());
  if (engineAnalytics) engineAnalytics->customEvent(std::string(kPrefix) + "mobile_add_payment_info", nullptr);
}

}  // namespace mg
