/*
 * Turns each analytics report into one JSON object tagged "social", "app" or "engine" after the
 * interface it came through. The log methods build the object, the two helpers turn parameters
 * into an array of name, type and value, and writeLine passes the text to the sink if there is
 * one, otherwise to the file.
 */
#include "services/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace mg {

namespace {
using nlohmann::json;

// A null pointer becomes JSON null and an empty dictionary becomes [], so a reader can tell the
// two apart. An int32 3 named "level" gives {"name":"level","type":"int32","value":3}.
json dictionaryJson(const AnalyticsDictionary* parameters) {
  if (!parameters) return nullptr;
  json list = json::array();
  for (const auto& [name, value] : *parameters) {
    json p{{"name", name}};
    if (const auto* s = std::get_if<std::string>(&value)) {
      p["type"] = "string";
      p["value"] = *s;
    } else if (const auto* i = std::get_if<int32_t>(&value)) {
      p["type"] = "int32";
      p["value"] = *i;
    } else {
      // The last branch takes whatever is left: std::get throws if the variant holds anything but
      // a bool, so a new alternative needs a branch of its own above.
      p["type"] = "bool";
      p["value"] = std::get<bool>(value);
    }
    list.push_back(std::move(p));
  }
  return list;
}

json typedJson(const std::vector<TypedParameter>& parameters) {
  json list = json::array();
  for (const auto& t : parameters) {
    json p{{"name", t.name}};
    if (const auto* s = std::get_if<std::string>(&t.value)) {
      p["type"] = "string";
      p["value"] = *s;
    } else if (const auto* i = std::get_if<int64_t>(&t.value)) {
      p["type"] = "int64";
      p["value"] = *i;
    } else {
      p["type"] = "double";
      p["value"] = std::get<double>(t.value);
    }
    list.push_back(std::move(p));
  }
  return list;
}
}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& folder) : file_(folder / "analytics.jsonl") {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string why;
  if (!out_.open(file_, why)) Log::error("analytics: cannot open " + file_.string() + " (" + why + "); events are dropped");
}

void JsonLinesAnalytics::writeLine(const std::string& line) {
  // The sink gets the line without the newline that the file needs.
  if (sink_) return sink_(line);
  // One write per report, complete even if the game stops right after.
  out_.append(line + '\n');
}

void JsonLinesAnalytics::logAppEvent(const std::string& name, std::optional<double> valueToSum,
                                     const AnalyticsDictionary* parameters) {
  // The valueToSum key is written even without a value, as null, which keeps a missing value
  // distinct from 0.
  json line{{"service", "social"}, {"name", name}, {"valueToSum", nullptr}, {"params", dictionaryJson(parameters)}};
  if (valueToSum) line["valueToSum"] = *valueToSum;
  writeLine(line.dump());
}

void JsonLinesAnalytics::logEvent(const std::string& name, const std::vector<TypedParameter>& parameters) {
  writeLine(json{{"service", "app"}, {"name", name}, {"params", typedJson(parameters)}}.dump());
}

void JsonLinesAnalytics::logEvent(const std::string& name) {
  writeLine(json{{"service", "app"}, {"name", name}, {"params", nullptr}}.dump());
}

void JsonLinesAnalytics::customEvent(const std::string& name, const AnalyticsDictionary* parameters) {
  writeLine(json{{"service", "engine"}, {"name", name}, {"params", dictionaryJson(parameters)}}.dump());
}

}  // namespace mg
