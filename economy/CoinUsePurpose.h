#pragma once
#include <cstdint>

namespace mg {

// What a purchase is for, which names its price in the wallet; also what the get-more-coins
// popup was opened for.
enum class CoinUsePurpose : int32_t {
  REVEAL_LETTER = 0,
  REMOVE_LETTERS = 1,
  NOT_SPECIFIED = 2,
  REFRASH_GAME = 3,
  SEARCH_ITEM = 4,
  VIEW_ITEM = 5,
};

}  // namespace mg
