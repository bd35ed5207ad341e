/*
 * Checks the numeric contract of a seeded random source: half-open integer ranges, floats that may
 * touch both ends, shuffles, GUIDs and the small generators it hands out. Reproducibility is
 * tested by building two sources from one seed and making the same calls on both in the same
 * order, because a draw moves the state on. The distribution checks run on fixed seeds, so their
 * outcome repeats from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <vector>

#include "engine/RandomSource.h"

namespace {

std::vector<int> draws(mg::RandomSource& r, int count, int lo, int hi) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(r.range(lo, hi));
  return out;
}

TEST(RandomSource, SameSeedGivesTheSameSequences) {
  mg::RandomSource a(1234), b(1234), c(1235);
  EXPECT_EQ(draws(a, 50, 0, 1000), draws(b, 50, 0, 1000));
  EXPECT_EQ(a.range(0.0f, 1.0f), b.range(0.0f, 1.0f));
  EXPECT_EQ(a.newGuid(), b.newGuid());
  EXPECT_NE(draws(a, 50, 0, 1000), draws(c, 50, 0, 1000));
  // By now a is well into its sequence, so matching a new source shows that reseeding drops the
  // old position.
  a.reseed(1234);
  mg::RandomSource fresh(1234);
  EXPECT_EQ(draws(a, 20, -5, 5), draws(fresh, 20, -5, 5));
}

TEST(RandomSource, IntRangeIsMaxExclusiveAndCoversEveryValue) {
  mg::RandomSource r(7);
  struct Case {
    int lo, hi;
  };
  // With 2000 draws over at most 9 values, each value is expected 222 times or more, so a missing
  // one points to a cut-off end. {-3, 4} must give the seven values -3 to 3.
  for (const Case c : {Case{0, 1}, Case{0, 2}, Case{-3, 4}, Case{0, 9}}) {
    std::set<int> seen;
    for (int v : draws(r, 2000, c.lo, c.hi)) {
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo);
  }
  // The widest span does not overflow.
  for (int v : draws(r, 100, INT32_MIN, INT32_MAX)) EXPECT_LT(v, INT32_MAX);
}

TEST(RandomSource, EmptyOrReversedRangeReturnsMin) {
  mg::RandomSource r(1);
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 2), 5);
  EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(r.range(3.0f, 1.0f), 3.0f);
}

TEST(RandomSource, FloatRangeStaysWithinBothEnds) {
  mg::RandomSource r(99);
  // Both starting values lie well inside the range, so only real draws can satisfy the checks
  // after the loop. A margin of 0.1 out of 5.0 is 2 percent, or about 100 of the 5000 draws at
  // each end.
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    const float v = r.range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
    lo = std::min(lo, v), hi = std::max(hi, v);
  }
  EXPECT_LT(lo, -1.9f);
  EXPECT_GT(hi, 2.9f);
}

TEST(RandomSource, ShuffleIsAReproduciblePermutation) {
  std::vector<int> original(20);
  std::iota(original.begin(), original.end(), 0);
  mg::RandomSource a(5), b(5);
  auto x = original, y = original;
  a.shuffle(x);
  b.shuffle(y);
  EXPECT_EQ(x, y);
  EXPECT_NE(x, original);
  EXPECT_TRUE(std::is_permutation(x.begin(), x.end(), original.begin()));

  std::vector<int> empty, one{42};
  a.shuffle(empty);
  a.shuffle(one);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<int>{42});

  // Every arrangement of three is reachable and none is favoured grossly.
  std::map<std::vector<int>, int> counts;
  // Three items have 3! = 6 orders, so 6000 shuffles average 1000 per order; the floor of 800
  // leaves 200 for chance.
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> v{0, 1, 2};
    a.shuffle(v);
    ++counts[v];
  }
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [order, n] : counts) EXPECT_GT(n, 800);
}

TEST(RandomSource, GuidHasVersionBitsAndHashFoldsTheWords) {
  mg::RandomSource r(3);
  const mg::Guid g = r.newGuid();
  const std::string text = g.toString();
  // 32 hex digits plus 4 dashes. Index 14 is the version digit; index 19 holds the variant, whose
  // top two bits are 10, which leaves 8, 9, a or b.
  ASSERT_EQ(text.size(), 36u);
  EXPECT_EQ(text[8], '-');
  EXPECT_EQ(text[14], '4');
  EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
  EXPECT_NE(r.newGuid(), g);

  const mg::Guid known{0x0123'4567'89AB'CDEFULL, 0xFEDC'BA98'7654'3210ULL};
  EXPECT_EQ(known.toString(), "01234567-89ab-cdef-fedc-ba9876543210");
  // The two 64-bit words are folded as four 32-bit halves. Here each word folds to 0x88888888, so
  // the expected hash is 0.
  EXPECT_EQ(mg::RandomSource::hash(known), static_cast<int32_t>(0x01234567u ^ 0x89ABCDEFu ^ 0xFEDCBA98u ^ 0x76543210u));
}

TEST(RandomSource, FreshGeneratorsAreReproducibleUnderAFixedSeed) {
  mg::RandomSource a(11), b(11);
  std::vector<int> fromA, fromB;
  for (int i = 0; i < 10; ++i) {
    fromA.push_back(a.freshGenerator().next(0, 1000));
    fromB.push_back(b.freshGenerator().next(0, 1000));
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_GT(std::set<int>(fromA.begin(), fromA.end()).size(), 5u);  // each draw has its own seed
}

TEST(SeededGenerator, SameSeedSameSequenceWithinBounds) {
  // INT32_MIN is among the seeds because it has no positive counterpart in 32 bits and cannot
  // simply be negated.
  for (int32_t seed : {0, 1, -1, 123456, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(seed);
    mg::SeededGenerator a(seed), b(seed);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
      const int v = a.next(-3, 7);
      ASSERT_EQ(v, b.next(-3, 7));
      ASSERT_GE(v, -3);
      ASSERT_LT(v, 7);
      seen.insert(v);
      const double d = a.nextDouble();
      ASSERT_EQ(d, b.nextDouble());
      ASSERT_GE(d, 0.0);
      ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(seen.size(), 10u);
  }
  mg::SeededGenerator g(8);
  EXPECT_EQ(g.next(4, 4), 4);
  EXPECT_EQ(g.next(4, 1), 4);
  const int wide = g.next(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
  mg::SeededGenerator x(1), y(2);
  EXPECT_NE(x.next(0, 1 << 30), y.next(0, 1 << 30));
}

TEST(RandomSource, CurrentIsInjectable) {
  mg::RandomSource mine(77), copy(77);
  // The source is registered by address, so it has to be unregistered before mine goes out of
  // scope. After nullptr, current() still returns a usable reference, just not to mine.
  mg::RandomSource::setCurrent(&mine);
  EXPECT_EQ(&mg::RandomSource::current(), &mine);
  EXPECT_EQ(mg::RandomSource::current().range(0, 1 << 30), copy.range(0, 1 << 30));
  mg::RandomSource::setCurrent(nullptr);
  EXPECT_NE(&mg::RandomSource::current(), &mine);
}

}  // namespace
