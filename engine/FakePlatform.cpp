#include "engine/FakePlatform.h"

namespace mg {
namespace {

Platform* installedPlatform = nullptr;

}  // namespace

Platform& Platform::current() {
  if (installedPlatform) return *installedPlatform;
  // Before the app installs its platform (and in tests that need none) a fake answers.
  static FakePlatform standIn;
  return standIn;
}

void Platform::setCurrent(Platform* p) { installedPlatform = p; }

void FakePlatform::advanceClock(double seconds) { utcTicks_ += ticksFromSeconds(seconds); }

void FakePlatform::createNotificationChannel(const std::string& id, const std::string& name,
                                             const std::string& description) {
  channels.push_back({id, name, description});
}

}  // namespace mg
