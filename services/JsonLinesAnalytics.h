#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/AppendFile.h"
#include "services/AnalyticsServices.h"

namespace mg {

// The desktop's analytics: every report of the three services as one JSON line
// {"service", "name", "params": [{"name", "type", "value"}]} appended to
// analytics.jsonl in the given folder, or handed to a line sink (the browser's console).
class JsonLinesAnalytics final : public SocialEventLogger, public AppAnalyticsService, public EngineAnalytics {
 public:
  explicit JsonLinesAnalytics(const std::filesystem::path& folder);
  using LineSink = std::function<void(const std::string& line)>;
  explicit JsonLinesAnalytics(LineSink sink) : sink_(std::move(sink)) {}

  void logAppEvent(const std::string& name, std::optional<double> valueToSum,
                   const AnalyticsDictionary* parameters) override;
  void logEvent(const std::string& name, const std::vector<TypedParameter>& parameters) override;
  void logEvent(const std::string& name) override;
  std::string addPaymentInfoEventName() const override { return "add_payment_info"; }
  void customEvent(const std::string& name, const AnalyticsDictionary* parameters) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  void writeLine(const std::string& line);
  std::filesystem::path file_;
  AppendFile out_;
  LineSink sink_;
};

}  // namespace mg
