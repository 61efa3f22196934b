#include "tickmark/drawing/internal/ft_line_builder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace tickmark::drawing {
namespace {

// Records the spans of one rasterisation.
class SpanRecorder final : public Painter {
 public:
  std::vector<Span> spans;
  void Paint(std::span<const Span> s, bool) override {
    spans.insert(spans.end(), s.begin(), s.end());
  }
  void SetColor(Color) override {}
};

std::vector<Span> FillRect(double x0, double y0, double x1, double y1) {
  Rasterizer r(8, 4);
  FtLineBuilder b(r);
  b.MoveTo(x0, y0);
  b.LineTo(x1, y0);
  b.LineJoin();
  b.LineTo(x1, y1);
  b.LineTo(x0, y1);
  b.Close();  // the rasteriser closes the contour itself
  b.End();
  SpanRecorder p;
  r.Rasterize(p);
  return p.spans;
}

TEST(FtLineBuilder, FeedsTheRasteriserIn26Dot6) {
  EXPECT_EQ(FillRect(1, 1, 3, 2), (std::vector<Span>{{1, 1, 3, 255}}));
  // 2.5078 pixels is 160.5 in 26.6, truncated to 160: exactly half of pixel 2 is covered.
  const std::vector<Span> half = FillRect(0, 0, 2.5078, 1);
  ASSERT_EQ(half.size(), 2u);
  EXPECT_EQ(half[0], (Span{0, 0, 2, 255}));
  EXPECT_EQ(half[1].X0, 2);
  EXPECT_NEAR(half[1].Alpha, 128, 1);
}

TEST(FtLineBuilder, SaturatesHugeAndNonFiniteCoordinates) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double x0, y0, x1, y1;
    std::vector<Span> want;
  };
  const Case cases[] = {
      // Huge values saturate at the Fixed26 limits, far outside the target, which clips them.
      {"huge right edge", 6, 1, 1e300, 2, {{1, 6, 8, 255}}},
      {"infinite corner",
       -kInf,
       -kInf,
       kInf,
       kInf,
       {{0, 0, 8, 255}, {1, 0, 8, 255}, {2, 0, 8, 255}, {3, 0, 8, 255}}},
      // NaN gives 0.
      {"NaN left edge", kNaN, 0, 2, 1, {{0, 0, 2, 255}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FillRect(c.x0, c.y0, c.x1, c.y1), c.want) << c.name;
}

// Edges beyond the Fixed26 range are cut where they leave it, not bent by saturating their ends:
// a far triangle whose saturated corners would enclose the target covers none of it (each such
// edge of a stroke a billion pixels wide would cost a cell a row), and one around the target
// covers all of it.
TEST(FtLineBuilder, CutsEdgesBeyondTheFixedRange) {
  struct Case {
    const char* name;
    std::array<double, 6> triangle;
    std::vector<Span> want;
  };
  const Case cases[] = {
      {"far beside the target", {-4e9, 1e10, 1e10, -4e9, 1e10, 1e10}, {}},
      {"far around the target",
       {-1e10, -1e10, 1e10, -1e10, 0, 1e10},
       {{0, 0, 8, 255}, {1, 0, 8, 255}, {2, 0, 8, 255}, {3, 0, 8, 255}}},
  };
  for (const Case& c : cases) {
    Rasterizer r(8, 4);
    FtLineBuilder b(r);
    const auto& t = c.triangle;
    b.MoveTo(t[0], t[1]);
    b.LineTo(t[2], t[3]);
    b.LineTo(t[4], t[5]);
    b.End();
    SpanRecorder p;
    r.Rasterize(p);
    EXPECT_EQ(p.spans, c.want) << c.name;
  }
}

}  // namespace
}  // namespace tickmark::drawing
