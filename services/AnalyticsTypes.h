#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace mg {

// A parameter value of the dictionaries: text, 32-bit int or bool.
using AnalyticsValue = std::variant<std::string, int32_t, bool>;
// Parameters in the order they were added.
using AnalyticsDictionary = std::vector<std::pair<std::string, AnalyticsValue>>;

// A typed parameter of the app-analytics service: text, 64-bit int or floating point.
struct TypedParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;
  bool operator==(const TypedParameter&) const = default;
};

}  // namespace mg
