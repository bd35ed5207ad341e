#include "scene/Windows.h"
#include "services/AdManager.h"
#include "services/AnalyticManager.h"
#include "services/BaseAdManager.h"
#include "services/FBManager.h"
#include "services/FirebaseManager.h"
#include "services/GoogleController.h"

namespace mg {

// The ad facade and adapter, analytics, push, social start-up and the review prompt. The
// services behind them (ad network, analytics sinks, push service, review flow) are
// installed by the program before the scene is built.
void addServiceManagers(SceneContext& ctx) {
  // The adapter first: it listens to the network before the facade asks for the banner.
  ctx.managers.addChild("BaseAdManager").add<BaseAdManager>();
  ctx.managers.addChild("AdManager").add<AdManager>();
  ctx.managers.addChild("AnalyticManager").add<AnalyticManager>();
  ctx.managers.addChild("FirebaseManager").add<FirebaseManager>();
  ctx.managers.addChild("FBManager").add<FBManager>();
  ctx.managers.addChild("GoogleController").add<GoogleController>();
}

}  // namespace mg
