/*
 * Follows a line chart through its steps: ranges are taken from the series, checked, given
 * formatters and ticks, laid out into a canvas box and then drawn. The early tests call the step
 * functions directly and pass the result of one to the next; the later ones render a whole chart
 * through a fake renderer that records its calls, painted paths and texts. A fake font with fixed
 * text sizes lets the expected boxes be worked out by hand. Two kinds of failure are told apart:
 * bad input stops before any renderer call, while a bad range still saves the background.
 */
#include "tickmark/chart/chart.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <variant>

#include "tickmark/chart/internal/line_chart_layout.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {

namespace {

// The render context a layout step sees, over r, with the chart's own font and palette.
internal::RenderContext ContextFor(const Chart& c, Renderer& r) {
  // The font is passed on as the chart has it, so a chart without one gives a context without one.
  // The tests that need text sizes from the fake font set it on the chart.
  return {.R = r, .Font = c.Font, .Palette = c.GetColorPalette()};
}

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::shared_ptr<ContinuousSeries> Line(std::vector<double> xs, std::vector<double> ys,
                                       YAxisType axis = YAxisPrimary) {
  return Make<ContinuousSeries>(
      {.YAxis = axis, .XValues = std::move(xs), .YValues = std::move(ys)});
}

// A range as a caller would supply it: bounds but no domain, which is the length in pixels that
// layout fills in.
std::shared_ptr<ContinuousRange> RangeOf(double min, double max) {
  return Make<ContinuousRange>({.Min = min, .Max = max});
}

using testing::FakeFontPtr;

// Renders c with the fake renderer and its fake font; returns the error message, or "".
std::string RenderFake(Chart c, testing::FakeRenderer& r, std::ostringstream& out) {
  // The chart is a copy, so the fake font does not reach the caller's chart. With that font a text
  // is 7 pixels wide per character and 10 high, at font size 10 as at 18: "0.00" is 28 wide and
  // "Hello" 35.
  if (!c.Font) c.Font = FakeFontPtr();
  try {
    c.Render(testing::ProviderFor(r), out);
  } catch (const Error& e) {
    // Only Error becomes a message; an exception of another type passes through and fails the
    // test.
    return e.what();
  }
  return "";
}
// For tests that need the message alone: the recorded calls and the output are dropped.
std::string RenderFake(const Chart& c) {
  testing::FakeRenderer r;
  std::ostringstream out;
  return RenderFake(c, r, out);
}

TEST(Chart, GettersFallBackToTheDefaults) {
  const Chart unset;
  EXPECT_EQ(unset.GetWidth(), 1024);
  EXPECT_EQ(unset.GetHeight(), 400);
  EXPECT_EQ(unset.GetDPI(), 92);
  // The argument is the fallback for an unset DPI, in place of 92. A DPI set on the chart wins
  // over it, as the 128 below shows.
  EXPECT_EQ(unset.GetDPI(192), 192);
  EXPECT_EQ(unset.GetFont(), nullptr);
  // Compares addresses: the getter hands out the shared default palette itself, not a copy.
  EXPECT_EQ(&unset.GetColorPalette(), DefaultColorPalette.get());
  EXPECT_EQ((Chart{.Width = 1034}.GetWidth()), 1034);
  EXPECT_EQ((Chart{.Height = 50}.GetHeight()), 50);
  EXPECT_EQ((Chart{.DPI = 128}.GetDPI()), 128);
  EXPECT_EQ((Chart{.DPI = 128}.GetDPI(192)), 128);
  EXPECT_EQ((Chart{.Font = FakeFontPtr()}.GetFont()), FakeFontPtr());
}

TEST(Chart, CanvasBoxSitsInsideTheBackgroundPadding) {
  struct Case {
    Box padding;
    Box want;
  };
  // Sides are in the order top, left, right, bottom and count inwards from 1024 x 400, so a
  // padding of 6 gives right 1024 - 6 = 1018 and bottom 400 - 6 = 394. A zero in a plain Box means
  // unset and becomes 5; NewBox marks its zeros as intended.
  const Case cases[] = {
      {Box{}, Box{5, 5, 1019, 395}},
      {Box{6, 6, 6, 6}, Box{6, 6, 1018, 394}},
      {NewBox(0, 0, 0, 0), Box{0, 0, 1024, 400}},  // explicitly no padding
      {Box{0, 20, 0, 0}, Box{5, 20, 1019, 395}},   // unset sides keep 5
  };
  for (const auto& c : cases) {
    const Chart chart{.Background = {.Padding = c.padding}};
    const Box got = chart.Box();
    EXPECT_TRUE(got.Equals(c.want)) << got.String();
    EXPECT_FALSE(got.IsSet);
  }
}

TEST(Chart, BackgroundAndCanvasStylesOverrideThePalette) {
  const Color black{0, 0, 0, 255};
  const Chart chart{.Background = {.FillColor = black}, .Canvas = {.FillColor = black}};
  // Joins the styles by inheritance: a field set on the chart wins, and an unset one comes from
  // the palette's defaults.
  const auto background = [](const Chart& c) {
    return c.Background.InheritFrom(internal::BackgroundDefaults(c.GetColorPalette()));
  };
  const auto canvas = [](const Chart& c) {
    return c.Canvas.InheritFrom(internal::LineChartCanvasDefaults(c.GetColorPalette()));
  };
  EXPECT_EQ(background(chart).FillColor, black);
  EXPECT_EQ(canvas(chart).FillColor, black);
  EXPECT_EQ(background(Chart{}).FillColor, DefaultBackgroundColor);
  EXPECT_EQ(canvas(Chart{}).StrokeWidth, 0);
}

TEST(Chart, HasAxesWhenAnyAxisIsShown) {
  EXPECT_FALSE(internal::HasAxes(Chart{}));
  EXPECT_TRUE(internal::HasAxes(Chart{.XAxis = {.Style = StyleShow()}}));
  EXPECT_TRUE(internal::HasAxes(Chart{.YAxis = {.Style = StyleShow()}}));
  EXPECT_TRUE(internal::HasAxes(Chart{.YAxisSecondary = {.Style = StyleShow()}}));
}

// Two series on the primary axis and one on the secondary, with x and y bounds that come from
// different series, so a range built from one series alone would be wrong.
Chart ThreeSeries() {
  return Chart{.Series = {Line({-2, -1, 0, 1, 2}, {1, 2, 3, 4, 4.5}),
                          Line({1, 2, 3, 4, 5}, {-2.1, -1, 0, 1, 2}),
                          Line({1, 2, 3, 4, 5}, {10, 11, 12, 13, 14}, YAxisSecondary)}};
}

TEST(Chart, RangesComeFromTheVisibleSeriesPerAxis) {
  // The x range spans the series of both axes: -2 comes from the first and 5 from the other two.
  // The primary y range joins 4.5 from the first with -2.1 from the second, and 10 to 14 stays on
  // the secondary axis.
  const auto [x, y, ya] = internal::LineChartRanges(ThreeSeries());
  EXPECT_EQ(x->GetMin(), -2);
  EXPECT_EQ(x->GetMax(), 5);
  EXPECT_EQ(y->GetMin(), -2.1);
  EXPECT_EQ(y->GetMax(), 4.5);
  EXPECT_EQ(ya->GetMin(), 10);
  EXPECT_EQ(ya->GetMax(), 14);

  // Supplied ranges replace the data's bounds instead of widening them: x starts at 9.8 although
  // the data lies between -2 and 5.
  Chart supplied = ThreeSeries();
  supplied.XAxis.Range = RangeOf(9.8, 19.8);
  supplied.YAxis.Range = RangeOf(9.9, 19.9);
  supplied.YAxisSecondary.Range = RangeOf(9.7, 19.7);
  const auto [sx, sy, sya] = internal::LineChartRanges(supplied);
  EXPECT_EQ(sx, supplied.XAxis.Range);  // the caller's own object
  EXPECT_EQ(sx->GetMin(), 9.8);
  EXPECT_EQ(sy->GetMax(), 19.9);
  EXPECT_EQ(sya->GetMin(), 9.7);
}

// Bounds come from every point of long series (read in batches), an infinity winning over NaN and
// NaN over any number wherever in the series they stand.
TEST(Chart, RangesOfLongSeriesLetInfinityAndNaNThrough) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    int at;  // where the odd value goes (-1: nowhere)
    double odd;
    double wantMin, wantMax;  // y bounds; NaN for NaN
  };
  // One NaN turns both bounds into NaN. An infinity replaces just the bound on its own side:
  // -infinity at index 257 leaves the maximum at 599. The positions cover the first point, the
  // last one and some in between.
  const Case cases[] = {
      {-1, 0, -600, 599},     {300, kNaN, kNaN, kNaN}, {599, kNaN, kNaN, kNaN},
      {0, -kInf, -kInf, 599}, {500, kInf, -600, kInf}, {257, -kInf, -kInf, 599},
  };
  for (const auto& c : cases) {
    std::vector<double> xs, ys;
    for (int i = 0; i < 600; ++i) {
      xs.push_back(i);
      ys.push_back(i % 2 == 0 ? i : -i - 1);  // -600 at 599, 598 the largest even
    }
    // Moves the extremes to the ends of the series: -600 to index 1 and 599 to the last index. The
    // remaining values reach from -598 to 598, so skipping either the early or the last points
    // would give a wrong bound.
    ys[599] = 599;
    ys[1] = -600;
    if (c.at >= 0) ys[static_cast<std::size_t>(c.at)] = c.odd;
    const auto [x, y, ya] = internal::LineChartRanges(Chart{.Series = {Line(xs, ys)}});
    EXPECT_EQ(x->GetMin(), 0) << c.at;
    EXPECT_EQ(x->GetMax(), 599) << c.at;
    // NaN does not compare equal to itself, so a wanted NaN needs its own test.
    const auto same = [](double got, double want) {
      return std::isnan(want) ? std::isnan(got) : got == want;
    };
    EXPECT_TRUE(same(y->GetMin(), c.wantMin)) << c.at << ": " << y->GetMin();
    EXPECT_TRUE(same(y->GetMax(), c.wantMax)) << c.at << ": " << y->GetMax();
  }
}

TEST(Chart, RangesSkipInvisibleSeriesAndOtherAxesYValues) {
  Chart c{.Series = {Line({0, 1}, {0, 1}),
                     Make<ContinuousSeries>({.Style = {.StrokeWidth = 1},  // set, not shown
                                             .XValues = {-100, 100},
                                             .YValues = {-100, 100}}),
                     Line({-5, 7}, {500, 600}, static_cast<YAxisType>(4))}};
  // The hidden series would have stretched x to -100 and 100. The third is on neither y axis, so
  // its 500 and 600 appear in no y range, and the secondary range stays zero for want of a series.
  const auto [x, y, ya] = internal::LineChartRanges(c);
  EXPECT_EQ(x->GetMin(), -5);  // the odd axis' x values still count
  EXPECT_EQ(x->GetMax(), 7);
  EXPECT_EQ(y->GetMin(), 0);
  EXPECT_EQ(y->GetMax(), 1);
  EXPECT_TRUE(ya->IsZero());
}

TEST(Chart, ShownYAxisRoundsDataBoundsToWholeUnits) {
  Chart c{.YAxis = {.Style = StyleShow()}, .Series = {Line({0, 1}, {1.33, 8.77})}};
  const auto [x, y, ya] = internal::LineChartRanges(c);
  // The minimum is rounded down and the maximum up, so the data stays inside the range. The
  // comparison has a tolerance because multiples of 0.1 are not exact in a double.
  EXPECT_NEAR(y->GetMin(), 1.3, 1e-12);  // unit 0.1 for a span of 7.44
  EXPECT_NEAR(y->GetMax(), 8.8, 1e-12);
  EXPECT_EQ(x->GetMax(), 1);  // x is never rounded
}

TEST(Chart, ExplicitTicksDecideTheBounds) {
  Chart c = ThreeSeries();
  // The ticks outrank even a supplied range: -5 to 5 is set here, yet the minimum becomes 0, the
  // lowest tick.
  c.YAxis.Range = RangeOf(-5, 5);
  c.YAxis.Ticks = {{0, "Zero"}, {1, "1.0"}, {2, "2.0"}, {3, "3.0"}, {4, "4.0"}, {5, "Five"}};
  c.Series.pop_back();  // nothing on the secondary axis
  {
    // The block limits x, y and ya to this check, so the same names can be bound again below.
    const auto [x, y, ya] = internal::LineChartRanges(c);
    EXPECT_EQ(y->GetMin(), 0);
    EXPECT_EQ(y->GetMax(), 5);
    EXPECT_TRUE(ya->IsZero());
  }
  // The ticks are out of order on purpose: the bounds are the smallest and the largest, not the
  // first and the last. They also count with no series on the axis and without the axis being
  // shown.
  c.YAxisSecondary.Ticks = {{20, "20"}, {10, "10"}, {15, "15"}};
  const auto [x, y, ya] = internal::LineChartRanges(c);
  EXPECT_EQ(ya->GetMin(), 10);
  EXPECT_EQ(ya->GetMax(), 20);
}

TEST(Chart, BoundedValuesArePreferredAndBothBoundsCount) {
  // Offers its values in two ways, as a plain series and as (x, lower, upper) triples. The two
  // disagree, so the resulting range tells which one was read.
  struct Band : ContinuousSeries, BoundedValuesProvider {
    int Len() const override { return 2; }
    std::tuple<double, double, double> GetBoundedValues(int i) const override {
      return {double(i), -10.0 * (i + 1), 10.0 * (i + 1)};
    }
  };
  auto band = std::make_shared<Band>();
  band->XValues = {100, 200};  // read through GetValues only, which the chart must not prefer
  band->YValues = {100, 200};
  // The second point is (1, -20, 20), so x ends at 1, where XValues would give 200. Both y values
  // of a point have to enter the range: reading one of them would lose either -20 or 20.
  const auto [x, y, ya] = internal::LineChartRanges(Chart{.Series = {band}});
  EXPECT_EQ(x->GetMax(), 1);
  EXPECT_EQ(y->GetMin(), -20);
  EXPECT_EQ(y->GetMax(), 20);
}

TEST(Chart, CheckRangesReportsTheFirstBadDelta) {
  struct Case {
    std::vector<double> xs, ys;
    std::string want;
  };
  // An empty message means the ranges are usable, even with a span as small as 0.04. Two equal
  // infinities must report infinite, although infinity minus infinity is NaN, so testing the
  // difference for NaN first would give the wrong message.
  const Case cases[] = {
      {{1, 2}, {3.1, 3.14}, ""},
      {{1, 2}, {3.14, 3.14}, "zero y-range delta"},
      {{1, 1}, {1, 2}, "zero x-range delta; there needs to be at least (2) values"},
      {{1, kInf}, {1, 2}, "infinite x-range delta"},
      {{1, kNaN}, {1, 2}, "nan x-range delta"},
      {{kNaN, 1}, {1, 2}, "nan x-range delta"},
      {{1, 2}, {kInf, kInf}, "infinite y-range delta"},
      {{1, 2}, {-kInf, 1}, "infinite y-range delta"},
      {{1, 2}, {kNaN, kNaN}, "nan y-range delta"},
      {{1, 2, 3}, {1, kNaN, 3}, "nan y-range delta"},
      {{1, 2, 3, 4, 5}, {kInf, kInf, kInf, kInf, kInf}, "infinite y-range delta"},
  };
  for (const auto& c : cases) {
    const Chart chart{.Series = {Line(c.xs, c.ys)}};
    const auto err = internal::CheckLineChartRanges(chart, internal::LineChartRanges(chart));
    EXPECT_EQ(err ? std::string(err->what()) : "", c.want) << ::testing::PrintToString(c.ys);
  }
  // The y data is flat, but the range in use is the supplied 0 to 5. The check looks at that
  // range, so flat data is no error here.
  Chart supplied{.XAxis = {.Range = RangeOf(0, 10)},
                 .YAxis = {.Range = RangeOf(0, 5)},
                 .Series = {Line({1, 2}, {3.14, 3.14})}};
  EXPECT_FALSE(internal::CheckLineChartRanges(supplied, internal::LineChartRanges(supplied)));
}

TEST(Chart, SecondaryRangeIsCheckedOnlyWithSecondarySeries) {
  // The primary ranges are valid, so the check gets as far as the secondary one, where 5 - 5 is 0.
  // Charts without a secondary series have a zero secondary range too and pass, as the test above
  // shows.
  Chart c{.Series = {Line({1, 2}, {1, 2}), Line({1, 2}, {5, 5}, YAxisSecondary)}};
  auto err = internal::CheckLineChartRanges(c, internal::LineChartRanges(c));
  ASSERT_TRUE(err);
  EXPECT_STREQ(err->what(), "zero secondary y-range delta");
  // A single NaN is enough to fail the secondary range, and a single infinity after it; the good
  // value 5 does not rescue it.
  c.Series[1] = Line({1, 2}, {kNaN, 5}, YAxisSecondary);
  err = internal::CheckLineChartRanges(c, internal::LineChartRanges(c));
  ASSERT_TRUE(err);
  EXPECT_STREQ(err->what(), "nan secondary y-range delta");
  c.Series[1] = Line({1, 2}, {kInf, 5}, YAxisSecondary);
  err = internal::CheckLineChartRanges(c, internal::LineChartRanges(c));
  ASSERT_TRUE(err);
  EXPECT_STREQ(err->what(), "infinite secondary y-range delta");
  // Invisible secondary series still ask for the check: their range stays zero.
  c.Series[1] = Make<ContinuousSeries>(
      {.Style = {.StrokeWidth = 1}, .YAxis = YAxisSecondary, .XValues = {1}, .YValues = {1}});
  err = internal::CheckLineChartRanges(c, internal::LineChartRanges(c));
  ASSERT_TRUE(err);
  EXPECT_STREQ(err->what(), "zero secondary y-range delta");
}

TEST(Chart, ValueFormattersComeFromSeriesThenAxes) {
  const ValueFormatter a = [](const FormatValue&) { return std::string("a"); };
  const ValueFormatter b = [](const FormatValue&) { return std::string("b"); };
  // The second series sets no x formatter and sits on the secondary axis, so the test can see both
  // which series decides x and which y formatter goes to which axis.
  Chart c{.Series = {Make<ContinuousSeries>({.XValueFormatter = a, .YValueFormatter = a}),
                     Make<ContinuousSeries>({.YAxis = YAxisSecondary, .YValueFormatter = b})}};
  {
    const auto [xf, yf, yfa] = internal::LineChartFormatters(c);
    EXPECT_EQ(xf(1.0), "1.00");  // the later series' default x formatter wins
    EXPECT_EQ(yf(1.0), "a");
    EXPECT_EQ(yfa(1.0), "b");
  }
  // A formatter on the axis takes the place of the one the series gave: x changes from "1.00" to
  // "b" and y from "a" to "b".
  c.XAxis.ValueFormatter = b;
  c.YAxis.ValueFormatter = b;
  const auto [xf, yf, yfa] = internal::LineChartFormatters(c);
  EXPECT_EQ(xf(1.0), "b");
  EXPECT_EQ(yf(1.0), "b");

  const auto [txf, tyf, tyfa] = internal::LineChartFormatters(Chart{
      .Series = {Make<TimeSeries>({.XValues = {Time::FromUnixNanos(0, absl::UTCTimeZone())}})}});
  EXPECT_EQ(txf(Time::FromUnixNanos(0, absl::UTCTimeZone())), "1970-01-01");
  // With no series on the secondary axis its formatter is empty, so code must test it before
  // calling it.
  EXPECT_FALSE(tyfa);
}

TEST(Chart, AxesTicksForEveryShownAxis) {
  Chart c = ThreeSeries();
  // The domain is set by hand because no layout has run here, and the number of labels that fit
  // depends on the length in pixels.
  c.XAxis = {.Style = StyleShow(),
             .Range = Make<ContinuousRange>({.Min = 0, .Max = 10, .Domain = 500})};
  c.YAxis = {.Style = StyleShow(),
             .Range = Make<ContinuousRange>({.Min = 0, .Max = 10, .Domain = 300})};
  c.YAxisSecondary = {.Style = StyleShow(),
                      .Range = Make<ContinuousRange>({.Min = 0, .Max = 10, .Domain = 300})};
  testing::FakeRenderer r;
  const auto [xt, yt, yta] = internal::LineChartTicks(
      c, ContextFor(c, r), internal::LineChartRanges(c), internal::LineChartFormatters(c));
  EXPECT_FALSE(xt.empty());
  EXPECT_FALSE(yt.empty());
  EXPECT_FALSE(yta.empty());
  // Hiding the axis empties its ticks although its range is still there.
  c.YAxis.Style.Show = false;
  EXPECT_TRUE(internal::LineChartTicks(c, ContextFor(c, r), internal::LineChartRanges(c),
                                       internal::LineChartFormatters(c))
                  .Y.empty());
}

TEST(Chart, RenderReportsBadInputBeforeDrawing) {
  struct Case {
    Chart chart;
    std::string want;
  };
  // A null series counts as none. A series whose style is set but not shown gives a different
  // message, which points to the missing .Show. The smallest int stands for the extreme negative
  // size.
  const Case cases[] = {
      {Chart{}, "please provide at least one series"},
      {Chart{.Series = {nullptr}}, "please provide at least one series"},
      {Chart{.Series = {Make<ContinuousSeries>(
                 {.Style = {.StrokeWidth = 2}, .XValues = {1, 2}, .YValues = {1, 2}})}},
       "must have (1) visible series; make sure if you set a style, you set .Show = true"},
      {Chart{.Width = -1, .Series = {Line({1, 2}, {1, 2})}},
       "chart width and height must be positive"},
      {Chart{.Height = std::numeric_limits<int>::min(), .Series = {Line({1, 2}, {1, 2})}},
       "chart width and height must be positive"},
  };
  for (const auto& c : cases) {
    testing::FakeRenderer r;
    std::ostringstream out;
    EXPECT_EQ(RenderFake(c.chart, r, out), c.want);
    // Not even SetDPI is recorded, so these checks have to come before the first use of the
    // renderer.
    EXPECT_TRUE(r.Calls.empty()) << c.want;
    EXPECT_TRUE(out.str().empty()) << c.want;
  }
}

TEST(Chart, RenderReportsAMissingRenderer) {
  const Chart c{.Font = FakeFontPtr(), .Series = {Line({1, 2}, {1, 2})}};
  std::ostringstream out;
  // A default-constructed provider and one that returns null must end in the same Error instead of
  // a crash.
  for (const RendererProvider& rp : {RendererProvider{}, RendererProvider([](int, int) {
                                       return std::unique_ptr<Renderer>();
                                     })}) {
    try {
      c.Render(rp, out);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "renderer provider returned no renderer");
    }
  }
  // An Error thrown by the provider itself reaches the caller with its message unchanged.
  const RendererProvider failing = [](int, int) -> std::unique_ptr<Renderer> {
    throw Error("provider says no");
  };
  try {
    c.Render(failing, out);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "provider says no");
  }
}

TEST(Chart, RangeErrorsStillWriteTheBackground) {
  struct Case {
    Chart chart;
    std::string want;
  };
  // The bad range may come from the data or from the caller, as with -infinity to infinity on the
  // y axis. A single point fails on x first, since its smallest and largest x are equal.
  const Case cases[] = {
      {Chart{.Series = {Line({1, 2, 3, 4, 5}, {kInf, kInf, kInf, kInf, kInf})}},
       "infinite y-range delta"},
      {Chart{.YAxis = {.Range = RangeOf(-kInf, kInf)}, .Series = {Line({1, 2}, {1, 2})}},
       "infinite y-range delta"},
      {Chart{.Series = {Line({kNaN, kNaN}, {1, 2})}}, "nan x-range delta"},
      {Chart{.XAxis = {.Style = StyleShow()},
             .YAxis = {.Style = StyleShow()},
             .Series = {Line({1, 2}, {kNaN, 2})}},
       "nan y-range delta"},
      {Chart{.Series = {Line({1}, {1})}},
       "zero x-range delta; there needs to be at least (2) values"},
      // Only an annotation series: no values, so the bounds stay at their sentinels.
      {Chart{.Series = {Make<AnnotationSeries>({.Annotations = {{.Label = "a"}}})}},
       "infinite x-range delta"},
  };
  for (const auto& c : cases) {
    testing::FakeRenderer r;
    std::ostringstream out;
    EXPECT_EQ(RenderFake(c.chart, r, out), c.want);
    // ASSERT ends the test here when nothing was painted, since the next check reads the first
    // entry.
    ASSERT_FALSE(r.Paints.empty()) << c.want;
    EXPECT_THAT(r.Paints[0].Path,
                ElementsAre("M 0 0", "L 1024 0", "L 1024 400", "L 0 400", "L 0 0"));
    EXPECT_EQ(r.Paints.size(), 1u) << c.want;  // nothing but the background
    // The renderer was still saved, so the caller gets both the picture of the background and the
    // error.
    EXPECT_EQ(out.str(), "fake") << c.want;
  }
}

// The canvas the chart drew (its second box) after layout.
Box CanvasOf(const testing::FakeRenderer& r) {
  // Relies on the background being the first paint and the canvas the second. at() throws if the
  // render stopped before the canvas, so a test should first check that the render succeeded.
  const auto& path = r.Paints.at(1).Path;  // M l t, L r t, L r b, L l b, L l t
  int l = 0, t = 0, rr = 0, b = 0;
  // Two opposite corners are enough. "M 5 5" gives left and top, and the third command, "L 1019
  // 395", gives right and bottom; a Box takes them as top, left, right, bottom.
  std::sscanf(path.at(0).c_str(), "M %d %d", &l, &t);
  std::sscanf(path.at(2).c_str(), "L %d %d", &rr, &b);
  return Box{t, l, rr, b};
}

// The layout is a value computed for any box: the render draws the canvas of the layout for the
// chart's own box, and a layout for a smaller box keeps the canvas, the ranges' domains and the
// ticks inside that box.
TEST(Chart, LayoutIsAValueForAGivenBox) {
  const Chart c{.XAxis = {.Style = StyleShow()},
                .YAxis = {.Style = StyleShow()},
                .Font = FakeFontPtr(),
                .Series = {Line({0, 10}, {0, 5})}};
  // The chart is drawn by one renderer and laid out with another, so the two canvases agree only
  // if the layout depends on nothing left over from drawing.
  testing::FakeRenderer drawn;
  std::ostringstream out;
  c.Render(testing::ProviderFor(drawn), out);

  testing::FakeRenderer r;
  const auto own = internal::LayOutLineChart(c, ContextFor(c, r), c.Box());
  ASSERT_TRUE(std::holds_alternative<internal::LineChartLayout>(own));
  EXPECT_TRUE(std::get<internal::LineChartLayout>(own).Canvas.Equals(CanvasOf(drawn)));

  // Top 100, left 50, right 600, bottom 300: an area of 550 x 200 that does not start at the
  // origin, so a layout that assumed (0, 0) would show.
  const Box bounds{100, 50, 600, 300};
  const auto laidOut = internal::LayOutLineChart(c, ContextFor(c, r), bounds);
  ASSERT_TRUE(std::holds_alternative<internal::LineChartLayout>(laidOut));
  const auto& layout = std::get<internal::LineChartLayout>(laidOut);
  EXPECT_GE(layout.Canvas.Top, bounds.Top);
  EXPECT_GE(layout.Canvas.Left, bounds.Left);
  EXPECT_LT(layout.Canvas.Right, bounds.Right);    // the y axis' labels are right of the canvas
  EXPECT_LT(layout.Canvas.Bottom, bounds.Bottom);  // the x axis' labels are under it
  // The domain has to be that of the final canvas, after the labels took their room; otherwise
  // points would be mapped to pixels outside it.
  EXPECT_EQ(layout.Ranges.X->GetDomain(), layout.Canvas.Width());
  EXPECT_EQ(layout.Ranges.Y->GetDomain(), layout.Canvas.Height());
  EXPECT_FALSE(layout.Ticks.X.empty());
  EXPECT_FALSE(layout.Ticks.Y.empty());
  EXPECT_TRUE(layout.Ticks.YSecondary.empty());

  // A range error is a value too.
  const Chart flat{.Series = {Line({1, 1}, {1, 2})}};
  // The variant carries the Error instead of throwing it, which lets a caller finish its
  // background before reporting it, as the range error test sees from outside.
  const auto failed = internal::LayOutLineChart(flat, ContextFor(flat, r), flat.Box());
  ASSERT_TRUE(std::holds_alternative<Error>(failed));
  EXPECT_STREQ(std::get<Error>(failed).what(),
               "zero x-range delta; there needs to be at least (2) values");
}

TEST(Chart, RenderDrawsInOrderAndWorksOnACopy) {
  // Kept in a variable so that the test can see what rendering writes into it.
  auto xrange = Make<ContinuousRange>({.Min = 0, .Max = 10});
  std::vector<std::string> seen;
  Chart c{.Title = "Hello",
          .TitleStyle = StyleShow(),
          .XAxis = {.Style = StyleShow(), .Range = xrange},
          .YAxis = {.Style = StyleShow()},
          .YAxisSecondary = {.Style = StyleShow()},
          .Font = FakeFontPtr(),
          .Series = {Line({0, 10}, {0, 1}), Line({0, 10}, {5, 6}, YAxisSecondary)},
          .Elements = {[&seen](Renderer&, const Box& canvas, const Style& defaults) {
            seen.push_back(canvas.String());
            EXPECT_EQ(defaults.Font, FakeFontPtr());
          }}};
  testing::FakeRenderer r;
  std::ostringstream out;
  int width = 0, height = 0;
  c.Render(testing::ProviderFor(r, &width, &height), out);
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 400);
  // The DPI has to be set before anything is measured or drawn, and Save comes last, exactly once.
  EXPECT_EQ(r.Calls.front(), "SetDPI 92");
  EXPECT_EQ(r.Calls.back(), "Save");
  EXPECT_EQ(r.Saves, 1);
  ASSERT_EQ(seen.size(), 1u);

  // The caller's record is unchanged, except for the range it supplied.
  EXPECT_EQ(c.YAxisSecondary.AxisType, YAxisPrimary);
  // Copying a chart copies the pointer to a range, not the range, so the canvas width written
  // during layout shows up in the caller's object. A range shared by two charts would hold the
  // width of the last one rendered.
  EXPECT_EQ(xrange->Domain, CanvasOf(r).Width());
  EXPECT_GT(xrange->Domain, 800);

  // Background, canvas, then axes; the two series are the strokes in the palette's colours.
  ASSERT_GE(r.Paints.size(), 2u);
  EXPECT_EQ(r.Paints[0].Op, "FillStroke");
  EXPECT_EQ(r.Paints[1].Op, "FillStroke");
  std::vector<Color> seriesColors;
  // Each series has two points, so its line is a path of two commands. Axis lines can have the
  // same length and are told apart by their colour.
  for (const auto& p : r.PaintsOf("Stroke")) {
    if (p.Path.size() == 2 && p.State.StrokeColor != DefaultAxisColor) {
      seriesColors.push_back(p.State.StrokeColor);
    }
  }
  EXPECT_THAT(seriesColors, ElementsAre(GetDefaultColor(0), GetDefaultColor(1)));

  // The title comes after the series, unrotated and centred: "Hello" is 35 x 10.
  ASSERT_FALSE(r.Texts.empty());
  // The last text recorded, so axis labels come before the title. Its x takes half of 35 as 17, in
  // whole pixels.
  const auto& title = r.Texts.back();
  EXPECT_EQ(title.Body, "Hello");
  EXPECT_EQ(title.X, 495);  // 512 - 17
  EXPECT_EQ(title.Y, 20);   // 10 + 10
  EXPECT_EQ(title.State.FontSize, 18);
  EXPECT_FALSE(title.Rotation.has_value());
}

TEST(Chart, CanvasShrinksToFitTheAxesAndAnnotations) {
  const auto series = Line({0, 10}, {0, 10});
  struct Case {
    Chart chart;
    Box want;
  };
  // The boxes are top, left, right, bottom. With an x axis, left is 5 + 14 = 19, right 1019 - 17 =
  // 1002 and bottom 395 - 20 = 375. With a y axis, right is 1019 - 45 = 974, and top and bottom
  // each give up 5, half a label's height. The secondary axis mirrors this: its labels are on the
  // left, so left is 5 + 45 = 50.
  const Case cases[] = {
      {Chart{.Series = {series}}, Box{5, 5, 1019, 395}},
      // X labels are 10 high and 10 below the canvas; the first ("0.00", 28 wide) and the last
      // ("10.00", 35 wide) are centred on the canvas edges, so the canvas gives up half of each.
      {Chart{.XAxis = {.Style = StyleShow()}, .Series = {series}}, Box{5, 19, 1002, 375}},
      // Y labels: 10 out plus "10.00" = 45 to the right; half a label above the top tick.
      {Chart{.YAxis = {.Style = StyleShow()}, .Series = {series}}, Box{10, 5, 974, 390}},
      {Chart{.YAxisSecondary = {.Style = StyleShow()},
             .Series = {series, Line({0, 10}, {0, 10}, YAxisSecondary)}},
       Box{10, 50, 1019, 390}},
      // An annotation at the top right pushes the canvas in by its callout.
      {Chart{.Series = {series,
                        Make<AnnotationSeries>(
                            {.Annotations = {{.Label = "abc", .XValue = 10, .YValue = 10}}})}},
       Box{15, 5, 977, 395}},  // 5 + 5 + 21 + 10 + the stroke width 1 = 42 right of 1019
  };
  for (const auto& c : cases) {
    testing::FakeRenderer r;
    std::ostringstream out;
    // ASSERT, because after an error there may be no canvas for CanvasOf to read.
    ASSERT_EQ(RenderFake(c.chart, r, out), "");
    const Box got = CanvasOf(r);
    EXPECT_TRUE(got.Equals(c.want)) << got.String() << " want " << c.want.String();
  }
}

TEST(Chart, WideChartsCapTheTicksAndStillRender) {
  // 200,000 pixels would hold about 5,700 labels; the axis draws 1,025.
  testing::FakeRenderer r;
  std::ostringstream out;
  const Chart c{
      .Width = 200000, .XAxis = {.Style = StyleShow()}, .Series = {Line({0, 1e-9}, {0, 1})}};
  ASSERT_EQ(RenderFake(c, r, out), "");
  // The chart has no title and shows no y axis, so the recorded texts are the x labels alone. The
  // limit counts the steps between ticks, hence one more label than that.
  EXPECT_EQ(r.Texts.size(), static_cast<std::size_t>(MaxIntermediateTicks) + 1);
}

TEST(Chart, TinyChartsRenderWithoutCrashing) {
  // The default padding takes 5 from each side, 10 in all, so even the largest of these sizes
  // leaves no room for a canvas, before the title, names, labels and annotation ask for theirs.
  // Rendering must still end without an error.
  for (int size : {1, 2, 10}) {
    const Chart c{
        .Title = "t",
        .TitleStyle = StyleShow(),
        .Width = size,
        .Height = size,
        .XAxis = {.Name = "x", .NameStyle = StyleShow(), .Style = StyleShow()},
        .YAxis = {.Name = "y", .NameStyle = StyleShow(), .Style = StyleShow()},
        .Series = {Line({0, 1}, {0, 1}),
                   Make<AnnotationSeries>({.Annotations = {{.Label = "note", .XValue = 1}}})}};
    EXPECT_EQ(RenderFake(c), "") << size;
  }
}

TEST(Chart, ValidateSeriesReturnsTheFirstError) {
  EXPECT_FALSE(
      internal::ValidateSeries({Line(std::vector<double>(10, 1), std::vector<double>(10, 1))}));
  // The null entry is skipped, not reported. The error comes from the series behind it, which has
  // ten x values and no y values.
  const auto err = internal::ValidateSeries({nullptr, Line(std::vector<double>(10, 1), {})});
  ASSERT_TRUE(err);
  EXPECT_STREQ(err->what(), "continuous series must have yvalues set");
}

TEST(Chart, SeriesDefaultsFollowThePalettePosition) {
  const Chart c{.Font = FakeFontPtr()};
  // Positions past the end of the default palette wrap around: position 6 gets the same colour as
  // position 1. Line and dots share that colour.
  const Style s = internal::LineChartSeriesDefaults(c.GetColorPalette(), c.Font, 6);
  EXPECT_EQ(s.StrokeColor, GetDefaultColor(1));
  EXPECT_EQ(s.DotColor, GetDefaultColor(1));
  EXPECT_EQ(s.StrokeWidth, 1);
  EXPECT_EQ(s.FontSize, 10);
  EXPECT_EQ(s.Font, FakeFontPtr());
  // The colour follows the palette the chart names, not the default one, at the same position.
  const Chart alternate{.ColorPalette = AlternateColorPalette};
  EXPECT_EQ(
      internal::LineChartSeriesDefaults(alternate.GetColorPalette(), alternate.Font, 6).StrokeColor,
      GetAlternateColor(6));
}

}  // namespace
}  // namespace tickmark
