// End-to-end renders of bar charts through the SVG back-end and the embedded font.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/testing/svg_elements_test.hpp"

namespace tickmark {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using testing::RenderSvg;

// Each call returns a fresh chart, so a test may change its labels and title freely. With no range
// or ticks set, the value axis runs from 1.00 to 5.00, and the unset Height renders as 400.
BarChart Labelled() {
  return {.Title = "Test Title",
          .TitleStyle = StyleShow(),
          .Width = 1024,
          .XAxis = StyleShow(),
          .YAxis = {.Style = StyleShow()},
          .Bars = {{.Label = "One", .Value = 1},
                   {.Label = "Two", .Value = 2},
                   {.Label = "Three", .Value = 3},
                   {.Label = "Four", .Value = 4},
                   {.Label = "Five", .Value = 5}}};
}

TEST(BarChartSvg, LabelledBarsWithBothAxesAndATitle) {
  const std::string out = RenderSvg(Labelled());
  const testing::SvgElements svg(out);
  ASSERT_TRUE(svg.WellFormed) << out.substr(0, 300);
  EXPECT_EQ(svg.RootAttrs.at("width"), "1024");
  EXPECT_EQ(svg.RootAttrs.at("height"), "400");
  const auto texts = svg.Texts();
  for (const char* label : {"One", "Two", "Three", "Four", "Five", "Test Title", "1.00", "5.00"}) {
    EXPECT_THAT(texts, Contains(label));
  }
  // Background and five bars are filled; the first bar has no height.
  int filled = 0;
  for (const auto& p : svg.Named("path")) {
    if (p.Attrs.at("style").find("fill:none") == std::string::npos) ++filled;
  }
  EXPECT_EQ(filled, 6);
}

TEST(BarChartSvg, WrappedLabelsStayInsideTheImage) {
  BarChart chart = Labelled();
  chart.Bars[1].Label = "a label long enough to wrap over several lines under its bar";
  const testing::SvgElements svg(RenderSvg(chart));
  ASSERT_TRUE(svg.WellFormed);
  int pieces = 0;
  for (const auto& t : svg.Named("text")) {
    // The title is skipped by its text and the value labels by their decimal point, which leaves
    // the bar labels to be held to y 390 or above.
    if (t.Text == "Test Title" || t.Text.find('.') != std::string::npos) continue;
    EXPECT_LE(std::stoi(t.Attrs.at("y")), 400 - 10) << t.Text;
    // The long label has "label" near its start and "bar" at its end, so left unwrapped it would
    // count as one piece.
    if (t.Text.find("label") != std::string::npos || t.Text.find("bar") != std::string::npos) {
      ++pieces;
    }
  }
  EXPECT_GE(pieces, 2);
}

TEST(BarChartSvg, LabelsAreEscaped) {
  BarChart chart = Labelled();
  chart.Bars[0].Label = "<b>&amp;</b>";
  // 0xC3 opens a two-byte UTF-8 sequence that 0x28 cannot continue, so the output must stay
  // well-formed despite invalid input.
  chart.Bars[1].Label = "\xc3\x28 bad";
  chart.Title = "Q&A \"quoted\"";
  const std::string out = RenderSvg(chart);
  const testing::SvgElements svg(out);
  ASSERT_TRUE(svg.WellFormed) << out;
  EXPECT_THAT(svg.Texts(), Contains("<b>&amp;</b>"));
  EXPECT_THAT(svg.Texts(), Contains("Q&A \"quoted\""));
}

TEST(BarChartSvg, ManyBarsFillTheCanvas) {
  Values bars;
  for (int i = 0; i < 300; ++i)
    bars.push_back({.Value = static_cast<double>(i % 17)});
  const testing::SvgElements svg(
      RenderSvg<BarChart>({.YAxis = {.Style = StyleShow()}, .Bars = bars}));
  ASSERT_TRUE(svg.WellFormed);
  // One background, 300 bars, the axis line with an extra mark at its foot, and one tick mark per
  // text. No title or bar labels are drawn, so the texts are all value labels.
  EXPECT_EQ(svg.Named("path").size(), 1u + 300u + 2u + svg.Texts().size());
}

}  // namespace
}  // namespace tickmark
