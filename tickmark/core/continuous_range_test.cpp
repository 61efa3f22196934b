/*
 * Checks how linear ranges turn values into pixel offsets, including the saturated results of
 * degenerate bounds, and that batch translation agrees with translating one value at a time. The
 * first tests compare against fixed numbers, covering rounding, direction, zeroness and the
 * setters reached through the Range interface. The last one instead uses each range's own
 * Translate as the reference, across linear, logarithmic, rounding and custom ranges, so it shows
 * agreement between the two paths rather than correct values.
 */
#include "tickmark/core/continuous_range.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tickmark/core/log_range.hpp"
#include "tickmark/core/round_range.hpp"

namespace tickmark {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ContinuousRange, TranslateRoundsUpAndHonoursDirection) {
  struct Case {
    double value;
    bool descending;
    int want;
  };
  // The offset is rounded up before the direction is applied, so descending 5 gives 1000 - 572 =
  // 428, not 429 from rounding 428.57. Rounding up moves negatives toward zero: value 0 gives
  // -142.86 and so -142.
  const Case cases[] = {
      {1, false, 0},    {8, false, 1000}, {5, false, 572},  // 571.43 rounds up
      {1, true, 1000},  {8, true, 0},     {5, true, 428},
      {0, false, -142}, {9, false, 1143},  // outside the bounds maps outside the domain
  };
  for (const auto& c : cases) {
    ContinuousRange r({.Min = 1, .Max = 8, .Domain = 1000, .Descending = c.descending});
    EXPECT_EQ(r.Translate(c.value), c.want) << c.value << " descending " << c.descending;
  }
}

TEST(ContinuousRange, TranslateOfDegenerateRangesIsDefined) {
  struct Case {
    double min, max, value;
    bool descending;
    int want;
  };
  const int kMax = std::numeric_limits<int>::max();
  const int kMin = std::numeric_limits<int>::min();
  // With equal bounds the division yields NaN or an infinity according to the value's side of Min.
  // An infinite Max makes the ratio 5 / infinity = 0. Descending subtracts the saturated offset
  // from the domain of 100, so an infinite value ends at 100 - kMax.
  const Case cases[] = {
      {1, 1, 1, false, 0},     // 0 / 0 is NaN: offset 0
      {1, 1, 2, false, kMax},  // 1 / 0 is infinite: saturated
      {1, 1, 0, false, kMin},
      {1, 1, 0, true, kMax},  // 100 - INT_MIN does not fit an int:
                              // clamped
      {0, kInf, 5, false, 0},
      {0, 10, kNaN, false, 0},
      {0, 10, kInf, true, 100 - kMax},
      {0, 10, -kInf, true, kMax},
  };
  for (const auto& c : cases) {
    ContinuousRange r({.Min = c.min, .Max = c.max, .Domain = 100, .Descending = c.descending});
    EXPECT_EQ(r.Translate(c.value), c.want)
        << r.String() << " value " << c.value << " descending " << c.descending;
  }
}

TEST(ContinuousRange, IsZeroIgnoresNaNBoundsAndDirection) {
  struct Case {
    ContinuousRangeFields fields;
    bool want;
  };
  // Zero needs both bounds to be 0 or NaN and the domain to be 0. One other value in any of the
  // three is enough to make the range count as configured, negative ones included.
  const Case cases[] = {
      {{}, true},
      {{.Min = kNaN}, true},
      {{.Min = kNaN, .Max = kNaN}, true},
      {{.Descending = true}, true},
      {{.Domain = 1}, false},
      {{.Domain = -1}, false},
      {{.Min = 1}, false},
      {{.Max = -1}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ContinuousRange(c.fields).IsZero(), c.want) << ContinuousRange(c.fields).String();
  }
}

TEST(ContinuousRange, SettersActOnTheRangeItself) {
  ContinuousRange r;
  Range& base = r;
  base.SetMin(-1.5);
  base.SetMax(2.25);
  base.SetDomain(300);
  EXPECT_EQ(r.Min, -1.5);
  EXPECT_EQ(base.GetMax(), 2.25);
  EXPECT_EQ(base.GetDomain(), 300);
  // 2.25 and -1.5 are exact in binary, so their difference can be compared without a tolerance.
  EXPECT_EQ(base.GetDelta(), 3.75);
  EXPECT_FALSE(base.IsDescending());
  EXPECT_EQ(base.String(), "ContinuousRange [-1.50,2.25] => 300");
}

// A subclass with a mapping of its own: the batch must go through its Translate.
class StepRange : public ContinuousRange {
 public:
  using ContinuousRange::ContinuousRange;
  // Two constant results make a batch that wrongly used the linear mapping stand out. NaN fails
  // the comparison and gives 3.
  [[nodiscard]] int Translate(double value) const override { return value > 4 ? 7 : 3; }
};

// Every built-in range translates a batch exactly as it translates value by value, subclasses and
// degenerate bounds included.
TEST(ContinuousRange, TranslateBatchMatchesTranslate) {
  const ContinuousRange::Fields fields[] = {
      {.Min = 1, .Max = 8, .Domain = 1000},
      {.Min = 1, .Max = 8, .Domain = 1000, .Descending = true},
      {.Min = 1, .Max = 1000, .Domain = 300},
      {.Min = 5, .Max = 5, .Domain = 100},  // zero delta
      {.Min = 0, .Max = kInf, .Domain = 100},
      {.Min = kNaN, .Max = 1, .Domain = 100},
      {.Min = -1e300, .Max = 1e300, .Domain = 2147483647, .Descending = true},
      {.Min = -1e300, .Max = 1e300, .Domain = 2147483647},
      {.Min = 0, .Max = 1e-300, .Domain = 2147483647},  // saturates both ways
      {.Min = 2, .Max = 0, .Domain = -700},
  };
  // On an SSE2 build an ascending linear range takes these two at a time, so neighbours such as
  // -infinity and NaN share a vector and must not disturb each other.
  const std::vector<double> values = {
      1,    8,     5,    0,     9, -3.5,  1e12, -1e12,       1000,      0.25,   4.75,
      kInf, -kInf, kNaN, 1e308, 3, 333.3, -0.0, 7.999999999, 1.0000001, 2e-300, -2e-300};
  for (const auto& f : fields) {
    // This range is filled through its setters, so the Descending flag of a row is not passed on
    // to it.
    RoundRange round;
    round.SetMin(f.Min);
    round.SetMax(f.Max);
    round.SetDomain(f.Domain);
    const ContinuousRange linear(f);
    const LogRange log(f);
    const StepRange step(f);
    // linear passes the exact type check in ContinuousRange::TranslateBatch and takes the inline
    // path; log and step fail it and fall back to one virtual Translate per value.
    const Range* ranges[] = {&linear, &log, &step, &round};
    for (const Range* r : ranges) {
      // The output must be at least as long as the input. Filling it with -1 helps expose a slot
      // the batch left unwritten.
      std::vector<int> got(values.size(), -1);
      r->TranslateBatch(values, got);
      for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(got[i], r->Translate(values[i])) << r->String() << " at " << values[i];
      }
    }
  }
}

}  // namespace
}  // namespace tickmark
