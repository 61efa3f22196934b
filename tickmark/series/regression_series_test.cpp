/*
 * Pins down how the linear and polynomial trend series pick their window, fit it and answer reads.
 * Points supplies real data for checks on fitted numbers, while WatchedProvider counts reads and
 * catches any that leave the inner series. The two trends share their window rules, so several
 * tests run both over one inner series and expect the same answers. A fit is kept after the first
 * read, so each table case builds new series objects instead of changing the inner data under an
 * old one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tickmark/core/continuous_range.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/fake_values_provider_test.hpp"
#include "tickmark/series/linear_regression_series.hpp"
#include "tickmark/series/polynomial_regression_series.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

using testing::Steps;

std::shared_ptr<ContinuousSeries> Points(std::vector<double> xs, std::vector<double> ys) {
  return Make<ContinuousSeries>({.XValues = std::move(xs), .YValues = std::move(ys)});
}

// A provider that counts its reads and records any read outside [0, Len()).
class WatchedProvider : public ValuesProvider {
 public:
  explicit WatchedProvider(int n) : n_(n) {}
  [[nodiscard]] int Len() const override { return n_; }
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override {
    ++Reads;
    // An out-of-range read is only counted and still gets a value, so a test can finish its whole
    // sweep and check the counter once at the end.
    if (index < 0 || index >= n_) ++OutOfBounds;
    return {index, 2.0 * index + 1};
  }
  // Mutable because GetValues is const but has to count.
  mutable int Reads = 0;
  mutable int OutOfBounds = 0;

 private:
  int n_;
};

TEST(LinearRegressionSeries, FitsTheWindowsOfTheReferenceCases) {
  struct Case {
    std::string name;
    std::vector<double> values;  // both x and y
    int limit, offset;
    int len;
    std::pair<double, double> first, last;
  };
  // In the third case the values run 100 down to 1, so inner index 10 holds 90. The end index is
  // min(10 + 10, 99) = 20, which holds 80. GetLastValues therefore ends one point past the last
  // index GetValues accepts: index 9 of the window is inner index 19, which holds 81.
  const Case cases[] = {
      {"ascending", Steps(1, 100), 0, 0, 100, {1, 1}, {100, 100}},
      {"descending", Steps(100, 1), 0, 0, 100, {100, 100}, {1, 1}},
      {"offset 10 limit 10", Steps(100, 1), 10, 10, 10, {90, 90}, {80, 80}},
  };
  for (const auto& c : cases) {
    LinearRegressionSeries s(
        {.Limit = c.limit, .Offset = c.offset, .InnerSeries = Points(c.values, c.values)});
    EXPECT_EQ(s.Len(), c.len) << c.name;
    // With x and y taken from the same values, the points lie on y = x, so a correct fit returns
    // each x as its own y.
    const auto [x0, y0] = s.GetValues(0);
    EXPECT_NEAR(x0, c.first.first, 1e-7) << c.name;
    EXPECT_NEAR(y0, c.first.second, 1e-7) << c.name;
    const auto [xl, yl] = s.GetLastValues();
    EXPECT_NEAR(xl, c.last.first, 1e-7) << c.name;
    EXPECT_NEAR(yl, c.last.second, 1e-7) << c.name;
  }
}

TEST(LinearRegressionSeries, LeavesTheInnerSeriesLastPointOutOfTheFit) {
  // The first four points lie on y = 2x + 1; the outlier at the end is not fitted.
  LinearRegressionSeries s({.InnerSeries = Points({0, 1, 2, 3, 4}, {1, 3, 5, 7, 100})});
  // The excluded point still counts in Len and still gets a fitted y. The end index is min(0 + 5,
  // 4) = 4, so the fit covers indexes 0 to 3 and index 4 is extrapolated to 2 × 4 + 1 = 9.
  ASSERT_EQ(s.Len(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(s.GetValues(i).second, 2.0 * i + 1, 1e-9) << i;
  }
  EXPECT_NEAR(s.GetLastValues().second, 9, 1e-9);
}

TEST(RegressionSeries, WindowOperations) {
  struct Case {
    int limit, offset, innerLen;
    int getLimit, getOffset, len, end;
  };
  // Len and the end index are cut differently. For limit 10 and offset 95 over 100 points, Len is
  // min(10, 100 - 95) = 5 and the end is min(105, 99) = 99. With both at the largest int, offset
  // plus limit does not fit an int, yet the end must still come out as 99.
  const Case cases[] = {
      {0, 0, 100, 100, 0, 100, 99},
      {10, 10, 100, 10, 10, 10, 20},
      {10, 95, 100, 10, 95, 5, 99},    // cut by the end of the inner series
      {0, 100, 100, 100, 100, 0, 99},  // offset at the end: an empty window
      {0, 150, 100, 100, 150, 0, 99},
      {-5, -3, 100, 100, 0, 100, 99},  // negative values count as unset
      {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 100,
       std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0, 99},
      {0, 0, 0, 0, 0, 0, -1},
      {5, 2, 1, 5, 2, 0, 0},
  };
  for (const auto& c : cases) {
    // Both series read the same provider, so its counter covers the reads of either one, those
    // made for fitting included.
    const auto inner = std::make_shared<WatchedProvider>(c.innerLen);
    LinearRegressionSeries lin({.Limit = c.limit, .Offset = c.offset, .InnerSeries = inner});
    PolynomialRegressionSeries poly({.Limit = c.limit, .Offset = c.offset, .InnerSeries = inner});
    const std::string label =
        std::to_string(c.limit) + "/" + std::to_string(c.offset) + "/" + std::to_string(c.innerLen);
    EXPECT_EQ(lin.GetLimit(), c.getLimit) << label;
    EXPECT_EQ(lin.GetOffset(), c.getOffset) << label;
    EXPECT_EQ(lin.Len(), c.len) << label;
    EXPECT_EQ(lin.GetEndIndex(), c.end) << label;
    EXPECT_EQ(poly.GetLimit(), c.getLimit) << label;
    EXPECT_EQ(poly.GetOffset(), c.getOffset) << label;
    EXPECT_EQ(poly.Len(), c.len) << label;
    EXPECT_EQ(poly.GetEndIndex(), c.end) << label;

    // Reads at, past and before the window answer (0, 0) and never leave the inner series.
    for (int bad :
         {-1, c.len, c.len + 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
      // The extreme indexes matter because adding the offset to the largest int before checking
      // the range would overflow.
      EXPECT_EQ(lin.GetValues(bad), std::make_pair(0.0, 0.0)) << label << " @" << bad;
      EXPECT_EQ(poly.GetValues(bad), std::make_pair(0.0, 0.0)) << label << " @" << bad;
    }
    for (int i = 0; i < c.len; ++i) {
      (void)lin.GetValues(i);
      (void)poly.GetValues(i);
    }
    (void)lin.GetLastValues();
    (void)poly.GetLastValues();
    // Checked after the fits, the rejected indexes, the whole window and GetLastValues, so a stray
    // read in any of those steps shows up here.
    EXPECT_EQ(inner->OutOfBounds, 0) << label;
  }
}

TEST(RegressionSeries, UndeterminedFitsGiveNaNValues) {
  struct Case {
    std::string name;
    std::vector<double> xs, ys;
    int offset, degree;
    bool lineUndetermined;
  };
  // The end index is left out of the fit, so one point leaves nothing to fit and two points leave
  // one. Offset 3 over four points gives Len 1 but an end index of 3, hence an empty fit range. In
  // the cubic case indexes 0 to 2 are fitted: three points for four coefficients.
  const Case cases[] = {
      {"one point", {5}, {7}, 0, 1, true},
      {"fit over one point", {5, 6}, {7, 8}, 0, 1, true},
      {"identical x values", {3, 3, 3, 3, 3}, {1, 2, 3, 4, 5}, 0, 1, true},
      {"empty fit window", {1, 2, 3, 4}, {1, 2, 3, 4}, 3, 1, true},
      // Three fitted points determine a line but not a cubic.
      {"fewer points than coefficients", {1, 2, 3, 4}, {1, 4, 9, 16}, 0, 3, false},
  };
  for (const auto& c : cases) {
    const auto inner = Points(c.xs, c.ys);
    LinearRegressionSeries lin({.Offset = c.offset, .InnerSeries = inner});
    PolynomialRegressionSeries poly({.Offset = c.offset, .Degree = c.degree, .InnerSeries = inner});
    for (int i = 0; i < lin.Len(); ++i) {
      // The x comes straight from the inner series, so it stays exact even when no line can be
      // fitted.
      EXPECT_EQ(lin.GetValues(i).first, c.xs[static_cast<std::size_t>(i + c.offset)]) << c.name;
      EXPECT_EQ(std::isnan(lin.GetValues(i).second), c.lineUndetermined) << c.name << " @" << i;
      // Tests for not finite instead of NaN, because identical x values can also give the
      // polynomial infinite coefficients.
      EXPECT_FALSE(std::isfinite(poly.GetValues(i).second)) << c.name << " @" << i;
    }
    // No case sets a limit, so the end index is the last inner point whatever the offset.
    EXPECT_EQ(lin.GetLastValues().first, c.xs.back()) << c.name;
    EXPECT_EQ(std::isnan(lin.GetLastValues().second), c.lineUndetermined) << c.name;
    EXPECT_FALSE(std::isfinite(poly.GetLastValues().second)) << c.name;
  }

  // A negative degree cannot be fitted either.
  PolynomialRegressionSeries negative({.Degree = -1, .InnerSeries = Points({1, 2, 3}, {1, 2, 3})});
  EXPECT_TRUE(std::isnan(negative.GetValues(0).second));
}

TEST(RegressionSeries, WithoutAnInnerSeriesValidateFailsAndReadsAreZero) {
  LinearRegressionSeries lin;
  PolynomialRegressionSeries poly({.Degree = 2});
  ASSERT_TRUE(lin.Validate().has_value());
  EXPECT_STREQ(lin.Validate()->what(), "linear regression series requires InnerSeries to be set");
  ASSERT_TRUE(poly.Validate().has_value());
  EXPECT_STREQ(poly.Validate()->what(),
               "polynomial regression series requires InnerSeries to be set");
  // The casts give both list elements one pointer type; a braced list of two different types would
  // not compile here.
  for (const ValuesProvider* s :
       {static_cast<const ValuesProvider*>(&lin), static_cast<const ValuesProvider*>(&poly)}) {
    EXPECT_EQ(s->Len(), 0);
    EXPECT_EQ(s->GetValues(0), std::make_pair(0.0, 0.0));
  }
  // GetLastValues belongs to LastValuesProvider, so it is out of reach through the ValuesProvider
  // pointers of the loop.
  EXPECT_EQ(lin.GetLastValues(), std::make_pair(0.0, 0.0));
  EXPECT_EQ(poly.GetLastValues(), std::make_pair(0.0, 0.0));

  // An empty inner series validates but reads as zeros too.
  lin.InnerSeries = Points({}, {});
  EXPECT_FALSE(lin.Validate().has_value());
  EXPECT_EQ(lin.GetLastValues(), std::make_pair(0.0, 0.0));
}

TEST(RegressionSeries, FitOnceThenAnswerEachReadWithOneInnerRead) {
  // With 1000 points the end index is 999, so a fit reads indexes 0 to 998, which is 999 points.
  const auto inner = std::make_shared<WatchedProvider>(1000);
  LinearRegressionSeries lin({.InnerSeries = inner});
  PolynomialRegressionSeries poly({.Degree = 2, .InnerSeries = inner});
  for (const ValuesProvider* s :
       {static_cast<const ValuesProvider*>(&lin), static_cast<const ValuesProvider*>(&poly)}) {
    // The provider is shared, so the count is cleared before each series' first read, which is the
    // one that triggers its fit.
    inner->Reads = 0;
    // The provider answers 2 × index + 1, so index 10 gives 21. The degree 2 fit must find the
    // same line, with a quadratic term near zero.
    EXPECT_NEAR(s->GetValues(10).second, 21, 1e-6);
    const int fitReads = inner->Reads;
    EXPECT_GE(fitReads, 999);  // the fit read the window once
    EXPECT_LE(fitReads, 1001);
    for (int i = 0; i < 100; ++i)
      (void)s->GetValues(i);
    // One inner read per call, for the x; more would mean that the fit is being repeated.
    EXPECT_EQ(inner->Reads, fitReads + 100);
  }
}

TEST(PolynomialRegressionSeries, ReproducesAQuadratic) {
  const std::vector<double> xs = Steps(0, 99);
  std::vector<double> ys;
  for (double x : xs)
    ys.push_back(x * x);
  // The fit covers x from 0 to 98, so the value at x = 99, 9801, is extrapolated and not merely
  // reproduced.
  PolynomialRegressionSeries s({.Degree = 2, .InnerSeries = Points(xs, ys)});
  ASSERT_EQ(s.Len(), 100);
  for (int j = 0; j < 100; ++j) {
    EXPECT_EQ(s.GetValues(j).first, j);
    EXPECT_NEAR(s.GetValues(j).second, double(j) * j, 1e-6) << j;
  }
  EXPECT_EQ(s.GetLastValues().first, 99);
  EXPECT_NEAR(s.GetLastValues().second, 9801, 1e-6);

  // Degree 0 fits the mean of the fitted points.
  PolynomialRegressionSeries constant({.InnerSeries = Points({1, 2, 3, 4}, {2, 4, 6, 100})});
  // The last point is left out, so the mean is (2 + 4 + 6) / 3 = 4, and index 3 gets it too
  // although its own y is 100.
  EXPECT_NEAR(constant.GetValues(3).second, 4, 1e-9);
}

TEST(RegressionSeries, RenderDrawsTheFittedLineInTheMergedStyle) {
  const auto inner = Points({0, 1, 2, 3, 4}, {1, 3, 5, 7, 9});
  LinearRegressionSeries lin({.Style = {.StrokeWidth = 3}, .InnerSeries = inner});
  PolynomialRegressionSeries poly({.Style = {.StrokeWidth = 3}, .Degree = 1, .InnerSeries = inner});
  // Both ranges map one unit to 10 pixels, and y grows upwards from the bottom of the box. The
  // point (1, 3) lands at x = 10 and y = 80 - (3 - 1) × 10 = 60.
  const ContinuousRange xr({.Min = 0, .Max = 4, .Domain = 40});
  const ContinuousRange yr({.Min = 1, .Max = 9, .Domain = 80});
  const Color blue{0, 0, 255, 255};
  for (const Series* s : {static_cast<const Series*>(&lin), static_cast<const Series*>(&poly)}) {
    // A new renderer per series keeps the strokes of the first out of the count for the second.
    testing::FakeRenderer r;
    s->Render(r, NewBox(0, 0, 40, 80), xr, yr, Style{.StrokeWidth = 1, .StrokeColor = blue});
    const auto strokes = r.PaintsOf("Stroke");
    ASSERT_EQ(strokes.size(), 1u);
    // The width comes from the series' own style and the colour from the defaults, since the
    // series leaves its colour unset.
    EXPECT_EQ(strokes[0].State.StrokeWidth, 3);
    EXPECT_EQ(strokes[0].State.StrokeColor, blue);
    EXPECT_EQ(strokes[0].Path,
              (std::vector<std::string>{"M 0 80", "L 10 60", "L 20 40", "L 30 20", "L 40 0"}));
  }
}

}  // namespace
}  // namespace tickmark
