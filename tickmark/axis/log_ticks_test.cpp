/*
 * Checks the text of log-axis labels, the mapping from values to pixels, and which tick set is
 * chosen for a given length. The first two need no renderer; the last repeats on each backend that
 * testing::Backends() yields, because measured label sizes decide which set fits.
 */
#include "tickmark/axis/log_ticks.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "tickmark/testing/tick_layout_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAreArray;

using testing::Labels;

TEST(LogTickLabel, PrintsNumbersSuffixesAndPowers) {
  struct Case {
    double value;
    std::string want;
  };
  // The last two values are no digit times a power of ten, so they take the %g path.
  const Case cases[] = {{1, "1"},       {20, "20"},     {500, "500"},   {1000, "1k"},
                        {5e4, "50k"},   {1e6, "1M"},    {2e9, "2G"},    {1e14, "100T"},
                        {0.1, "0.1"},   {0.05, "0.05"}, {1e-3, "10⁻³"}, {2e-5, "2×10⁻⁵"},
                        {1e15, "10¹⁵"}, {1.5, "1.5"},   {0, "0"}};
  for (const Case& c : cases)
    EXPECT_EQ(LogTickLabel(c.value), c.want) << c.value;
}

TEST(LogRange, TranslatesDecadesEvenly) {
  // Three decades over 300 pixels give 100 each, so 10 lands at 100, or at 300 - 100 = 200 when
  // descending.
  LogRange r({.Min = 1, .Max = 1000, .Domain = 300});
  EXPECT_EQ(r.Translate(1), 0);
  EXPECT_EQ(r.Translate(10), 100);
  EXPECT_EQ(r.Translate(1000), 300);
  EXPECT_EQ(r.Translate(0), std::numeric_limits<int>::min());
  r.Descending = true;
  EXPECT_EQ(r.Translate(10), 200);
}

TEST(GenerateLogTicks, DecadesAndStepsBetweenThem) {
  struct Case {
    double min, max;
    int domain;
    bool vertical;
    std::vector<std::string> want;
  };
  // On 300 pixels 9 and 10 lie about 14 apart, under the 20-pixel gap, so the digits give way to
  // 1, 2, 5. Nine decades there get 33 pixels each: enough for label heights but not widths, and
  // the even exponents that remain drop 10⁻³.
  const Case cases[] = {
      {1, 10, 300, true, {"1", "2", "5", "10"}},
      {1, 10, 1000, false, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {0.001, 1e6, 300, true, {"10⁻³", "0.01", "0.1", "1", "10", "100", "1k", "10k", "100k", "1M"}},
      {0.001, 1e6, 300, false, {"0.01", "1", "100", "10k", "1M"}},
  };
  for (const auto& [backend, provider] : testing::Backends()) {
    const auto r = testing::AxisRenderer(provider);
    for (const Case& c : cases) {
      const std::string context = backend + " " + std::to_string(c.min) + ".." +
                                  std::to_string(c.max) + " on " + std::to_string(c.domain);
      const LogRange ra({.Min = c.min, .Max = c.max, .Domain = c.domain});
      EXPECT_THAT(Labels(GenerateLogTicks(*r, ra, c.vertical, testing::AxisTextStyle(), {})),
                  ElementsAreArray(c.want))
          << context;
      // Exact labels are not pinned at these sizes, only that two or more ticks come back without
      // overlapping, whichever set or fallback produced them.
      for (const int domain : {100, 250, 1000, 4000}) {
        for (const bool vertical : {false, true}) {
          const LogRange sized({.Min = c.min, .Max = c.max, .Domain = domain});
          const auto ticks = GenerateLogTicks(*r, sized, vertical, testing::AxisTextStyle(), {});
          const std::string where = context + " resized to " + std::to_string(domain);
          EXPECT_GE(ticks.size(), 2u) << where;
          testing::ExpectNoOverlap(*r, sized, ticks, vertical, where);
        }
      }
    }
  }
}

}  // namespace
}  // namespace tickmark
