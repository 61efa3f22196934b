/*
 * Checks the error bar series from three sides: the bar ends it reports, the messages of Validate,
 * and the strokes it sends to a renderer. The drawing test reads recorded paths back from a
 * FakeRenderer. Its ranges map 10 units onto 100 pixels, so expected coordinates can be worked out
 * by hand.
 */
#include "tickmark/series/error_bar_series.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/core/continuous_range.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;
using ::testing::Property;
using ::testing::StrEq;

using Point = std::pair<double, double>;

TEST(ErrorBarSeries, ExposesTheEndsOfEveryBar) {
  // Symmetric y errors, overridden above by the asymmetric list; x errors on the left only.
  const ErrorBarSeries s({.XValues = {1, 2},
                          .YValues = {10, 20},
                          .YErrors = {1, 2},
                          .YErrorsHigh = {5, 0},
                          .XErrorsLow = {0.5, 0.25}});
  ASSERT_EQ(s.Len(), 8);
  // The high list holds 0 for the second point, so its upper end stays at 20, while the lower end
  // still takes the symmetric error: 20 - 2 = 18. No list covers the right side, so those ends
  // stay on the point.
  const std::vector<Point> expected{{1, 9},  {1, 15}, {0.5, 10},  {1, 10},
                                    {2, 18}, {2, 20}, {1.75, 20}, {2, 20}};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(s.GetValues(i), expected[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(s.GetValues(8), Point(0, 0));
}

TEST(ErrorBarSeries, ValidateRefusesRaggedAndNegativeErrors) {
  struct Case {
    ErrorBarSeries::Fields fields;
    const char* message;
  };
  // Each case breaks a single rule, so the message shows which check answered.
  const Case cases[] = {
      {{}, "error bar series must have xvalues set"},
      {{.XValues = {1, 2}, .YValues = {1}}, "error bar series needs as many y values as x values"},
      {{.XValues = {1, 2}, .YValues = {1, 2}, .XErrorsHigh = {1}},
       "error bar list XErrorsHigh has 1 values for 2 points"},
      {{.XValues = {1, 2}, .YValues = {1, 2}, .YErrors = {1, -1}},
       "error bar YErrors[1] must be a finite, non-negative number"},
      {{.XValues = {1}, .YValues = {1}, .YErrorsLow = {NAN}},
       "error bar YErrorsLow[0] must be a finite, non-negative number"},
      {{.XValues = {1}, .YValues = {1}, .CapWidth = -2}, "cap width must not be negative"},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(ErrorBarSeries(c.fields).Validate(),
                Optional(Property(&Error::what, StrEq(c.message))));
  }
}

TEST(ErrorBarSeries, DrawsBarsWithCapsUnlessAskedNot) {
  const ContinuousRange xr({.Min = 0, .Max = 10, .Domain = 100});
  const ContinuousRange yr({.Min = 0, .Max = 10, .Domain = 100});
  const Style defaults{.StrokeWidth = 1, .StrokeColor = {1, 2, 3, 255}};
  // The y bar runs from 3 to 7, pixels 70 to 30, and the x bar from 4 to 6, pixels 40 to 60.
  // CapWidth is unset, so caps reach 4 pixels to each side.
  ErrorBarSeries s({.XValues = {5}, .YValues = {5}, .YErrors = {2}, .XErrors = {1}});
  testing::FakeRenderer r;
  s.Render(r, Box{0, 0, 100, 100}, xr, yr, defaults);
  std::vector<std::vector<std::string>> paths;
  for (const auto& p : r.PaintsOf("Stroke"))
    paths.push_back(p.Path);
  // ElementsAre also fixes the order: each bar comes before its caps, the vertical bar first.
  EXPECT_THAT(paths,
              ElementsAre(ElementsAre("M 50 70", "L 50 30"), ElementsAre("M 46 70", "L 54 70"),
                          ElementsAre("M 46 30", "L 54 30"), ElementsAre("M 40 50", "L 60 50"),
                          ElementsAre("M 40 46", "L 40 54"), ElementsAre("M 60 46", "L 60 54")));
  s.NoCaps = true;
  testing::FakeRenderer bare;
  s.Render(bare, Box{0, 0, 100, 100}, xr, yr, defaults);
  // Only the two bars remain, and without a dot style nothing is painted with FillStroke.
  EXPECT_EQ(bare.PaintsOf("Stroke").size(), 2u);
  EXPECT_THAT(bare.PaintsOf("FillStroke"), IsEmpty());
}

}  // namespace
}  // namespace tickmark
