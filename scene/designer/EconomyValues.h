#pragma once
#include <array>

// The wallet's prices and payouts and the daily bonus ladder, as the designers set them.
namespace mg::designer::economy {

inline constexpr int initialCoinBalance = 100;
inline constexpr int revealLetterCoinPrice = 50;
inline constexpr int removeExtraLetterCoinPrice = 100;
inline constexpr int watchVideoRewardCoins = 50;
inline constexpr int refrashGameCoinPrice = 200;
inline constexpr int searchItemCoinPrice = 100;
inline constexpr int viewItemCoinPrice = 150;

// Coins of days 1 to 7.
inline constexpr std::array<int, 7> dailyBonusMoney{25, 50, 75, 100, 150, 200, 300};

// How long the coin burst of a counter stays on.
inline constexpr float coinParticleSeconds = 1.0f;
inline constexpr float spentButtonAlpha = 0.45f;

// Pictures of the coin counters and the bonus tiles.
inline constexpr const char* coinPicture = "Pictures/UI/coin";
inline constexpr const char* claimedPicture = "Pictures/UI/check-mark";
// The attention pulse of the double-claim button: one beat, scale up and back.
inline constexpr float claimX2PulseScale = 1.08f;
inline constexpr double claimX2PulseSeconds = 0.6;

}  // namespace mg::designer::economy
