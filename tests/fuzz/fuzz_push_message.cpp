// Feeds arbitrary bytes to the push-message reader, and what it accepts on to the manager
// that re-posts it as a notification.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/FakePlatform.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "services/FirebaseManager.h"
#include "services/FolderPushService.h"

namespace {

// The runtime is declared after the platform, so it is destroyed first and the platform outlives
// it.
struct Game {
  mg::FakePlatform platform;
  mg::Runtime runtime;
  mg::FirebaseManager* manager = nullptr;
  Game() {
    mg::Platform::setCurrent(&platform);
    runtime.load();
    manager = &runtime.createObject("Firebase").add<mg::FirebaseManager>();
  }
};

Game& game() {
  // Built on the first call, which the initializer makes, and then shared by all inputs of the
  // process.
  static Game g;
  return g;
}

bool printable(const std::string& s) {
  // Bytes are read as unsigned so that UTF-8 text passes: 0xC3 is 195 here, but as a signed char
  // it would be -61 and count as a control character.
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  mg::Log::setQuiet(true);
  game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto message = mg::FolderPushService::parseMessage(text);
  if (!message) return 0;
  Game& g = game();
  // The platform keeps its posts between inputs, so the counts below hold only from an empty list.
  g.platform.notificationsPosted.clear();
  g.manager->OnMessageReceived(message->from, *message);
  if (message->notification) {
    // A posted notification carries bounded, printable text.
    if (g.platform.notificationsPosted.size() != 1) std::abort();
    const mg::Notification& n = g.platform.notificationsPosted.back();
    // size() counts bytes, so both limits are byte limits.
    if (n.title.size() > mg::FirebaseManager::kMaxTitleLength || n.text.size() > mg::FirebaseManager::kMaxBodyLength)
      std::abort();
    if (!printable(n.title) || !printable(n.text)) std::abort();
  } else if (!g.platform.notificationsPosted.empty()) {
    // A message without a notification part must post nothing.
    std::abort();
  }
  return 0;
}
