#pragma once

// Values of the ad and push set-up. Application keys and unit identifiers of a network are
// that network's own settings and never live in the code.
namespace mg::designer::services {

// The simulated network (tests and the desktop's simulated ads).
inline constexpr double simulatedLoadSeconds = 0.5;
inline constexpr double simulatedInterstitialSeconds = 3;
inline constexpr double simulatedRewardedSeconds = 5;

}  // namespace mg::designer::services
