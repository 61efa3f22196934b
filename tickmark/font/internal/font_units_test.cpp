#include "tickmark/font/internal/font_units.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace tickmark::internal {
namespace {

TEST(ScaleFontUnits, RoundsHalfAwayFromZeroAndSaturates) {
  struct Case {
    std::int64_t units, scale;
    std::int32_t upem;
    std::int64_t want;
  };
  const std::vector<Case> cases = {
      {1229, 981, 2048, 589},  // 588.67
      {1, 1, 2, 1},            // 0.5 rounds away from zero
      {-1, 1, 2, -1},
      {1, -1, 2, -1},
      {-1, -1, 2, 1},
      {3, 1, 2, 2},  // 1.5
      {1, 1, 3, 0},  // 0.33
      {2, 1, 3, 1},  // 0.67
      {-2, 1, 3, -1},
      {1023, 1, 2048, 0},  // just under a half
      {1024, 1, 2048, 1},  // exactly a half
      {0, INT64_MAX, 1, 0},
      {INT64_MAX, 0, 1, 0},
      {5, 5, 0, 0},   // no units per em
      {5, 5, -7, 0},  // negative units per em
      {INT64_MAX, 1, 1, INT64_MAX},
      {INT64_MIN, 1, 1, INT64_MIN},
      {INT64_MIN, -1, 1, INT64_MAX},  // the magnitude does not fit: saturates
      {INT64_MAX, INT64_MAX, 1, INT64_MAX},
      {INT64_MAX, INT64_MIN, 1, INT64_MIN},
      {INT64_MAX, INT64_MAX, INT32_MAX, INT64_MAX},
      {std::int64_t{1} << 40, std::int64_t{1} << 40, 1 << 20, std::int64_t{1} << 60},  // 128-bit
      {(std::int64_t{1} << 40) + 1, std::int64_t{1} << 23, 1 << 24,
       (std::int64_t{1} << 39) + 1},  // 2^39 + 0.5 rounds up
      {-((std::int64_t{1} << 40) + 1), std::int64_t{1} << 23, 1 << 24,
       -((std::int64_t{1} << 39) + 1)},
      {INT64_MAX, 2, 4, (std::int64_t{1} << 62)},  // (2^63 - 1) / 2 = 2^62 - 0.5
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleFontUnits(c.units, c.scale, c.upem), c.want)
        << c.units << " * " << c.scale << " / " << c.upem;
  }
}

TEST(ScaleFontUnits, WidePathAgreesWithTheNarrowOne) {
  // Values just past the narrow path's limits, checked against long double arithmetic where it
  // is exact (products below 2^64).
  for (std::int64_t units :
       {std::int64_t{0x100000000}, std::int64_t{0x1FFFFFFFF}, std::int64_t{-0x123456789}}) {
    for (std::int64_t scale : {1, 981, 2047, 0x7FFFFFF}) {
      for (std::int32_t upem : {1, 1000, 2048, 16384}) {
        const long double exact = static_cast<long double>(units) * scale / upem;
        const auto want = static_cast<std::int64_t>(std::roundl(exact));
        EXPECT_EQ(ScaleFontUnits(units, scale, upem), want) << units << " " << scale << " " << upem;
      }
    }
  }
}

TEST(ScaleFontUnits, PowerOfTwoUnitsPerEmRoundAsADivisionWould) {
  // Units per em of 2^k take a shift instead of a division; every rounding case must agree with
  // the exact quotient, halves included.
  for (std::int32_t upem : {1, 2, 1024, 2048, 16384, 1000, 2000}) {
    for (std::int64_t scale : {1, 64, 960, 981, 1333, 0x7FFFFFFF, -981}) {
      for (std::int64_t units = -4100; units <= 4100; units += 41) {
        const long double exact = static_cast<long double>(units) * scale / upem;
        const auto want = static_cast<std::int64_t>(std::roundl(exact));
        ASSERT_EQ(ScaleFontUnits(units, scale, upem), want)
            << units << " * " << scale << " / " << upem;
      }
    }
  }
}

}  // namespace
}  // namespace tickmark::internal
