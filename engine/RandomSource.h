#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mg {

// A 128-bit random identifier with the version-4 and variant bits set.
struct Guid {
  uint64_t hi = 0, lo = 0;
  std::string toString() const;  // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower case
  bool operator==(const Guid&) const = default;
};

// A classic seedable pseudo-random generator (Knuth's subtractive method): the same seed
// always gives the same sequence.
class SeededGenerator {
 public:
  explicit SeededGenerator(int32_t seed);
  int next(int minInclusive, int maxExclusive);  // min >= max returns min
  double nextDouble();                           // [0, 1)

 private:
  int nextSample();
  int seedArray_[56] = {};
  int inext_ = 0;
  int inextp_ = 21;
};

// The one injectable random source of the game. Production seeds it from the operating
// system; tests and the driver's --seed make it reproducible.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed);
  static RandomSource fromOperatingSystem();
  void reseed(uint64_t seed);

  int range(int minInclusive, int maxExclusive);        // min >= max returns min
  float range(float minInclusive, float maxInclusive);  // both ends inclusive
  Guid newGuid();
  static int32_t hash(const Guid& g);  // xor of the four 32-bit words
  SeededGenerator freshGenerator();    // seeded with hash(newGuid())

  // Fisher-Yates driven by range().
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (int n = static_cast<int>(v.size()); n > 1; --n) {
      int k = range(0, n);
      std::swap(v[static_cast<size_t>(k)], v[static_cast<size_t>(n - 1)]);
    }
  }

  // The process-wide source; null restores the default one (seeded from the system).
  static RandomSource& current();
  static void setCurrent(RandomSource* s);

 private:
  uint64_t nextBits();
  uint64_t state_[4] = {};
};

}  // namespace mg
