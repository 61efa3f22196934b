#include "tickmark/series/element.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

std::shared_ptr<ContinuousSeries> Line() {
  return Make<ContinuousSeries>({.XValues = {1, 2}, .YValues = {1, 2}});
}

// A line chart hands its elements the series and series defaults of the render in progress, with
// the font in use: the embedded default font when the record sets none.
TEST(Element, LineChartElementsSeeTheSeriesOfTheRender) {
  const auto a = Line();
  const auto b = Line();
  int calls = 0;
  Chart chart{.Series = {a, nullptr, b}};
  chart.Elements.push_back([&](Renderer&, const ElementContext& c) {
    ++calls;
    ASSERT_EQ(c.Series.size(), 3u);
    EXPECT_EQ(c.Series[0], a);
    EXPECT_EQ(c.Series[1], nullptr);
    EXPECT_EQ(c.Series[2], b);
    EXPECT_EQ(c.Defaults.Font, GetDefaultFont());
    ASSERT_TRUE(c.SeriesDefaults);
    const Style third = c.SeriesDefaults(2);
    EXPECT_EQ(third.StrokeColor, DefaultColorPalette->GetSeriesColor(2));
    EXPECT_EQ(third.Font, GetDefaultFont());
    EXPECT_FALSE(c.CanvasBox.IsZero());
  });
  testing::FakeRenderer r;
  std::ostringstream out;
  chart.Render(testing::ProviderFor(r), out);
  EXPECT_EQ(calls, 1);
}

// Bar and pie charts have no series to tell; elements taking the canvas box and defaults, and
// empty elements in either form, work as before.
TEST(Element, EveryFormOfElementIsDrawnOrSkipped) {
  std::vector<std::string> seen;
  const std::function<void(Renderer&, const Box&, const Style&)> none;
  const BarChart chart{.Font = testing::FakeFontPtr(),
                       .Bars = {{.Value = 1}, {.Value = 2}},
                       .Elements = {[&](Renderer&, const Box& canvas, const Style& d) {
                                      seen.push_back("box " + canvas.String());
                                      EXPECT_EQ(d.Font, testing::FakeFontPtr());
                                    },
                                    Renderable(), none,
                                    [&](Renderer&, const ElementContext& c) {
                                      seen.push_back("context " + c.CanvasBox.String());
                                      EXPECT_TRUE(c.Series.empty());
                                      EXPECT_FALSE(c.SeriesDefaults);
                                    }}};
  EXPECT_FALSE(chart.Elements[1]);
  EXPECT_FALSE(chart.Elements[2]);
  testing::FakeRenderer r;
  std::ostringstream out;
  chart.Render(testing::ProviderFor(r), out);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].substr(4), seen[1].substr(8));  // the same canvas box for both
}

}  // namespace
}  // namespace tickmark
