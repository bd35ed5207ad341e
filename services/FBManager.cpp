/*
 * Activates the social SDK on creation and on each resume, initialising it first if needed.
 */
#include "services/FBManager.h"

#include "engine/SceneObject.h"
#include "services/SocialSdk.h"

namespace mg {

void FBManager::onCreate() {
  Singleton<FBManager>::onCreate();
  if (object().destroyed()) return;  // a second instance
  activate();
}

void FBManager::onPause(bool paused) {
  if (!paused) activate();
}

void FBManager::activate() {
  SocialSdk& sdk = SocialSdk::current();
  if (sdk.isInitialized()) {
    sdk.activateApp();
    return;
  }
  // Captures nothing, so a late answer does not depend on this object.
  sdk.init([] { SocialSdk::current().activateApp(); });
}

}  // namespace mg
