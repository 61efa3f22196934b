// End-to-end renders of pie charts through the SVG back-end and the embedded font.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tickmark/backend/colors.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/testing/pie_values_test.hpp"
#include "tickmark/testing/svg_elements_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

using testing::RenderSvg;

// The number of arc commands in a path's d attribute.
int ArcCount(const std::string& d) {
  // Counts capital letters only, which is enough for paths written with absolute arc commands.
  int n = 0;
  for (char c : d)
    n += c == 'A';
  return n;
}

TEST(PieChartSvg, SevenSlicesWithLabels) {
  const PieChart chart{.Canvas = {.FillColor = ColorLightGray}, .Values = testing::SevenSlices()};
  const testing::SvgElements svg(RenderSvg(chart));
  ASSERT_TRUE(svg.WellFormed);
  EXPECT_EQ(svg.RootName, "svg");
  EXPECT_EQ(svg.RootAttrs.at("width"), "1024");
  EXPECT_EQ(svg.RootAttrs.at("height"), "1024");
  const auto paths = svg.Named("path");
  ASSERT_EQ(paths.size(), 9u);  // background, canvas, seven slices
  EXPECT_THAT(paths[1].Attrs.at("style"), HasSubstr("fill:rgba(239,239,239,1.0)"));
  for (std::size_t i = 2; i < paths.size(); ++i) {
    const std::string& d = paths[i].Attrs.at("d");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the path must begin at the centre.
    EXPECT_EQ(d.rfind("M 512 512", 0), 0u) << d;
    EXPECT_EQ(ArcCount(d), 1) << d;
    EXPECT_THAT(paths[i].Attrs.at("style"), HasSubstr("stroke-width:5")) << i;
  }
  // Texts come out in drawing order, which for labels is the order of the slices.
  EXPECT_THAT(svg.Texts(), ElementsAre("Blue", "Green", "Gray", "Orange", "HEANG", "??", "!!"));
}

TEST(PieChartSvg, SingleValueIsAFullDiscOfTwoHalfArcs) {
  // The box inside the padding runs from 5 to 295, which gives the centre 150 and the radius 145
  // used below.
  const std::string out =
      RenderSvg<PieChart>({.Width = 300, .Height = 300, .Values = {{.Value = 3}}});
  const testing::SvgElements svg(out);
  ASSERT_TRUE(svg.WellFormed);
  const auto paths = svg.Named("path");
  ASSERT_EQ(paths.size(), 3u);
  const std::string& d = paths[2].Attrs.at("d");
  // An SVG arc whose two end points coincide is not drawn at all, so a full circle has to be split
  // into two arcs.
  EXPECT_EQ(ArcCount(d), 2) << d;
  // Around (150, 150) with radius 145: from 3 o'clock to 9 o'clock and back, no radius drawn.
  EXPECT_THAT(d, HasSubstr("M 295 150"));
  // The trailing flags are large-arc 0 and sweep 1; with y pointing down, sweep 1 runs clockwise.
  EXPECT_THAT(d, HasSubstr("A 145 145 0.00 0 1 5 150"));
  EXPECT_THAT(d, HasSubstr("A 145 145 0.00 0 1 295 150"));
  // The centre must not turn up in the path, or a radius would have been drawn.
  EXPECT_THAT(d, Not(HasSubstr("150 150")));
}

TEST(PieChartSvg, LabelsAndTitleAreEscaped) {
  const std::string out =
      RenderSvg<PieChart>({.Title = "Shares <&> \"quoted\"",
                           .TitleStyle = StyleShow(),
                           .Values = {{.Label = "a<b", .Value = 1},
                                      {.Label = "\xff\xfe bad utf-8 & more", .Value = 2}}});
  // The second label starts with two bytes that cannot occur in UTF-8, so parsing the output also
  // proves that they did not break the XML.
  const testing::SvgElements svg(out);
  ASSERT_TRUE(svg.WellFormed) << out;
  const auto texts = svg.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "a<b");
  // Only the readable tail is checked; what stands in for the bad bytes is left open.
  EXPECT_THAT(texts[1], HasSubstr("bad utf-8 & more"));
  // The title is the last text because it is drawn after the labels.
  EXPECT_EQ(texts[2], "Shares <&> \"quoted\"");
}

TEST(PieChartSvg, LongTitleWrapsInsideTheChart) {
  const std::string title =
      "A rather long title that cannot possibly fit on one line of a small pie chart";
  // The values carry no labels, so the text elements found below are all lines of the title.
  const testing::SvgElements svg(RenderSvg<PieChart>({.Title = title,
                                                      .TitleStyle = StyleShow(),
                                                      .Width = 300,
                                                      .Height = 300,
                                                      .Values = {{.Value = 1}, {.Value = 2}}}));
  ASSERT_TRUE(svg.WellFormed);
  const auto texts = svg.Named("text");
  ASSERT_GT(texts.size(), 1u);
  std::string joined;
  for (const auto& t : texts) {
    // The chart box starts at x 5, so a line further left would have run out of it.
    EXPECT_GE(std::stoi(t.Attrs.at("x")), 5) << t.Text;
    joined += (joined.empty() ? "" : " ") + t.Text;
  }
  // Joining the lines with single spaces has to give back the title, which shows that wrapping
  // lost no word and split none.
  EXPECT_EQ(joined, title);
}

}  // namespace
}  // namespace tickmark
