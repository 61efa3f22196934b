/*
 * Checks the histogram's numbers, caching, error messages and painted boxes, mostly on one small
 * sample set whose bins can be counted by hand. Each test builds its own series and reads it
 * through the public methods, so binning happens on the first read. The stacking and rebinning
 * tests then change fields and read again, which exercises the cache key.
 */
#include "tickmark/series/sample_histogram_series.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "tickmark/core/continuous_range.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;
using ::testing::Property;
using ::testing::StrEq;

// Four bins of width 1 over [0, 4]: counts 1, 3, 0, 2.
const std::vector<double> kSamples{0, 1, 1.2, 1.9, 3, 4};

// Four bins have five edges, so index 4 is the last valid one and repeats bar 3, while 5 and -1
// fall outside and give zeros.
TEST(SampleHistogramSeries, BoundsEveryEdgeWithItsBar) {
  SampleHistogramSeries h({.Samples = kSamples, .Bins = {.Count = 4}});
  ASSERT_EQ(h.Len(), 5);
  EXPECT_EQ(h.GetBoundedValues(0), std::make_tuple(0.0, 1.0, 0.0));
  EXPECT_EQ(h.GetBoundedValues(1), std::make_tuple(1.0, 3.0, 0.0));
  EXPECT_EQ(h.GetBoundedValues(4), std::make_tuple(4.0, 2.0, 0.0));  // the last edge, last bar
  EXPECT_EQ(h.GetBoundedValues(5), std::make_tuple(0.0, 0.0, 0.0));
  EXPECT_EQ(h.GetBoundedValues(-1), std::make_tuple(0.0, 0.0, 0.0));
}

TEST(SampleHistogramSeries, HeightsAsCountsDensitiesAndRunningTotals) {
  struct Case {
    bool density;
    bool cumulative;
    std::vector<double> tops;
  };
  // Every bin is 1 wide, so a density is simply count / 6. The running totals go 1, 1 + 3 = 4, 4 +
  // 0 = 4 and 4 + 2 = 6, and the empty third bin keeps the total before it.
  const Case cases[] = {
      {false, false, {1, 3, 0, 2}},
      {true, false, {1.0 / 6, 3.0 / 6, 0, 2.0 / 6}},
      {false, true, {1, 4, 4, 6}},
      {true, true, {1.0 / 6, 4.0 / 6, 4.0 / 6, 1}},
  };
  for (const Case& c : cases) {
    SampleHistogramSeries h({.Samples = kSamples,
                             .Bins = {.Count = 4},
                             .Density = c.density,
                             .Cumulative = c.cumulative});
    const auto bars = h.GetBars();
    ASSERT_EQ(bars.Tops.size(), c.tops.size());
    for (std::size_t i = 0; i < c.tops.size(); ++i) {
      EXPECT_DOUBLE_EQ(bars.Tops[i], c.tops[i]) << c.density << c.cumulative << " bin " << i;
      EXPECT_EQ(bars.Bottoms[i], 0);
    }
  }
}

TEST(SampleHistogramSeries, StacksOnAnotherHistogramInItsBins) {
  const auto below = Make<SampleHistogramSeries>({.Samples = kSamples, .Bins = {.Count = 4}});
  // Binned by the lower one's edges, whatever its own rule says.
  SampleHistogramSeries above(
      {.Samples = {0.1, 2.5, 2.6, 9}, .Bins = {.Count = 50}, .StackOn = below});
  const auto bars = above.GetBars();
  EXPECT_THAT(bars.Edges, ElementsAre(0, 1, 2, 3, 4));
  // The bottoms are the lower counts 1, 3, 0, 2. The upper samples add 1, 0, 2, 0, since 0.1 falls
  // in the first bin and 2.5 and 2.6 in the third.
  EXPECT_THAT(bars.Bottoms, ElementsAre(1, 3, 0, 2));
  EXPECT_THAT(bars.Tops, ElementsAre(2, 3, 2, 2));  // 9 lies beyond the last edge
  // The lower histogram's new samples (and bins, 0 to 1) reach the upper one at its next read.
  below->Samples = {0.5, 0.5};
  // None of the upper series' own fields changed; it rebins because the lower generation_ goes
  // from 1 to 2. Two equal samples of 0.5 widen to the range 0 to 1, and of the upper samples only
  // 0.1 still lies inside.
  const auto rebinned = above.GetBars();
  EXPECT_THAT(rebinned.Edges, ElementsAre(0, 0.25, 0.5, 0.75, 1));
  EXPECT_THAT(rebinned.Bottoms, ElementsAre(0, 0, 2, 0));
  EXPECT_THAT(rebinned.Tops, ElementsAre(1, 0, 2, 0));
}

TEST(SampleHistogramSeries, RebinsWhenItsFieldsChange) {
  SampleHistogramSeries h({.Samples = kSamples, .Bins = {.Count = 4}});
  EXPECT_EQ(h.Len(), 5);
  h.Bins.Count = 2;
  EXPECT_EQ(h.Len(), 3);
  h.Samples = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The range 1 to 9 in the 2 bins set above gives a step of 4.
  EXPECT_THAT(h.GetBars().Edges, ElementsAre(1, 5, 9));
}

TEST(SampleHistogramSeries, ValidateNamesTheProblem) {
  const auto self = Make<SampleHistogramSeries>({.Samples = {1}});
  // Refresh follows this link to itself until depth 1001 passes the limit and throws, which
  // Validate returns as an error.
  self->StackOn = self;
  struct Case {
    std::shared_ptr<SampleHistogramSeries> series;
    const char* message;
  };
  const Case cases[] = {
      {Make<SampleHistogramSeries>({}), "histogram series must have samples"},
      {Make<SampleHistogramSeries>({.Samples = {1, NAN}}), "sample 1 is not a finite number"},
      {Make<SampleHistogramSeries>({.Samples = {1}, .Bins = {.Width = -1}}),
       "histogram bin width must be a finite, positive number"},
      {self, "histogram stacked on itself"},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(c.series->Validate(), Optional(Property(&Error::what, StrEq(c.message))));
  }
  self->StackOn.reset();  // no cycle left to leak
  // A single sample is valid: its zero range widens to 0.5 to 1.5, and the automatic rule makes
  // one bin.
  EXPECT_FALSE(Make<SampleHistogramSeries>({.Samples = {1}})->Validate().has_value());
}

TEST(SampleHistogramSeries, DrawsNonEmptyBinsEdgeToEdgeWithATranslucentFill) {
  SampleHistogramSeries h({.Samples = kSamples, .Bins = {.Count = 4}});
  const ContinuousRange xr({.Min = 0, .Max = 4, .Domain = 400});
  const ContinuousRange yr({.Min = 0, .Max = 3, .Domain = 300});
  testing::FakeRenderer r;
  // Both ranges map one unit to 100 pixels. The first bar, of count 1, spans x from 10 to 110 and
  // has its top at 300 - 100 = 200.
  h.Render(r, Box{0, 10, 410, 300}, xr, yr,
           Style{.StrokeWidth = 1, .StrokeColor = {200, 0, 0, 255}});
  const auto boxes = r.PaintsOf("FillStroke");
  ASSERT_EQ(boxes.size(), 3u);  // the empty third bin draws nothing
  EXPECT_THAT(boxes[0].Path,
              ElementsAre("M 10 200", "L 110 200", "L 110 300", "L 10 300", "L 10 200"));
  // The third box painted is the fourth bin: left 10 + 300 = 310, top 300 - 200 = 100.
  EXPECT_THAT(boxes[2].Path[0], StrEq("M 310 100"));
  // No fill colour is set, so the stroke colour is used at a quarter of its opacity, 255 / 4
  // rounded to 64.
  EXPECT_EQ(boxes[0].State.FillColor, (Color{200, 0, 0, 64}));
}

}  // namespace
}  // namespace tickmark
