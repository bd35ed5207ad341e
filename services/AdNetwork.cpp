/*
 * Keeps a non-owning pointer to the installed network; while it is null, current() returns its own
 * static development host.
 */
#include "services/AdNetwork.h"

#include "services/DevelopmentHostAds.h"

namespace mg {

namespace {
AdNetwork* installed = nullptr;
}

AdNetwork& AdNetwork::current() {
  static DevelopmentHostAds developmentHost;
  return installed ? *installed : developmentHost;
}

void AdNetwork::setCurrent(AdNetwork* network) { installed = network; }

}  // namespace mg
