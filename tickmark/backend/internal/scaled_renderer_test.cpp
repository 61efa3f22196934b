/*
 * These tests wrap a FakeRenderer, which records the calls it receives, in a ScaledRenderer and
 * compare what comes out at either end. Drawing calls go down through a ForwardingRenderer and
 * must arrive multiplied by the scale; measurements come back up and must be divided by it.
 */
#include "tickmark/backend/internal/scaled_renderer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark::internal {
namespace {

TEST(ScaledRenderer, MultipliesEveryPixelQuantity) {
  struct Case {
    const char* name;
    double scale;
    std::function<void(Renderer&)> call;
    std::string recorded;  // the target's last call
  };
  // The rounded case pins halves going up: 3 * 1.5 = 4.5 becomes 5 and 5 * 1.5 = 7.5 becomes 8. In
  // the saturating case 2^30 * 4 = 2^32 does not fit an int, so the limits are expected instead of
  // a wrapped value.
  const Case cases[] = {
      {"move", 2, [](Renderer& r) { r.MoveTo(3, -4); }, "M 6 -8"},
      {"line, rounded", 1.5, [](Renderer& r) { r.LineTo(3, 5); }, "L 5 8"},
      {"quad", 2, [](Renderer& r) { r.QuadCurveTo(1, 2, 3, 4); }, "Q 2 4 6 8"},
      {"arc", 2, [](Renderer& r) { r.ArcTo(5, 6, 1.5, 2, 0, 1); }, "ArcTo 10 12 3 4 0 1"},
      {"circle", 3, [](Renderer& r) { r.Circle(1.5, 2, 3); }, "Circle 4.5 6 9"},
      {"stroke width", 2, [](Renderer& r) { r.SetStrokeWidth(1.5); }, "SetStrokeWidth 3"},
      {"dashes", 2,
       [](Renderer& r) {
         r.SetStrokeDashArray({4, 1.5});
       },
       "SetStrokeDashArray [8,3]"},
      {"font size", 2, [](Renderer& r) { r.SetFontSize(9); }, "SetFontSize 18"},
      {"text", 2, [](Renderer& r) { r.Text("a", 7, 9); }, "Text a 14 18"},
      {"far coordinates saturate", 4, [](Renderer& r) { r.MoveTo(1 << 30, -(1 << 30)); },
       "M 2147483647 -2147483648"},
      {"DPI passes through", 2, [](Renderer& r) { r.SetDPI(144); }, "SetDPI 144"},
  };
  for (const Case& c : cases) {
    testing::FakeRenderer target;
    ScaledRenderer r(std::make_unique<testing::ForwardingRenderer>(target), c.scale);
    c.call(r);
    // Calling back() on an empty vector is undefined, so a call that never arrived must stop the
    // test here.
    ASSERT_FALSE(target.Calls.empty()) << c.name;
    EXPECT_EQ(target.Calls.back(), c.recorded) << c.name;
  }
}

TEST(ScaledRenderer, MeasuresTextInItsOwnUnits) {
  testing::FakeRenderer target(7, 10);  // 7 by 10 pixels a code point at the target's size
  ScaledRenderer r(std::make_unique<testing::ForwardingRenderer>(target), 2);
  const Box b = r.MeasureText("abc");
  EXPECT_EQ(b.Width(), 11);  // 21 / 2, rounded
  EXPECT_EQ(b.Height(), 5);
}

}  // namespace
}  // namespace tickmark::internal
