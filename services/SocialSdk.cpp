/*
 * Hands out the installed SDK, or one shared logging SDK while the installed pointer is null.
 */
#include "services/SocialSdk.h"

#include "services/LoggingSocialSdk.h"

namespace mg {

namespace {
SocialSdk* installed = nullptr;
}

SocialSdk& SocialSdk::current() {
  static LoggingSocialSdk logging;
  return installed ? *installed : logging;
}

void SocialSdk::setCurrent(SocialSdk* sdk) { installed = sdk; }

}  // namespace mg
