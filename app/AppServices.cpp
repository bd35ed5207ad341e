/*
 * Fills a ServiceChoice from the options and the data folder for the caller to own.
 */
#include "app/AppServices.h"

#include "services/FolderPushService.h"
#include "services/JsonLinesAnalytics.h"

namespace mg::app {

ServiceChoice desktopServices(const AppOptions& options, const std::filesystem::path& dataDir) {
  ServiceChoice choice;
  choice.simulatedAds = options.ads == AppOptions::Ads::Simulated;
  if (options.analytics && !dataDir.empty()) choice.analytics = std::make_unique<JsonLinesAnalytics>(dataDir);
  // Push hangs on the folder alone; --no-analytics does not switch it off.
  if (!dataDir.empty()) choice.push = std::make_unique<FolderPushService>(dataDir / "push");
  return choice;
}

}  // namespace mg::app
