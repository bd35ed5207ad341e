/*
 * Two independent generators live here: a 64-bit one whose state is spread from a single seed, and
 * a subtractive one that repeats a sequence from a 32-bit seed. Integers, floats and Guids are all
 * drawn from the first, and a Guid folded to 32 bits seeds the second. One process-wide source is
 * handed out by current(), either an installed one or a fallback built on first use. Every draw
 * advances the state, so the order of calls decides what each caller gets.
 */
#include "engine/RandomSource.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <random>

namespace mg {
namespace {

// Advances x through the reference, so repeated calls on one seed yield different words. Overflow
// wraps, as unsigned arithmetic defines.
uint64_t splitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E37'79B9'7F4A'7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBULL;
  return z ^ (z >> 31);
}

// k must lie in 1 to 63; with 0 the right shift would be by 64 bits, which is undefined.
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constexpr int kBig = INT_MAX;
constexpr int kSeed = 161'803'398;

RandomSource* installedSource = nullptr;

// The classic seeding wraps around on overflow; do that without undefined behaviour.
int wrapSub(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

}  // namespace

std::string Guid::toString() const {
  // The text takes 36 characters plus the terminator.
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFF'FFFF'FFFFULL));
  return text;
}

// Knuth's subtractive generator, seeded the classic way from one 32-bit seed.
SeededGenerator::SeededGenerator(int32_t seed) {
  // INT_MIN has no positive counterpart, so it maps to INT_MAX. The sign is dropped: 5 and -5 give
  // the same sequence.
  const int subtraction = seed == INT_MIN ? INT_MAX : (seed < 0 ? -seed : seed);
  int mj = wrapSub(kSeed, subtraction);
  seedArray_[55] = mj;
  int mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i from 1 to 54 fills slots 1 to 54 once each, in scattered
    // order: 21, 42, 8 and so on. Slot 0 stays unused.
    const int ii = (21 * i) % 55;
    seedArray_[ii] = mk;
    mk = wrapSub(mj, mk);
    if (mk < 0) mk += kBig;
    mj = seedArray_[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      seedArray_[i] = wrapSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
      if (seedArray_[i] < 0) seedArray_[i] += kBig;
    }
  }
}

// Two positions 21 apart circle through slots 1 to 55; the first call subtracts slot 22 from slot
// 1 and stores the result in slot 1.
int SeededGenerator::nextSample() {
  int locNext = inext_ + 1;
  if (locNext >= 56) locNext = 1;
  int locNextP = inextp_ + 1;
  if (locNextP >= 56) locNextP = 1;
  int value = wrapSub(seedArray_[locNext], seedArray_[locNextP]);
  // Keeps the sample below kBig, and so nextDouble() below 1.
  if (value == kBig) --value;
  if (value < 0) value += kBig;
  seedArray_[locNext] = value;
  inext_ = locNext;
  inextp_ = locNextP;
  return value;
}

double SeededGenerator::nextDouble() { return nextSample() * (1.0 / kBig); }

int SeededGenerator::next(int minInclusive, int maxExclusive) {
  if (minInclusive >= maxExclusive) return minInclusive;
  // Widened first, because the distance between two ints can exceed an int.
  const int64_t span = static_cast<int64_t>(maxExclusive) - minInclusive;
  if (span <= kBig) return static_cast<int>(static_cast<int64_t>(nextDouble() * static_cast<double>(span)) + minInclusive);
  // Spans wider than 31 bits: combine two samples for enough resolution.
  const double wide = (nextDouble() + nextDouble() * (1.0 / kBig)) / (1.0 + 1.0 / kBig);
  int64_t offset = static_cast<int64_t>(wide * static_cast<double>(span));
  // Guards the exclusive end should the product round up to span.
  if (offset >= span) offset = span - 1;
  return static_cast<int>(minInclusive + offset);
}

RandomSource::RandomSource(uint64_t seed) { reseed(seed); }

RandomSource RandomSource::fromOperatingSystem() {
  uint64_t seed = 0;
  try {
    std::random_device device;
    seed = (static_cast<uint64_t>(device()) << 32) ^ device();
  } catch (...) {
    // No entropy device: the clock is still different at every launch.
    seed = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  }
  return RandomSource(seed);
}

void RandomSource::reseed(uint64_t seed) {
  // Each call moves the local seed on, so the four words differ and cannot all be zero, a state
  // xoshiro would never leave.
  for (uint64_t& word : state_) word = splitMix(seed);
}

// xoshiro256**
uint64_t RandomSource::nextBits() {
  const uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int RandomSource::range(int minInclusive, int maxExclusive) {
  if (minInclusive >= maxExclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // For a span of 6, limit is UINT64_MAX - 3, a multiple of 6, so only the top four values are
  // drawn again.
  uint64_t bits = nextBits();
  while (bits >= limit) bits = nextBits();
  return static_cast<int>(minInclusive + static_cast<int64_t>(bits % span));
}

float RandomSource::range(float minInclusive, float maxInclusive) {
  // Written as a negation so that a NaN bound also returns minInclusive.
  if (!(minInclusive < maxInclusive)) return minInclusive;
  // 24 random bits over [0, 1] inclusive, so both ends can be drawn.
  const double u = static_cast<double>(nextBits() >> 40) / static_cast<double>((1 << 24) - 1);
  // Computed in double, so the distance between two extreme floats does not overflow.
  const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * u;
  const float result = static_cast<float>(value);
  return result > maxInclusive ? maxInclusive : (result < minInclusive ? minInclusive : result);
}

Guid RandomSource::newGuid() {
  // Braces evaluate left to right, so hi gets the first draw and a seeded run repeats its Guids.
  Guid g{nextBits(), nextBits()};
  g.hi = (g.hi & ~0xF000ULL) | 0x4000ULL;                                       // version 4
  g.lo = (g.lo & 0x3FFF'FFFF'FFFF'FFFFULL) | 0x8000'0000'0000'0000ULL;          // variant 10
  return g;
}

int32_t RandomSource::hash(const Guid& g) {
  const uint32_t folded = static_cast<uint32_t>(g.hi >> 32) ^ static_cast<uint32_t>(g.hi) ^
                          static_cast<uint32_t>(g.lo >> 32) ^ static_cast<uint32_t>(g.lo);
  return static_cast<int32_t>(folded);
}

SeededGenerator RandomSource::freshGenerator() { return SeededGenerator(hash(newGuid())); }

RandomSource& RandomSource::current() {
  if (installedSource) return *installedSource;
  static RandomSource fallback = fromOperatingSystem();
  return fallback;
}

// The pointer is not owned; the source must outlive its time as the installed one.
void RandomSource::setCurrent(RandomSource* s) { installedSource = s; }

}  // namespace mg
