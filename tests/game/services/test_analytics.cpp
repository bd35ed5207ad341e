/*
 * Checks what AnalyticManager sends to the social, app and engine services: the event names, their
 * order and the type of each parameter. Most tests read the fixture's recorder after a single
 * manager call, while the last one builds a small runtime of its own and reads back the lines that
 * JsonLinesAnalytics wrote. The services are installed through a static setter, so a test that
 * changes them does so before the runtime loads.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../economy/EconomyFixture.h"
#include "services/JsonLinesAnalytics.h"

namespace mg {
namespace {

using Names = std::vector<std::pair<std::string, std::string>>;

// Keeps only service and name, so one comparison checks the count, the order and the names
// together.
Names namesOf(const RecordingAnalytics& r) {
  Names out;
  for (const auto& rep : r.reports) out.push_back({rep.service, rep.name});
  return out;
}

class AnalyticsTest : public EconomyFixture {};

TEST_F(AnalyticsTest, GridLevelStartGoesToTheThreeServicesInOrder) {
  start();
  AnalyticManager::Instance().SetLog("Squares", {4, 4});
  EXPECT_EQ(namesOf(analytics),
            (Names{{"social", "fb_mobile_game"}, {"app", "Brio_mobile_game"}, {"engine", "Brio_mobile_game"}}));
  // The social and engine services get the sizes as int32, but the app service gets them as int64,
  // so the expected values spell out their types.
  const AnalyticsDictionary dictionary{{"type", std::string("Squares")}, {"sizeX", int32_t{4}}, {"sizeY", int32_t{4}}};
  EXPECT_EQ(*analytics.reports[0].dictionary, dictionary);
  EXPECT_EQ(*analytics.reports[2].dictionary, dictionary);
  EXPECT_EQ(*analytics.reports[1].typed, (std::vector<TypedParameter>{
                                             {"type", std::string("Squares")}, {"sizeX", int64_t{4}}, {"sizeY", int64_t{4}}}));
  EXPECT_FALSE(analytics.sumGiven);
}

TEST_F(AnalyticsTest, DailyBonusFlagIsABoolAndForTheAppServiceText) {
  start();
  for (bool x2 : {true, false}) {
    analytics.reports.clear();
    AnalyticManager::Instance().DailyBonus(3, x2);
    EXPECT_EQ(namesOf(analytics), (Names{{"social", "fb_mobile_daily_bonus"},
                                         {"app", "Brio_mobile_daily_bonus"},
                                         {"engine", "Brio_mobile_daily_bonus"}}));
    // The flag stays a bool in the dictionaries, while the app service receives the text "True" or
    // "False" with a capital letter.
    const AnalyticsDictionary dictionary{{"day", int32_t{3}}, {"x2", x2}};
    EXPECT_EQ(*analytics.reports[0].dictionary, dictionary);
    EXPECT_EQ(*analytics.reports[2].dictionary, dictionary);
    EXPECT_EQ(*analytics.reports[1].typed,
              (std::vector<TypedParameter>{{"day", int64_t{3}}, {"x2", std::string(x2 ? "True" : "False")}}));
  }
}

TEST_F(AnalyticsTest, EarnedVideoUsesTheAddPaymentInfoNamesWithoutParameters) {
  start();
  AnalyticManager::Instance().Rewarded();
  EXPECT_EQ(namesOf(analytics), (Names{{"social", "fb_mobile_add_payment_info"},
                                       {"app", "predefined_add_payment_info"},
                                       {"engine", "Brio_mobile_add_payment_info"}}));
  // Both optionals must be empty: an empty dictionary or an empty typed list would count as
  // parameters and fail here.
  for (const auto& r : analytics.reports) EXPECT_FALSE(r.dictionary || r.typed) << r.service;
}

TEST_F(AnalyticsTest, SwitchedOffAnalyticsSendsNothing) {
  AnalyticManager::setServices(nullptr, nullptr, nullptr);
  start();
  AnalyticManager::Instance().SetLog("ST", {5, 5});
  EXPECT_TRUE(analytics.reports.empty());
}

TEST(JsonLinesAnalyticsTest, WritesOneTypedLinePerReport) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("mg-analytics-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  {
    JsonLinesAnalytics sink(folder);
    AnalyticManager::setServices(&sink, &sink, &sink);
    Runtime runtime;
    runtime.createObject("A").add<AnalyticManager>();
    runtime.load();
    AnalyticManager::Instance().DailyBonus(2, true);
    // The manager's services point at the sink, so they are cleared before the sink goes out of
    // scope. The file is read only after that scope has ended.
    AnalyticManager::setServices(nullptr, nullptr, nullptr);
  }
  std::ifstream in(folder / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["service"], "social");
  // Parameters are stored as an array, so their order is checked too: index 0 is day and index 1
  // is x2.
  EXPECT_EQ(lines[0]["params"][1], (nlohmann::json{{"name", "x2"}, {"type", "bool"}, {"value", true}}));
  EXPECT_EQ(lines[1]["service"], "app");
  EXPECT_EQ(lines[1]["params"][0], (nlohmann::json{{"name", "day"}, {"type", "int64"}, {"value", 2}}));
  EXPECT_EQ(lines[1]["params"][1], (nlohmann::json{{"name", "x2"}, {"type", "string"}, {"value", "True"}}));
  EXPECT_EQ(lines[2]["name"], "Brio_mobile_daily_bonus");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace mg
