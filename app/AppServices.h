#pragma once
#include <filesystem>
#include <memory>

#include "app/AppOptions.h"
#include "engine/Runtime.h"

namespace mg {
class AdNetwork;
class JsonLinesAnalytics;
class FolderPushService;
class LoggingSocialSdk;
class SimulatedReviewFlow;
}  // namespace mg

namespace mg::app {

// The outside services the game talks to on a desktop: ads (the development host, or
// the simulated network with its on-screen stand-in), analytics as JSON lines in the data
// folder (or none), push messages dropped into <data>/push, the social SDK's logging form
// and the simulated review flow. Installed process-wide for the program's lifetime.
class AppServices {
 public:
  // Without a data folder there are no analytics file and no push folder.
  AppServices(const AppOptions& options, const std::filesystem::path& dataDir);
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  // For each new runtime, before its scene loads: the simulated network lives in the
  // runtime's virtual time, so it is made again for every run.
  void attach(Runtime& runtime);
  // Before that runtime goes away.
  void detach();
  // The push folder's service, or null without a data folder.
  FolderPushService* push() const { return push_.get(); }

 private:
  AppOptions::Ads ads_;
  std::unique_ptr<AdNetwork> network_;
  std::unique_ptr<JsonLinesAnalytics> analytics_;
  std::unique_ptr<FolderPushService> push_;
  std::unique_ptr<LoggingSocialSdk> social_;
  std::unique_ptr<SimulatedReviewFlow> review_;
};

}  // namespace mg::app
