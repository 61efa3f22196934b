/*
 * Checks the stacked-area layers from their numbers through to their drawn paths, and the band
 * series alongside them. Most stacked cases start from the small stack built by Stack, whose
 * columns sum to 8, 4 and 0, so one fixture covers an ordinary column, a column with an empty top
 * layer and an all-zero column. Drawing is checked through a fake renderer that records each paint
 * with its style state and path.
 */
#include "tickmark/series/stacked_area_series.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "tickmark/core/continuous_range.hpp"
#include "tickmark/series/band_series.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;
using ::testing::Property;
using ::testing::StrEq;

using Bounds = std::tuple<double, double, double>;

// Returns a fresh, mutable stack on each call, so a test can damage its copy without touching
// another's.
std::shared_ptr<AreaStack> Stack(bool percent) {
  return std::make_shared<AreaStack>(AreaStack{
      .XValues = {0, 1, 2}, .Layers = {{1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, .Percent = percent});
}

TEST(StackedAreaSeries, EachLayerSpansTheSumsBelowAndThroughIt) {
  struct Case {
    bool percent;
    int layer;
    std::vector<Bounds> bounds;
  };
  // Layer 2 at x 0 lies on 1 + 3 = 4 and reaches 8. In percent form those become 50 and 100. The
  // scales 100 / 8 = 12.5 and 100 / 4 = 25 are exact in binary, which lets the test compare
  // doubles for equality.
  const Case cases[] = {
      {false, 0, {{0, 1, 0}, {1, 2, 0}, {2, 0, 0}}},
      {false, 2, {{0, 8, 4}, {1, 4, 4}, {2, 0, 0}}},
      // Each x scaled to 100; an x whose layers sum to 0 stays at 0.
      {true, 0, {{0, 12.5, 0}, {1, 50, 0}, {2, 0, 0}}},
      {true, 1, {{0, 50, 12.5}, {1, 100, 50}, {2, 0, 0}}},
      {true, 2, {{0, 100, 50}, {1, 100, 100}, {2, 0, 0}}},
  };
  for (const Case& c : cases) {
    StackedAreaSeries s({.Stack = Stack(c.percent), .Layer = c.layer});
    ASSERT_EQ(s.Len(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(s.GetBoundedValues(i), c.bounds[static_cast<std::size_t>(i)])
          << c.percent << " layer " << c.layer << " x " << i;
    }
  }
}

TEST(StackedAreaSeries, RaggedOrMissingLayersAreErrors) {
  auto ragged = Stack(false);
  // Layer 1 keeps two values against three x values.
  ragged->Layers[1].pop_back();
  struct Case {
    StackedAreaSeries::Fields fields;
    const char* message;
  };
  // The last case selects layer 0, which is itself complete, yet still reports layer 1, because
  // validation covers the whole stack.
  const Case cases[] = {
      {{}, "stacked area series requires Stack to be set"},
      {{.Stack = Stack(false), .Layer = 3}, "stacked area layer 3 does not exist"},
      {{.Stack = Stack(false), .Layer = -1}, "stacked area layer -1 does not exist"},
      {{.Stack = ragged}, "stacked area layer 1 has 2 values for 3 x values"},
  };
  for (const Case& c : cases) {
    const StackedAreaSeries s(c.fields);
    EXPECT_THAT(s.Validate(), Optional(Property(&Error::what, StrEq(c.message))));
    EXPECT_LE(s.Len(), 3);  // reads stay inside the shortest list
  }
  // Layer 1 reads the shortened list, so its length drops to 2.
  EXPECT_EQ(StackedAreaSeries({.Stack = ragged, .Layer = 1}).Len(), 2);
}

TEST(StackedAreaSeries, LayersNamedInOrderAndTopEdgeStroked) {
  // Two names for three layers leave the last one unnamed.
  const auto layers = StackedAreaLayers(Stack(false), {"a", "b"});
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[1]->GetName(), "b");
  EXPECT_EQ(layers[2]->GetName(), "");
  testing::FakeRenderer r;
  // A 20 by 100 canvas maps x 0, 1, 2 to pixels 0, 10, 20. Layer 1 has tops 4, 4, 0 on a range of
  // 0 to 10, giving y pixels 60, 60, 100.
  layers[1]->Render(r, Box{0, 0, 20, 100}, ContinuousRange({.Min = 0, .Max = 2, .Domain = 20}),
                    ContinuousRange({.Min = 0, .Max = 10, .Domain = 100}),
                    Style{.StrokeWidth = 1, .StrokeColor = {9, 9, 9, 255}});
  const auto fills = r.PaintsOf("FillStroke");
  ASSERT_EQ(fills.size(), 1u);
  // No fill colour is given, so the stroke colour is used at a quarter of its alpha: 255 / 4
  // rounds to 64.
  EXPECT_EQ(fills[0].State.FillColor, (Color{9, 9, 9, 64}));
  EXPECT_EQ(fills[0].State.StrokeWidth, 0);  // the area itself has no outline
  const auto strokes = r.PaintsOf("Stroke");
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_THAT(strokes[0].Path, ElementsAre("M 0 60", "L 10 60", "L 20 100"));
}

TEST(BandSeries, SpansLowerToUpperAndChecksLengths) {
  const BandSeries band({.XValues = {1, 2}, .LowerValues = {0, -1}, .UpperValues = {3, 4}});
  EXPECT_EQ(band.Len(), 2);
  EXPECT_EQ(band.GetBoundedValues(1), Bounds(2, 4, -1));
  // Index 2 is one past the end and yields zeros.
  EXPECT_EQ(band.GetBoundedValues(2), Bounds(0, 0, 0));
  EXPECT_FALSE(band.Validate().has_value());
  EXPECT_THAT(
      BandSeries({.XValues = {1, 2}, .LowerValues = {0}, .UpperValues = {3, 4}}).Validate(),
      Optional(Property(&Error::what,
                        StrEq("band series needs as many lower and upper values as x values"))));
  EXPECT_THAT(BandSeries(BandSeries::Fields{}).Validate(),
              Optional(Property(&Error::what, StrEq("band series must have xvalues set"))));
}

}  // namespace
}  // namespace tickmark
