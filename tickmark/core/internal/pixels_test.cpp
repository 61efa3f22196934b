/*
 * Checks the saturating 64-bit arithmetic of Pixels, first at compile time and then at run time.
 * The static assertions pin which conversions must not exist, so a loosened constructor stops the
 * build instead of failing a test. The tests build their expectations from the int64 and int
 * limits, placing operands on, just inside and just past each limit. Two of them walk tables of
 * cases, each traced so that a failure names its row.
 */
#include "tickmark/core/internal/pixels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>

namespace tickmark::internal {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Pixels are built only on purpose and never from a float.
static_assert(!std::convertible_to<std::int64_t, Pixels>);
static_assert(!std::constructible_from<Pixels, double>);
// An unsigned 64-bit value can exceed the int64 maximum and would turn negative when stored, so
// the signed-only constructor must refuse it.
static_assert(!std::constructible_from<Pixels, std::uint64_t>);
// With an implicit way out, a coordinate could be narrowed to int without the clamp of ToInt().
static_assert(!std::convertible_to<Pixels, std::int64_t>);
static_assert(!std::convertible_to<Pixels, int>);
// Usable in constant expressions, as layout constants are.
static_assert((Pixels{kMax} + 1).Value() == kMax);
static_assert((Pixels{20} * 3 - 5).Value() == 55);

enum class Op { Add, Sub, Mul };

Pixels Apply(Op op, Pixels a, Pixels b) {
  switch (op) {
    case Op::Add:
      return a + b;
    case Op::Sub:
      return a - b;
    case Op::Mul:
      return a * b;
  }
  // Reached only by a value that is no enumerator; without it control would run off the end of a
  // non-void function, which is undefined.
  return Pixels{};
}

TEST(Pixels, ArithmeticSaturatesAtBothEnds) {
  struct Case {
    Op op;
    std::int64_t a;
    std::int64_t b;
    std::int64_t want;
  };
  // The rows pair exact results with their saturating neighbours: kMin / 2 * 2 is exactly kMin,
  // while one less in the first factor passes the limit. kMax / 2 + 1 is 2^62, so doubling it
  // gives 2^63, one past kMax. kMin * -1 also misses by one, yet kMax * -1 fits as kMin + 1.
  const Case cases[] = {
      {Op::Add, 2, 3, 5},
      {Op::Add, -7, 3, -4},
      {Op::Add, kMax, 1, kMax},
      {Op::Add, kMax - 1, 1, kMax},
      {Op::Add, kMax, kMax, kMax},
      {Op::Add, kMin, -1, kMin},
      {Op::Add, kMin, kMin, kMin},
      {Op::Add, kMax, kMin, -1},
      {Op::Sub, 3, 5, -2},
      {Op::Sub, kMin, 1, kMin},
      {Op::Sub, kMin + 1, 1, kMin},
      {Op::Sub, kMax, -1, kMax},
      {Op::Sub, 0, kMin, kMax},
      {Op::Sub, -1, kMin, kMax},
      {Op::Sub, kMax, kMax, 0},
      {Op::Mul, 6, 7, 42},
      {Op::Mul, -6, 7, -42},
      {Op::Mul, -6, -7, 42},
      {Op::Mul, 0, kMin, 0},
      {Op::Mul, kMin, 0, 0},
      {Op::Mul, kMax, 1, kMax},
      {Op::Mul, kMin, 1, kMin},
      {Op::Mul, kMax / 2 + 1, 2, kMax},
      {Op::Mul, kMin / 2, 2, kMin},
      {Op::Mul, kMin / 2 - 1, 2, kMin},
      {Op::Mul, 2, kMin / 2 - 1, kMin},
      {Op::Mul, kMax, -1, kMin + 1},
      {Op::Mul, kMin, -1, kMax},
      {Op::Mul, -1, kMin, kMax},
      {Op::Mul, kMin, kMin, kMax},
      {Op::Mul, kMax, kMin, kMin},
      {Op::Mul, 3'000'000'000, 3'000'000'000, 9'000'000'000'000'000'000},
      {Op::Mul, 4'000'000'000, 4'000'000'000, kMax},
      {Op::Mul, -4'000'000'000, 4'000'000'000, kMin},
  };
  for (const Case& c : cases) {
    // A scoped enum has no stream output, so the operation appears as its number: 0 for Add, 1 for
    // Sub, 2 for Mul.
    SCOPED_TRACE(testing::Message()
                 << "op " << static_cast<int>(c.op) << " a " << c.a << " b " << c.b);
    EXPECT_EQ(Apply(c.op, Pixels{c.a}, Pixels{c.b}).Value(), c.want);
  }
}

TEST(Pixels, MixedWithPlainIntegersActsAsPixels) {
  const Pixels p{kMax - 2};
  EXPECT_EQ((p + 5).Value(), kMax);
  EXPECT_EQ((5 + p).Value(), kMax);
  EXPECT_EQ((Pixels{kMin + 2} - 5).Value(), kMin);
  EXPECT_EQ((-5 - Pixels{kMax}).Value(), kMin);
  EXPECT_EQ((Pixels{kMax / 3} * 4).Value(), kMax);
  EXPECT_EQ((std::int64_t{-4} * Pixels{kMax / 3}).Value(), kMin);
  EXPECT_EQ((Pixels{10} + std::int64_t{20} - 3 * Pixels{2}).Value(), 24);
  // Negation saturates too: the smallest int64 has no positive twin.
  EXPECT_EQ((-Pixels{kMin}).Value(), kMax);
  EXPECT_EQ((-Pixels{kMax}).Value(), kMin + 1);

  // Each step starts from the previous result. Clipped excess is not remembered: after saturating
  // at kMax, subtracting kMax leaves exactly 0. Subtracting kMax again gives kMin + 1, so the
  // final 10 crosses the lower limit.
  Pixels cursor{kMax - 10};
  cursor += 4;
  EXPECT_EQ(cursor.Value(), kMax - 6);
  cursor += Pixels{kMax};
  EXPECT_EQ(cursor.Value(), kMax);
  cursor -= kMax;
  EXPECT_EQ(cursor.Value(), 0);
  cursor -= Pixels{kMax};
  cursor -= 10;
  EXPECT_EQ(cursor.Value(), kMin);
}

TEST(Pixels, ComparesAsItsValueWithPixelsAndIntegers) {
  EXPECT_LT(Pixels{-1}, Pixels{0});
  EXPECT_EQ(Pixels{7}, Pixels{7});
  EXPECT_NE(Pixels{7}, Pixels{8});
  EXPECT_GT(Pixels{kMax}, Pixels{kMin});
  EXPECT_TRUE(Pixels{3} > 2);
  // Pixels declares the mixed comparison only with the integer on the right; C++20 rewrites this
  // form by reversing the operands.
  EXPECT_TRUE(2 < Pixels{3});
  EXPECT_TRUE(Pixels{3} == 3);
  // The comparison must run in 64 bits: cut to 32 bits, 5,000,000,000 would become 705,032,704 and
  // compare as smaller.
  EXPECT_TRUE(Pixels{5'000'000'000} > kIntMax);
  EXPECT_EQ(std::max(Pixels{4}, Pixels{-9}).Value(), 4);
  EXPECT_EQ(std::min(Pixels{4}, Pixels{-9}).Value(), -9);
  EXPECT_EQ(Pixels{}.Value(), 0);
}

TEST(Pixels, HalfRoundsDownAndToIntClamps) {
  struct Case {
    std::int64_t value;
    std::int64_t half;
    int asInt;
  };
  // Odd negatives tell flooring from division: -7 halves to -4, where -7 / 2 is -3. Hence the row
  // for kIntMin - 1 subtracts 2 before dividing, which makes the dividend even. The int limits are
  // widened before stepping past them, since that step would overflow int.
  const Case cases[] = {
      {0, 0, 0},
      {7, 3, 7},
      {-7, -4, -7},
      {-1, -1, -1},
      {kIntMax, kIntMax / 2, kIntMax},
      {std::int64_t{kIntMax} + 1, (std::int64_t{kIntMax} + 1) / 2, kIntMax},
      {std::int64_t{kIntMin} - 1, (std::int64_t{kIntMin} - 2) / 2, kIntMin},
      {kMax, kMax / 2, kIntMax},
      {kMin, kMin / 2, kIntMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Pixels{c.value}.Half().Value(), c.half);
    EXPECT_EQ(Pixels{c.value}.ToInt(), c.asInt);
  }
}

}  // namespace
}  // namespace tickmark::internal
