#include "tickmark/drawing/internal/rasterizer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace tickmark::drawing {
namespace {

struct Pt {
  double X, Y;
};

// Collects the spans into a per-pixel alpha grid, checking the order the painter contract
// promises: rows ascending, spans within a row ascending and disjoint, inside the target.
class GridPainter final : public Painter {
 public:
  GridPainter(int w, int h) : w_(w), h_(h), alpha_(static_cast<std::size_t>(w) * h, 0) {}

  void Paint(std::span<const Span> spans, bool done) override {
    EXPECT_FALSE(done_) << "Paint after done";
    ++calls_;
    for (const Span& s : spans) {
      EXPECT_TRUE(s.Y >= 0 && s.Y < h_ && s.X0 >= 0 && s.X0 < s.X1 && s.X1 <= w_)
          << "span " << s.Y << ": " << s.X0 << ".." << s.X1;
      EXPECT_GT(s.Alpha, 0);
      EXPECT_TRUE(s.Y > lastY_ || (s.Y == lastY_ && s.X0 >= lastX1_)) << "span out of order";
      lastY_ = s.Y;
      lastX1_ = s.X1;
      ++spans_;
      for (int x = std::max(s.X0, 0); x < std::min(s.X1, w_); ++x)
        At(x, s.Y) = s.Alpha;
    }
    done_ = done;
  }
  void SetColor(Color) override {}

  int& At(int x, int y) { return alpha_[static_cast<std::size_t>(y) * w_ + x]; }
  [[nodiscard]] bool Done() const { return done_; }
  [[nodiscard]] int SpanCount() const { return spans_; }
  [[nodiscard]] int PaintCalls() const { return calls_; }
  [[nodiscard]] double Total() const {
    double sum = 0;
    for (int a : alpha_)
      sum += a / 255.0;
    return sum;
  }

 private:
  int w_, h_;
  std::vector<int> alpha_;
  bool done_ = false;
  int lastY_ = -1, lastX1_ = 0, spans_ = 0, calls_ = 0;
};

void AddPolygon(Rasterizer& r, const std::vector<Pt>& pts) {
  r.Start(ToFixed26(pts[0].X), ToFixed26(pts[0].Y));
  for (std::size_t i = 1; i < pts.size(); ++i)
    r.Add(ToFixed26(pts[i].X), ToFixed26(pts[i].Y));
}

std::vector<Pt> Rect(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::vector<Pt> Reversed(std::vector<Pt> pts) {
  std::reverse(pts.begin(), pts.end());
  return pts;
}

// The area of a convex polygon inside the pixel (px, py): Sutherland-Hodgman against the four
// sides of the pixel, then the shoelace formula.
double PixelArea(const std::vector<Pt>& poly, int px, int py) {
  std::vector<Pt> cur = poly;
  const auto clip = [&](auto inside, auto cross) {
    std::vector<Pt> out;
    for (std::size_t i = 0; i < cur.size(); ++i) {
      const Pt a = cur[i], b = cur[(i + 1) % cur.size()];
      if (inside(a)) out.push_back(a);
      if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
    cur = out;
  };
  const auto atX = [](Pt a, Pt b, double x) {
    return Pt{x, a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X)};
  };
  const auto atY = [](Pt a, Pt b, double y) {
    return Pt{a.X + (b.X - a.X) * (y - a.Y) / (b.Y - a.Y), y};
  };
  const double x0 = px, x1 = px + 1, y0 = py, y1 = py + 1;
  clip([&](Pt p) { return p.X >= x0; }, [&](Pt a, Pt b) { return atX(a, b, x0); });
  clip([&](Pt p) { return p.X <= x1; }, [&](Pt a, Pt b) { return atX(a, b, x1); });
  clip([&](Pt p) { return p.Y >= y0; }, [&](Pt a, Pt b) { return atY(a, b, y0); });
  clip([&](Pt p) { return p.Y <= y1; }, [&](Pt a, Pt b) { return atY(a, b, y1); });
  double area = 0;
  for (std::size_t i = 0; i < cur.size(); ++i) {
    const Pt a = cur[i], b = cur[(i + 1) % cur.size()];
    area += a.X * b.Y - b.X * a.Y;
  }
  return std::abs(area) / 2;
}

// Rasterises disjoint convex polygons and compares every pixel with its exact covered area, for
// the polygons as they reach the rasteriser (corners truncated to 1/64 pixel).
void ExpectExactCoverage(int w, int h, std::vector<std::vector<Pt>> polys, bool nonZero,
                         const std::string& name) {
  Rasterizer r(w, h);
  r.SetNonZero(nonZero);
  for (auto& poly : polys) {
    for (Pt& p : poly)
      p = {ToFixed26(p.X) / 64.0, ToFixed26(p.Y) / 64.0};
    AddPolygon(r, poly);
  }
  GridPainter g(w, h);
  r.Rasterize(g);
  EXPECT_TRUE(g.Done()) << name;
  int bad = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double area = 0;
      for (const auto& poly : polys)
        area += PixelArea(poly, x, y);
      const int want = static_cast<int>(std::lround(area * 255));
      if (std::abs(g.At(x, y) - want) > 1 && bad++ < 5) {
        ADD_FAILURE() << name << ": pixel (" << x << ", " << y << ") alpha " << g.At(x, y)
                      << ", want " << want;
      }
    }
  }
}

TEST(Rasterizer, RectanglesCoverTheirExactArea) {
  struct Case {
    const char* name;
    double x0, y0, x1, y1;
  };
  const Case cases[] = {
      {"pixel aligned", 2, 3, 7, 6},
      {"half pixels", 0.5, 0.5, 2.5, 2.5},
      {"quarter pixels", 1.25, 1.75, 4.75, 2.25},
      {"inside one pixel", 3.25, 3.25, 3.75, 3.5},
      {"one pixel", 4, 4, 5, 5},
      {"whole image", 0, 0, 10, 8},
      {"over every side", -3.5, -2.25, 12.5, 9.75},
      {"thin horizontal", 0.5, 4.4, 9.5, 4.6},
      {"thin vertical", 4.4, 0.5, 4.6, 7.5},
  };
  for (const Case& c : cases) {
    for (bool nonZero : {false, true}) {
      const auto rect = Rect(c.x0, c.y0, c.x1, c.y1);
      ExpectExactCoverage(10, 8, {rect}, nonZero, c.name);
      ExpectExactCoverage(10, 8, {Reversed(rect)}, nonZero, std::string(c.name) + " reversed");
    }
  }
}

TEST(Rasterizer, HalfPixelSquareHasHalfEdgesAndQuarterCorners) {
  Rasterizer r(4, 4);
  AddPolygon(r, Rect(0.5, 0.5, 2.5, 2.5));
  GridPainter g(4, 4);
  r.Rasterize(g);
  const int want[4][4] = {{64, 128, 64, 0}, {128, 255, 128, 0}, {64, 128, 64, 0}, {0, 0, 0, 0}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(g.At(x, y), want[y][x]) << x << ", " << y;
  }
}

TEST(Rasterizer, PixelAlignedSquareGivesOneSpanPerRow) {
  Rasterizer r(20, 20);
  AddPolygon(r, Rect(3, 2, 15, 12));
  GridPainter g(20, 20);
  r.Rasterize(g);
  EXPECT_EQ(g.SpanCount(), 10);
  EXPECT_EQ(g.Total(), 120);
}

TEST(Rasterizer, RandomTrianglesCoverTheirExactArea) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(-4, 36);
  for (int i = 0; i < 60; ++i) {
    const std::vector<Pt> tri = {
        {coord(rng), coord(rng)}, {coord(rng), coord(rng)}, {coord(rng), coord(rng)}};
    ExpectExactCoverage(32, 32, {tri}, i % 2 == 0, "triangle " + std::to_string(i));
  }
}

TEST(Rasterizer, CrowdedRowsCoverTheirExactArea) {
  // Rows with hundreds of cells a few pixels apart are summed per pixel rather than sorted; the
  // sparse rows above and below them are sorted. Both give the exact areas.
  std::vector<std::vector<Pt>> slivers;
  for (int i = 0; i < 120; ++i) {
    const double x = i * 0.5;
    slivers.push_back({{x + 0.05, 2.1}, {x + 0.45, 2.3}, {x + 0.2, 5.9}});
  }
  slivers.push_back({{1.5, 0.2}, {62.5, 1.3}, {3.5, 1.9}});
  slivers.push_back({{0.5, 6.5}, {63.5, 7.5}, {0.5, 7.9}});
  for (bool nonZero : {false, true})
    ExpectExactCoverage(64, 8, slivers, nonZero, "slivers");
}

TEST(Rasterizer, TriangleTotalCoverageIsItsArea) {
  const std::vector<Pt> tri = {{1.3, 2.7}, {97.1, 20.2}, {40.6, 88.9}};
  Rasterizer r(100, 100);
  AddPolygon(r, tri);
  GridPainter g(100, 100);
  r.Rasterize(g);
  const double area = std::abs((tri[1].X - tri[0].X) * (tri[2].Y - tri[0].Y) -
                               (tri[2].X - tri[0].X) * (tri[1].Y - tri[0].Y)) /
                      2;
  EXPECT_NEAR(g.Total(), area, area * 1e-3);
}

TEST(Rasterizer, FillRulesOnNestedSquares) {
  struct Case {
    bool sameDirection, nonZero;
    int inner;
  };
  const Case cases[] = {
      {true, false, 0},
      {true, true, 255},
      {false, false, 0},
      {false, true, 0},
  };
  for (const Case& c : cases) {
    Rasterizer r(12, 12);
    r.SetNonZero(c.nonZero);
    AddPolygon(r, Rect(1, 1, 11, 11));
    const auto inner = Rect(4, 4, 8, 8);
    AddPolygon(r, c.sameDirection ? inner : Reversed(inner));
    GridPainter g(12, 12);
    r.Rasterize(g);
    const std::string name = std::string(c.sameDirection ? "same" : "opposite") + " direction, " +
                             (c.nonZero ? "non-zero" : "even-odd");
    EXPECT_EQ(g.At(5, 5), c.inner) << name;
    EXPECT_EQ(g.At(2, 2), 255) << name;
    EXPECT_EQ(g.At(0, 0), 0) << name;
    EXPECT_EQ(g.Total(), 100 - 16 + (c.inner ? 16 : 0)) << name;
  }
}

TEST(Rasterizer, EvenOddFoldsHigherWindings) {
  // Same-direction squares stacked to winding 4 (even: unpainted under even-odd) and, on a
  // half-pixel strip, 5 (odd: painted), so that pixel is half covered under even-odd.
  for (bool nonZero : {false, true}) {
    Rasterizer r(6, 6);
    r.SetNonZero(nonZero);
    for (int i = 0; i < 3; ++i)
      AddPolygon(r, Rect(1, 1, 5, 5));
    AddPolygon(r, Rect(0, 0, 6, 6));
    AddPolygon(r, Rect(1.5, 1, 2, 5));
    GridPainter g(6, 6);
    r.Rasterize(g);
    EXPECT_EQ(g.At(3, 3), nonZero ? 255 : 0) << nonZero;    // winding 4
    EXPECT_EQ(g.At(0, 0), 255) << nonZero;                  // winding 1
    EXPECT_EQ(g.At(1, 2), nonZero ? 255 : 128) << nonZero;  // half at 4, half at 5
  }
}

// The rectangle [0, x1] x [y0, y1] extended left of the image by a side of 100 edges that zigzag
// between x = -10 and x = -500, up and down, over the rows.
std::vector<Pt> LeftZigzag(double y0, double x1, double y1) {
  std::vector<Pt> pts = {{-10, y0}, {x1, y0}, {x1, y1}, {-10, y1}};
  for (int i = 1; i < 100; ++i) {
    const double t = i % 2 == 0 ? 0.9 : 0.1;
    pts.push_back({i % 2 == 0 ? -10.0 : -500.0, y1 - (y1 - y0) * (t + i) / 100});
  }
  return pts;
}

TEST(Rasterizer, ShapesOutsideTheImageKeepTheirWinding) {
  constexpr double kHuge = 1e9;  // saturates in 26.6
  struct Case {
    const char* name;
    std::vector<Pt> poly;
    double x0, y0, x1, y1;  // the covered part of the 10 x 10 image
  };
  const Case cases[] = {
      {"left of the image", Rect(-50, 2, -10, 6), 0, 0, 0, 0},
      {"right of the image", Rect(10, 2, 30, 6), 0, 0, 0, 0},
      {"above the image", Rect(2, -20, 6, -1), 0, 0, 0, 0},
      {"below the image", Rect(2, 10, 6, 30), 0, 0, 0, 0},
      {"reaching in from the left", Rect(-1000, 2, 5.5, 6), 0, 2, 5.5, 6},
      {"reaching out to the right", Rect(3.5, 2, 1000, 6), 3.5, 2, 10, 6},
      {"huge square", Rect(-kHuge, -kHuge, kHuge, kHuge), 0, 0, 10, 10},
      {"huge band", Rect(-kHuge, 4.25, kHuge, 6.75), 0, 4.25, 10, 6.75},
      {"huge column", Rect(2.5, -kHuge, 3.5, kHuge), 2.5, 0, 3.5, 10},
      {"crossing left and right", {{-20, 3}, {30, 3}, {30, 5}, {-20, 5}}, 0, 3, 10, 5},
      // Edges left of the image count on its left side, each in its rows' fractions.
      {"slanted sides far left",
       {{-50, 2.25}, {5.5, 2.25}, {5.5, 6.625}, {-10, 6.625}},
       0,
       2.25,
       5.5,
       6.625},
      {"reversed, from the left", Reversed(Rect(-1000, 2.5, 5.5, 7.125)), 0, 2.5, 5.5, 7.125},
      {"a zigzag left of the image", LeftZigzag(1.25, 5.5, 8.75), 0, 1.25, 5.5, 8.75},
  };
  for (const Case& c : cases) {
    Rasterizer r(10, 10);
    AddPolygon(r, c.poly);
    GridPainter g(10, 10);
    r.Rasterize(g);
    const auto want = Rect(c.x0, c.y0, c.x1, c.y1);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) {
        const int a = c.x1 > c.x0 ? static_cast<int>(std::lround(PixelArea(want, x, y) * 255)) : 0;
        EXPECT_NEAR(g.At(x, y), a, 1) << c.name << " at " << x << ", " << y;
      }
    }
  }
}

TEST(Rasterizer, SlantedEdgesThroughTheImageFromFarAway) {
  // Half-planes bounded by y = x + 0.5 whose corners lie at the limits of 26.6: the slope
  // survives the clipping, so each pixel gets the area below the diagonal.
  constexpr double kFar = 3e7;
  const std::vector<Pt> half = {{-kFar, -kFar + 0.5}, {kFar, kFar + 0.5}, {-kFar, kFar + 0.5}};
  for (bool nonZero : {false, true}) {
    ExpectExactCoverage(16, 16, {half}, nonZero, "far half-plane");
    ExpectExactCoverage(16, 16, {Reversed(half)}, nonZero, "far half-plane reversed");
  }
  const std::vector<Pt> steep = {{-5, -kFar}, {12.5, kFar}, {-5, kFar}};
  ExpectExactCoverage(16, 16, {steep}, true, "steep edge from far above to far below");
}

TEST(Rasterizer, ExtremeFixedPointInputNeverOverflows) {
  constexpr Fixed26 kMin = std::numeric_limits<Fixed26>::min();
  constexpr Fixed26 kMax = std::numeric_limits<Fixed26>::max();
  const Fixed26 values[] = {kMin, kMin + 1, -1, 0, 1, 320, kMax - 1, kMax};
  std::mt19937 rng(3);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(values) - 1);
  Rasterizer r(5, 5);
  for (int i = 0; i < 200; ++i) {
    r.Start(values[pick(rng)], values[pick(rng)]);
    for (int k = 0; k < 4; ++k)
      r.Add(values[pick(rng)], values[pick(rng)]);
    GridPainter g(5, 5);
    r.Rasterize(g);  // GridPainter checks every span lies inside the image
    EXPECT_TRUE(g.Done());
    r.Clear();
  }
  // The full fixed-point plane covers the image exactly.
  r.Start(kMin, kMin);
  r.Add(kMax, kMin);
  r.Add(kMax, kMax);
  r.Add(kMin, kMax);
  GridPainter g(5, 5);
  r.Rasterize(g);
  EXPECT_EQ(g.Total(), 25);
}

TEST(Rasterizer, ManyEdgesFormACircle) {
  constexpr int kEdges = 100000;
  constexpr double kR = 120, kC = 150;
  Rasterizer r(300, 300);
  r.SetNonZero(true);
  std::vector<Pt> circle;
  for (int i = 0; i < kEdges; ++i) {
    const double t = 2 * std::numbers::pi * i / kEdges;
    circle.push_back({kC + kR * std::cos(t), kC + kR * std::sin(t)});
  }
  AddPolygon(r, circle);
  GridPainter g(300, 300);
  r.Rasterize(g);
  EXPECT_NEAR(g.Total(), std::numbers::pi * kR * kR, 3);
  EXPECT_GT(g.PaintCalls(), 1);  // the spans came in several batches, checked in order
  EXPECT_EQ(g.At(150, 150), 255);
  EXPECT_EQ(g.At(150, 32), 255);
  EXPECT_EQ(g.At(150, 28), 0);
  EXPECT_EQ(g.At(3, 3), 0);
}

TEST(Rasterizer, ManyEdgesThroughOnePixelDoNotOverflow) {
  // A million and one half-pixel squares stacked in one pixel sum far beyond 32 bits of area
  // there; an odd count of them leaves the half pixel painted under even-odd.
  Rasterizer r(3, 3);
  for (int i = 0; i < 1000001; ++i) {
    r.Start(ToFixed26(1), ToFixed26(1));
    r.Add(ToFixed26(1.5), ToFixed26(1));
    r.Add(ToFixed26(1.5), ToFixed26(2));
    r.Add(ToFixed26(1), ToFixed26(2));
  }
  GridPainter g(3, 3);
  r.Rasterize(g);
  EXPECT_EQ(g.At(1, 1), 128);
  EXPECT_EQ(g.Total(), 128 / 255.0);
}

// Hashes the span stream (FNV-1a over every span and the batch ends) and counts the pixels.
class HashingPainter final : public Painter {
 public:
  void Paint(std::span<const Span> spans, bool done) override {
    for (const Span& s : spans) {
      for (int v : {s.Y, s.X0, s.X1, int{s.Alpha}})
        mix(static_cast<std::uint32_t>(v));
      Pixels += s.X1 - s.X0;
    }
    mix(done ? 0xD0u : 0xBAu);
  }
  void SetColor(Color) override {}

  std::uint64_t Hash = 14695981039346656037u;
  std::int64_t Pixels = 0;

 private:
  void mix(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      Hash ^= (v >> (8 * i)) & 0xFF;
      Hash *= 1099511628211u;
    }
  }
};

// A dense scribble in 26.6, all integer (so the same on every platform): n points across a
// 1024 x 400 image on a triangle wave, each jittering up to 16 pixels either way, every segment a
// parallelogram one pixel wide, as a stroke of the nearly vertical segments makes them. About 30
// cells a point.
void AddScribble(Rasterizer& r, int n) {
  std::uint32_t seed = 12345;
  std::int64_t lastX = 0, lastY = 0;
  for (int i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const std::int64_t x = std::int64_t{1024 * 64} * i / n;
    const std::int64_t phase = (std::int64_t{6 * 128 * 64} * i / n) % (256 * 64);  // 3 periods
    const std::int64_t wave = 136 * 64 + (phase < 128 * 64 ? phase : 256 * 64 - phase);
    const std::int64_t y = wave + static_cast<std::int64_t>(seed >> 21) - 1024;  // +-16 pixels
    if (i > 0) {
      const std::int64_t h = y > lastY ? 32 : -32;  // keeps every quad turning the same way
      r.Start(static_cast<Fixed26>(lastX - h), static_cast<Fixed26>(lastY));
      r.Add(static_cast<Fixed26>(x - h), static_cast<Fixed26>(y));
      r.Add(static_cast<Fixed26>(x + h), static_cast<Fixed26>(y));
      r.Add(static_cast<Fixed26>(lastX + h), static_cast<Fixed26>(lastY));
    }
    lastX = x;
    lastY = y;
  }
}

TEST(Rasterizer, DenseScribbleGivesTheReferenceSpans) {
  // The hashes are of the spans the rasteriser gave when it kept every cell until Rasterize:
  // however it bounds its cell list on the way, the coverage must not change.
  struct Case {
    bool nonZero;
    std::uint64_t hash;
    std::int64_t pixels;
  };
  const Case cases[] = {
      {true, 8141664202630721400u, 33275},
      {false, 16187516873847088110u, 33193},
  };
  for (const Case& c : cases) {
    Rasterizer r(1024, 400);
    r.SetNonZero(c.nonZero);
    AddScribble(r, 40000);
    HashingPainter p;
    r.Rasterize(p);
    EXPECT_EQ(p.Hash, c.hash) << c.nonZero;
    EXPECT_EQ(p.Pixels, c.pixels) << c.nonZero;
  }
}

// The area under a noisy series filled down to the bottom: n vertices alternating between the
// top and the bottom row across the width, in whole 1/64 pixels.
void AddNoisyFill(Rasterizer& r, int n) {
  const std::int64_t w = std::int64_t{r.Width()} * 64, h = std::int64_t{r.Height()} * 64;
  r.Start(0, static_cast<Fixed26>(h));
  for (int i = 0; i < n; ++i)
    r.Add(static_cast<Fixed26>(w * i / (n - 1)), static_cast<Fixed26>(i % 2 == 0 ? 96 : h - 96));
  r.Add(static_cast<Fixed26>(w), static_cast<Fixed26>(h));
}

TEST(Rasterizer, NoisyFillsGiveTheReferenceSpans) {
  // The hashes are of the spans the rasteriser gave when it grouped every row in one pass and
  // sorted every row that was not crowded: a tall fill (a cell list long enough to be compacted
  // and grouped in place) and a wide one (rows of hundreds of cells spread over the width).
  struct Case {
    int width, height, points;
    std::uint64_t hash;
    std::int64_t pixels;
  };
  const Case cases[] = {
      {64, 3000, 100, 4334610851928229957u, 186638},
      {2048, 64, 400, 15556749520403345548u, 77739},
  };
  for (const Case& c : cases) {
    Rasterizer r(c.width, c.height);
    AddNoisyFill(r, c.points);
    HashingPainter p;
    r.Rasterize(p);
    EXPECT_EQ(p.Hash, c.hash) << c.width << " x " << c.height;
    EXPECT_EQ(p.Pixels, c.pixels) << c.width << " x " << c.height;
  }
}

TEST(Rasterizer, ManyEdgesThroughSeveralPixelsDoNotOverflow) {
  // Half-pixel squares taking turns between three pixels, so that every square is a cell record
  // of its own: over a million records whose sums per pixel go far beyond 32 bits. An odd count
  // of squares in a pixel leaves it half painted under even-odd.
  constexpr int kRounds = 400001;
  const int pixels[3][2] = {{1, 1}, {3, 1}, {2, 3}};
  for (bool nonZero : {false, true}) {
    Rasterizer r(5, 5);
    r.SetNonZero(nonZero);
    for (int i = 0; i < kRounds; ++i) {
      for (const auto& p : pixels)
        AddPolygon(r, Rect(p[0], p[1], p[0] + 0.5, p[1] + 1));
    }
    GridPainter g(5, 5);
    r.Rasterize(g);
    for (const auto& p : pixels)
      EXPECT_EQ(g.At(p[0], p[1]), nonZero ? 255 : 128) << p[0] << ", " << p[1];
    EXPECT_EQ(g.Total(), 3 * (nonZero ? 1 : 128 / 255.0)) << nonZero;
  }
}

TEST(Rasterizer, ContoursCloseThemselves) {
  // Two open triangles, each closed on Start and Rasterize; Add without Start starts a contour.
  Rasterizer r(10, 10);
  r.Add(0, 0);
  r.Add(ToFixed26(4), 0);
  r.Add(ToFixed26(4), ToFixed26(4));
  r.Start(ToFixed26(10), ToFixed26(10));
  r.Add(ToFixed26(6), ToFixed26(10));
  r.Add(ToFixed26(6), ToFixed26(6));
  GridPainter g(10, 10);
  r.Rasterize(g);
  EXPECT_NEAR(g.Total(), 16, 0.05);  // the diagonal pixels round 127.5 up
  EXPECT_EQ(g.At(3, 0), 255);
  EXPECT_EQ(g.At(0, 3), 0);
  EXPECT_EQ(g.At(6, 9), 255);
}

TEST(Rasterizer, ClearForgetsTheShapeAndRasterizeIsRepeatable) {
  Rasterizer r(8, 8);
  AddPolygon(r, Rect(1, 1, 3.5, 3.5));
  GridPainter first(8, 8), again(8, 8);
  r.Rasterize(first);
  r.Rasterize(again);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(first.At(x, y), again.At(x, y)) << x << ", " << y;
  }
  r.Clear();
  AddPolygon(r, Rect(5, 5, 7, 7));
  GridPainter second(8, 8);
  r.Rasterize(second);
  EXPECT_EQ(second.Total(), 4);
  EXPECT_EQ(second.At(1, 1), 0);
}

TEST(Rasterizer, EmptyShapesAndTargetsPaintNothing) {
  struct Case {
    int w, h;
    std::vector<Pt> poly;
  };
  const Case cases[] = {
      {10, 10, {{1, 1}, {5, 5}}},          // a line encloses nothing
      {10, 10, {{1, 1}, {5, 1}, {9, 1}}},  // nor do collinear points
      {0, 10, Rect(1, 1, 5, 5)},
      {10, -3, Rect(1, 1, 5, 5)},
  };
  for (const Case& c : cases) {
    Rasterizer r(c.w, c.h);
    AddPolygon(r, c.poly);
    GridPainter g(std::max(c.w, 0), std::max(c.h, 0));
    r.Rasterize(g);
    EXPECT_TRUE(g.Done());
    EXPECT_EQ(g.SpanCount(), 0) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace tickmark::drawing
