/*
 * Draws small shapes and strings into in-memory RGBA images through a raster graphic context, then
 * compares the resulting pixels, path and state with worked-out values. A `Fixture` owns the image
 * and the context that paints into it, and the pixel helpers turn runs of alpha values into
 * strings, so a failed comparison shows the picture. Drawing tests follow one order: set
 * transform, width, dashes and colours, build a path, paint, then read the image. Painting
 * consumes the path, so a further shape has to be built again. Text tests wrap the default font to
 * control kerning and loading failures, and one test swaps in a painter that records spans instead
 * of touching pixels.
 */
#include "tickmark/drawing/internal/raster_graphic_context.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "tickmark/drawing/internal/image_checks_test.hpp"
#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"

namespace tickmark::drawing {
namespace {

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A new image is fully transparent, so after one opaque paint the alpha of a pixel is its
// coverage, whatever the colour.
int Alpha(const RGBAImage& img, int x, int y) {
  return img.At(x, y)[3];
}

// n pixels from (x, y) stepping by (dx, dy), one character each: '#' opaque, '.' untouched, '+'
// partly covered.
std::string Pixels(const RGBAImage& img, int x, int y, int dx, int dy, int n) {
  std::string out;
  for (int i = 0; i < n; ++i, x += dx, y += dy) {
    const int a = Alpha(img, x, y);
    out.push_back(a == 255 ? '#' : a == 0 ? '.' : '+');
  }
  return out;
}

// Row y, columns x0 to x1.
std::string Row(const RGBAImage& img, int y, int x0, int x1) {
  // x1 is exclusive: Row(img, y, 8, 22) reads the 14 pixels of columns 8 to 21.
  return Pixels(img, x0, y, 1, 0, x1 - x0);
}

// Column x, rows y0 to y1.
std::string Column(const RGBAImage& img, int x, int y0, int y1) {
  // y1 is exclusive as well, so rows 6 to 25 give 19 characters, the last one for row 24.
  return Pixels(img, x, y0, 0, 1, y1 - y0);
}

using testing::PaintedPixels;

// With x0 < x1 and y0 < y1 the corners are visited in the same turning direction for each square,
// which the winding-rule test relies on. The path holds five commands: one move, three lines and a
// close.
void Square(PathBuilder& p, double x0, double y0, double x1, double y1) {
  p.MoveTo(x0, y0);
  p.LineTo(x1, y0);
  p.LineTo(x1, y1);
  p.LineTo(x0, y1);
  p.Close();
}

// The default font with one kerning pair added, and optionally a glyph that cannot be loaded.
class TestFont final : public TrueTypeFont {
 public:
  // kern is in 26.6 units, 64 to the pixel. A broken index of 0 means that no glyph fails, so
  // glyph 0 itself cannot be made to fail.
  TestFont(GlyphIndex left, GlyphIndex right, std::int64_t kern, GlyphIndex broken = 0)
      : base_(GetDefaultFont()), left_(left), right_(right), kern_(kern), broken_(broken) {}
  const std::string& FamilyName() const noexcept override { return base_->FamilyName(); }
  int UnitsPerEm() const noexcept override { return base_->UnitsPerEm(); }
  GlyphIndex Index(char32_t c) const noexcept override { return base_->Index(c); }
  std::int64_t Advance(std::int64_t scale, GlyphIndex g) const noexcept override {
    return base_->Advance(scale, g);
  }
  std::int64_t Kern(std::int64_t, GlyphIndex l, GlyphIndex r) const noexcept override {
    // The scale is ignored: the pair gets the same 26.6 value at each font size, and the default
    // font's own kerning is hidden.
    return l == left_ && r == right_ ? kern_ : 0;
  }
  void LoadOutline(std::int64_t scale, GlyphIndex g, GlyphOutline& out) const override {
    // Thrown before the base font is asked, so out is left as the caller passed it.
    if (broken_ != 0 && g == broken_) throw Error("glyph cannot be loaded: test");
    base_->LoadOutline(scale, g, out);
  }
  std::int64_t MeasureString(std::string_view s, double size, double dpi) const override {
    // Measured wholly by the base font, so neither the added kerning pair nor the broken glyph has
    // an effect here.
    return base_->MeasureString(s, size, dpi);
  }

 private:
  std::shared_ptr<const TrueTypeFont> base_;
  GlyphIndex left_, right_;
  std::int64_t kern_;
  GlyphIndex broken_;
};

struct Fixture {
  explicit Fixture(int w = 64, int h = 64)
      : img(NewRGBAImage(w, h)), gc(NewRasterGraphicContext(img)) {}
  // Declared before gc because members are initialised in declaration order: the context is built
  // on a finished image and is destroyed before it.
  RGBAImage img;
  std::unique_ptr<RasterGraphicContext> gc;
};

TEST(RasterGraphicContext, StartsWithTheDocumentedState) {
  Fixture f;
  const ContextStack& s = f.gc->Current();
  EXPECT_EQ(f.gc->GetDPI(), 96);
  EXPECT_EQ(s.Tr, NewIdentityMatrix());
  EXPECT_TRUE(s.Path.IsEmpty());
  EXPECT_EQ(s.LineWidth, 1);
  EXPECT_TRUE(s.Dash.empty());
  EXPECT_EQ(s.DashOffset, 0);
  EXPECT_EQ(s.StrokeColor, ColorBlack);
  EXPECT_EQ(s.FillColor, ColorWhite);
  EXPECT_EQ(s.FillRule, FillRule::FillRuleEvenOdd);
  // Cap and join are compared as numbers, so reordering their enumerators fails here even if the
  // default names stay the same.
  EXPECT_EQ(static_cast<int>(s.Cap), 0);
  EXPECT_EQ(static_cast<int>(s.Join), 1);
  EXPECT_EQ(s.FontSizePoints, 10);
  EXPECT_EQ(s.Font, nullptr);
  // Still zero although size and DPI have defaults: the scale is worked out when SetFontSize or
  // SetDPI is called, not at construction.
  EXPECT_EQ(s.Scale, 0);
  EXPECT_EQ(s.Previous, nullptr);
  EXPECT_EQ(PaintedPixels(f.img), 0);
}

TEST(RasterGraphicContext, FontScaleIsPointsTimesDPI) {
  struct Case {
    double dpi, points, wantScale;
  };
  // The scale is in 26.6 pixels per em, so 960 stands for 960 / 64 = 15 pixels. A size of zero is
  // accepted and gives a scale of zero.
  const Case cases[] = {{96, 10, 960}, {92, 10, 920}, {72, 12, 864}, {96, 0, 0}};
  for (const Case& c : cases) {
    Fixture f;
    f.gc->SetDPI(c.dpi);
    f.gc->SetFontSize(c.points);
    EXPECT_EQ(f.gc->Current().Scale, c.wantScale) << c.dpi << " dpi, " << c.points << " pt";
    // Either order gives the same scale.
    Fixture g;
    g.gc->SetFontSize(c.points);
    g.gc->SetDPI(c.dpi);
    EXPECT_EQ(g.gc->Current().Scale, c.wantScale) << c.dpi << " dpi, " << c.points << " pt";
  }
}

TEST(RasterGraphicContext, FillCoversExactlyTheSquareAndConsumesThePath) {
  Fixture f(32, 32);
  f.gc->SetFillColor(kRed);
  Square(*f.gc, 10, 10, 20, 20);
  f.gc->Fill();
  EXPECT_TRUE(f.gc->IsEmpty());
  // The edges lie on pixel borders, so 10 * 10 pixels are wholly covered and no neighbour is
  // touched. Edges off the borders would leave partly covered pixels, shown as '+' in the rows
  // below.
  EXPECT_EQ(PaintedPixels(f.img), 100);
  for (int y = 10; y < 20; ++y)
    EXPECT_EQ(Row(f.img, y, 8, 22), "..##########..") << y;
  EXPECT_EQ(Row(f.img, 9, 0, 32), std::string(32, '.'));
  // Pixel row y spans y to y + 1, so a square ending at 20 has row 19 as its last.
  EXPECT_EQ(Row(f.img, 20, 0, 32), std::string(32, '.'));
  const std::uint8_t* p = f.img.At(15, 15);
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{255, 0, 0, 255}));
  // Nothing is left to paint.
  const std::vector<std::uint8_t> before = f.img.Pix;
  // Another colour is chosen so that a path left over from the first fill would show up as blue
  // over red.
  f.gc->SetFillColor(kBlue);
  f.gc->Fill();
  EXPECT_EQ(f.img.Pix, before);
}

TEST(RasterGraphicContext, FillRuleDecidesNestedSquares) {
  struct Case {
    FillRule rule;
    const char* wantRow;  // row 30, through the outer ring and the inner square
  };
  // The 44 characters are 2 outside, 10 of ring, 20 of inner square, 10 of ring and 2 outside. The
  // inner square has winding number 2, which even-odd folds to no coverage and the non-zero rule
  // clamps to full coverage.
  const Case cases[] = {
      {FillRule::FillRuleEvenOdd, "..##########....................##########.."},
      {FillRule::FillRuleWinding, "..########################################.."},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.gc->SetFillRule(c.rule);
    Square(*f.gc, 10, 10, 50, 50);  // both squares turn the same way
    Square(*f.gc, 20, 20, 40, 40);
    f.gc->Fill();
    EXPECT_EQ(Row(f.img, 30, 8, 52), c.wantRow) << static_cast<int>(c.rule);
    // Row 15 passes above the inner square, where the winding number is 1, so both rules fill all
    // 40 pixels.
    EXPECT_EQ(Row(f.img, 15, 10, 50), std::string(40, '#')) << static_cast<int>(c.rule);
  }
}

TEST(RasterGraphicContext, StrokeCoversTheLineWidthAndScalesWithTheTransform) {
  struct Case {
    const char* name;
    Matrix tr;
    int x;                   // a column inside the stroke
    const char* wantColumn;  // rows 6 to 24 of that column
    int y;                   // a row inside the stroke
    const char* wantRow;     // columns 0 to 24 of that row
  };
  // A width of 2 around y = 10 covers 9 to 11, that is rows 9 and 10, the fourth and fifth
  // characters from row 6. Under the 2x scale the line sits at y = 20 with width 4 and covers rows
  // 18 to 21. The row strings end exactly at the line's end, because the default cap adds no
  // length.
  const Case cases[] = {
      {"identity", NewIdentityMatrix(), 5, "...##..............", 10, "##########..............."},
      {"2x scale", Matrix(2, 0, 0, 2, 0, 0), 5, "............####...", 20,
       "####################....."},
  };
  for (const Case& c : cases) {
    Fixture f(32, 32);
    f.gc->SetMatrixTransform(c.tr);
    f.gc->SetLineWidth(2);
    f.gc->SetStrokeColor(kBlue);
    f.gc->MoveTo(0, 10);
    f.gc->LineTo(10, 10);
    f.gc->Stroke();
    EXPECT_TRUE(f.gc->IsEmpty()) << c.name;
    EXPECT_EQ(Column(f.img, c.x, 6, 25), c.wantColumn) << c.name;
    EXPECT_EQ(Row(f.img, c.y, 0, 25), c.wantRow) << c.name;
    EXPECT_EQ(f.img.At(c.x, c.y)[2], 255) << c.name;
  }
}

TEST(RasterGraphicContext, DashesCarryAcrossSegmentsInUserUnits) {
  struct Case {
    const char* name;
    std::vector<double> dash;
    double offset;
    double scale;         // of the transform; the path and the dashes are in user units
    const char* wantRow;  // row 9, columns 0 to 23
  };
  // With {4, 2} the period is 6, so offset 5 starts in the gap with one unit left, giving one '.'
  // before the first full dash. The line ends at 20, which cuts the dash that starts at 18 to two
  // pixels. A single length of 3 serves as both dash and gap.
  const Case cases[] = {
      {"4 on 2 off across three segments", {4, 2}, 0, 1, "####..####..####..##...."},
      {"offset 1", {4, 2}, 1, 1, "###..####..####..###...."},
      {"offset in the gap", {4, 2}, 5, 1, ".####..####..####..#...."},
      {"odd pattern repeats", {3}, 0, 1, "###...###...###...##...."},
      {"2x transform doubles the dashes", {2, 1}, 0, 2, "####..####..####..##...."},
      {"no dashes", {}, 0, 1, "####################...."},
  };
  for (const Case& c : cases) {
    Fixture f(32, 32);
    f.gc->SetMatrixTransform(Matrix(c.scale, 0, 0, c.scale, 0, 0));
    // Width and coordinates are divided by the scale, so each case draws the same line on the
    // image. The dash lengths are passed undivided, which is what shows that they are in user
    // units.
    f.gc->SetLineWidth(2 / c.scale);
    f.gc->SetLineDash(c.dash, c.offset);
    const double y = 10 / c.scale;
    f.gc->MoveTo(0, y);
    // The joints at 3 and 10 test the carry-over: the first dash runs from 0 to 4 across the joint
    // at 3. Restarting the pattern at each segment would begin a new dash at 3 and paint columns 0
    // to 6 without a gap.
    f.gc->LineTo(3 / c.scale, y);
    f.gc->LineTo(10 / c.scale, y);
    f.gc->LineTo(20 / c.scale, y);
    f.gc->Stroke();
    EXPECT_EQ(Row(f.img, 9, 0, 24), c.wantRow) << c.name;
    EXPECT_EQ(Row(f.img, 10, 0, 24), c.wantRow) << c.name;
    EXPECT_EQ(Row(f.img, 11, 0, 24), std::string(24, '.')) << c.name;
  }
}

TEST(RasterGraphicContext, ExtraPathsArePaintedBeforeTheCurrentPathInOneRasterisation) {
  Path extra;
  Square(extra, 2, 2, 6, 6);
  Fixture f(16, 16);
  Square(*f.gc, 10, 10, 14, 14);
  // The null entry is skipped; the two 4 by 4 squares give 16 + 16 = 32 pixels.
  f.gc->Fill({&extra, nullptr});
  EXPECT_EQ(PaintedPixels(f.img), 32);
  EXPECT_EQ(Alpha(f.img, 3, 3), 255);
  EXPECT_EQ(Alpha(f.img, 12, 12), 255);
  EXPECT_EQ(extra.Components.size(), 5u);  // left as it was
  EXPECT_TRUE(f.gc->IsEmpty());

  // One rasterisation: the same square twice cancels under even-odd.
  Fixture g(16, 16);
  Square(*g.gc, 2, 2, 6, 6);
  const Path* paths[] = {&extra};
  g.gc->Fill(paths);
  // The doubled square has winding number 2, which is empty under even-odd. Filling the paths one
  // after the other would leave 16 painted pixels.
  EXPECT_EQ(PaintedPixels(g.img), 0);

  Fixture h(16, 16);
  h.gc->SetLineWidth(2);
  h.gc->MoveTo(0, 12);
  h.gc->LineTo(16, 12);
  h.gc->Stroke({&extra});
  EXPECT_EQ(Row(h.img, 12, 0, 16), std::string(16, '#'));
  // The edge at x = 2 with width 2 covers columns 1 and 2, and the right edge covers columns 5 and
  // 6, so column 4 in the next check stays clear.
  EXPECT_EQ(Alpha(h.img, 2, 4), 255);  // the extra square's left edge
  EXPECT_EQ(Alpha(h.img, 4, 4), 0);    // stroked, not filled
}

TEST(RasterGraphicContext, FillStrokePaintsTheStrokeOverTheFill) {
  Fixture f(32, 32);
  f.gc->SetFillColor(kRed);
  f.gc->SetStrokeColor(kBlue);
  f.gc->SetLineWidth(2);
  Square(*f.gc, 8, 8, 24, 24);
  f.gc->FillStroke();
  EXPECT_TRUE(f.gc->IsEmpty());
  const auto rgb = [&](int x, int y) {
    const std::uint8_t* p = f.img.At(x, y);
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(rgb(16, 16), (std::vector<int>{255, 0, 0, 255}));  // fill
  // The edge at y = 8 is stroked from 7 to 9. Row 8 belongs to both fill and stroke, so blue here
  // proves that the stroke is painted second.
  EXPECT_EQ(rgb(16, 8), (std::vector<int>{0, 0, 255, 255}));   // stroke inside the edge
  EXPECT_EQ(rgb(16, 7), (std::vector<int>{0, 0, 255, 255}));   // stroke outside the edge
  EXPECT_EQ(rgb(16, 6), (std::vector<int>{0, 0, 0, 0}));
  // With a dash pattern only the dashes of the outline are stroked; the fill is whole.
  Fixture g(32, 32);
  g.gc->SetFillColor(kRed);
  g.gc->SetStrokeColor(kBlue);
  g.gc->SetLineWidth(2);
  g.gc->SetLineDash(std::vector<double>{4, 4}, 0);
  Square(*g.gc, 8, 8, 24, 24);
  g.gc->FillStroke();
  // Row 7 lies outside the fill, so gaps in the stroke stay untouched instead of showing red. The
  // pattern starts at the square's first corner, (8, 8).
  EXPECT_EQ(Row(g.img, 7, 8, 24), "####....####....");
  EXPECT_EQ(g.img.At(16, 16)[0], 255);
}

TEST(RasterGraphicContext, SaveAndRestoreTheStateButNotThePath) {
  Fixture f;
  f.gc->SetLineWidth(3);
  f.gc->SetFillColor(kRed);
  f.gc->SetFontSize(10);
  f.gc->Save();
  f.gc->SetFontSize(20);
  f.gc->SetDPI(72);  // not part of the state: stays, and the restored scale follows it
  f.gc->SetLineWidth(7);
  f.gc->SetFillColor(kBlue);
  f.gc->SetFillRule(FillRule::FillRuleWinding);
  f.gc->Translate(5, 5);
  f.gc->SetLineDash(std::vector<double>{1, 2}, 3);
  // Added after Save, so that the size check after Restore can tell whether the path survives.
  f.gc->MoveTo(1, 1);
  ASSERT_NE(f.gc->Current().Previous, nullptr);
  f.gc->Restore();
  const ContextStack& s = f.gc->Current();
  EXPECT_EQ(s.LineWidth, 3);
  EXPECT_EQ(s.FillColor, kRed);
  EXPECT_EQ(s.FillRule, FillRule::FillRuleEvenOdd);
  EXPECT_EQ(s.Tr, NewIdentityMatrix());
  EXPECT_TRUE(s.Dash.empty());
  EXPECT_EQ(s.Previous, nullptr);
  EXPECT_EQ(s.FontSizePoints, 10);
  // The scale was 10 * 96 = 960 when saved. After Restore it is the restored size times the
  // current DPI, 10 * 72 = 720, so bringing back the old number unchanged would be wrong.
  EXPECT_EQ(s.Scale, 720);
  EXPECT_EQ(f.gc->GetDPI(), 72);
  EXPECT_EQ(s.Path.Components.size(), 1u);  // the path is not part of the saved state
  f.gc->Restore();                          // nothing saved: no change
  EXPECT_EQ(f.gc->Current().LineWidth, 3);
  // A deep chain of saved states is released without recursing.
  for (int i = 0; i < 200000; ++i)
    f.gc->Save();
}

TEST(RasterGraphicContext, TextOperationsWithoutAFontFail) {
  Fixture f;
  const std::vector<std::pair<const char*, std::function<void()>>> ops = {
      {"CreateStringPath", [&] { (void)f.gc->CreateStringPath("Hi", 0, 0); }},
      {"GetStringBounds", [&] { (void)f.gc->GetStringBounds("Hi"); }},
  };
  for (const auto& [name, op] : ops) {
    // Caught by hand because EXPECT_THROW checks the type of the exception but not its message.
    try {
      op();
      ADD_FAILURE() << name << " did not throw";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "No font loaded, cannot continue") << name;
    }
  }
  // The failed calls added nothing to the path.
  EXPECT_TRUE(f.gc->IsEmpty());
}

TEST(RasterGraphicContext, StringWidthIsAdvancesPlusKerning) {
  const auto base = GetDefaultFont();
  const GlyphIndex a = base->Index(U'A'), v = base->Index(U'V');
  // 97 is not a multiple of 64, so the expected width keeps a fraction of a pixel, and rounding
  // the kerning to whole pixels would be noticed.
  const std::int64_t kern = -97;  // 26.6
  Fixture f;
  f.gc->SetFont(std::make_shared<TestFont>(a, v, kern));
  f.gc->SetFontSize(10);  // scale 960 at 96 DPI
  // Summed as 26.6 integers and divided by 64 once, which gives pixels. The start point (100, 50)
  // used below has no part in the width.
  const double want =
      static_cast<double>(base->Advance(960, a) + kern + base->Advance(960, v)) / 64;
  EXPECT_DOUBLE_EQ(f.gc->CreateStringPath("AV", 100, 50), want);
  // The pair kerns only in that order.
  EXPECT_DOUBLE_EQ(f.gc->CreateStringPath("VA", 0, 0),
                   static_cast<double>(base->Advance(960, a) + base->Advance(960, v)) / 64);
  EXPECT_EQ(f.gc->CreateStringPath("", 10, 10), 0);
}

TEST(RasterGraphicContext, StringPathFillsWithinItsBounds) {
  Fixture f(80, 40);
  f.gc->SetFont(GetDefaultFont());
  f.gc->SetFontSize(10);
  f.gc->SetFillColor(ColorBlack);
  const StringBounds b = f.gc->GetStringBounds("Hi");
  const double width = f.gc->CreateStringPath("Hi", 10, 30);
  f.gc->Fill();
  // H is about 11 pixels tall (cap height 0.71 em at 15 pixels per em), standing on the baseline.
  EXPECT_NEAR(b.Top, -10.7, 0.3);
  EXPECT_EQ(b.Bottom, 0);
  EXPECT_GT(b.Left, 0);
  // The returned width is the pen advance, which includes the blank space after the last glyph, so
  // it reaches past the outline's right edge.
  EXPECT_GT(width, b.Right);
  // The limits start inverted, so the first painted pixel sets all four. If nothing is painted
  // they keep these values and the checks below fail.
  int minX = 80, maxX = -1, minY = 40, maxY = -1;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 80; ++x) {
      if (Alpha(f.img, x, y) == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  EXPECT_EQ(minX, static_cast<int>(std::floor(10 + b.Left)));
  // Right is an edge, not a pixel: an edge at 20.3 has pixel 20 as its last, ceil(20.3) - 1. An
  // edge exactly at 20 gives pixel 19.
  EXPECT_EQ(maxX, static_cast<int>(std::ceil(10 + b.Right)) - 1);
  EXPECT_EQ(minY, static_cast<int>(std::floor(30 + b.Top)));
  EXPECT_EQ(maxY, 29);
}

TEST(RasterGraphicContext, StringBoundsOfTextWithoutOutlinesHoldOnlyThePenStart) {
  Fixture f;
  f.gc->SetFont(GetDefaultFont());
  constexpr double kMax = std::numeric_limits<double>::max();
  for (const char* s : {"", " ", "   "}) {
    const StringBounds b = f.gc->GetStringBounds(s);
    // Without outline points Left and Top keep their huge starting value while Right and Bottom
    // stay 0, even after a space has advanced the pen. Right - Left is therefore no usable width
    // for such text, and callers have to test for this case first.
    EXPECT_EQ(b.Left, kMax) << '"' << s << '"';
    EXPECT_EQ(b.Top, kMax) << '"' << s << '"';
    EXPECT_EQ(b.Right, 0) << '"' << s << '"';
    EXPECT_EQ(b.Bottom, 0) << '"' << s << '"';
  }
  // A space before a glyph moves it right; the bounds still start at the pen.
  const StringBounds l = f.gc->GetStringBounds("l"), spaced = f.gc->GetStringBounds(" l");
  EXPECT_GT(spaced.Left, l.Left + 3);
  EXPECT_EQ(spaced.Top, l.Top);
}

TEST(RasterGraphicContext, StringBoundsOfHugeTextFlipTheSaturatedOutlines) {
  Fixture f;
  f.gc->SetFont(GetDefaultFont());
  f.gc->SetFontSize(1e15);  // outline coordinates saturate at the int32 limits
  const StringBounds b = f.gc->GetStringBounds("gA");
  // Font outlines have y pointing up and the image has y pointing down, so the highest outline
  // point becomes Top with its sign changed. Dividing by 64.0 turns 26.6 into pixels and moves to
  // double before the negation, so negating INT32_MIN / 64.0 cannot overflow.
  EXPECT_EQ(b.Top, -(INT32_MAX / 64.0));
  EXPECT_EQ(b.Bottom, -(INT32_MIN / 64.0));
}

TEST(RasterGraphicContext, GlyphErrorsPassThroughAndKeepEarlierGlyphs) {
  const auto base = GetDefaultFont();
  Fixture f;
  // The kerning pair is 0 with value 0 and has no effect; what matters is that 'b' fails to load.
  f.gc->SetFont(std::make_shared<TestFont>(0, 0, 0, base->Index(U'b')));
  try {
    (void)f.gc->CreateStringPath("lbl", 0, 20);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "glyph cannot be loaded: test");
  }
  // The first 'l' (one contour of five commands) is in the path.
  EXPECT_EQ(f.gc->Current().Path.Components.size(), 5u);
  EXPECT_THROW((void)f.gc->GetStringBounds("ab"), Error);
}

TEST(NewRasterGraphicContext, RefusesImagesThatBreakTheirGuarantees) {
  struct Case {
    const char* name;
    int width, height;
    std::size_t bytes;
  };
  // A 4 by 4 image takes 4 * 4 * 4 = 64 bytes, so 63 and 68 miss on either side, and the negative
  // width comes with 64 bytes so that its sign alone is at fault. The product of the last sizes,
  // 2^60, does not fit a 32-bit int.
  const Case cases[] = {
      {"empty", 0, 0, 0},
      {"negative width", -4, 4, 64},
      {"buffer too small", 4, 4, 63},
      {"buffer too large", 4, 4, 68},
      {"sizes whose product overflows", 1 << 30, 1 << 30, 16},
  };
  for (const Case& c : cases) {
    RGBAImage img;
    img.Width = c.width;
    img.Height = c.height;
    img.Pix.resize(c.bytes);
    try {
      (void)NewRasterGraphicContext(img);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "NewRasterGraphicContext() :: invalid image type") << c.name;
    }
  }
  RGBAImage img = NewRGBAImage(4, 4);
  // The image is valid here, so the error comes from the null painter.
  EXPECT_THROW((void)NewRasterGraphicContextWithPainter(img, nullptr), Error);
}

// Records the colour and the spans it is asked to paint.
class RecordingPainter final : public Painter {
 public:
  Color color{};
  std::vector<Span> spans;
  int done = 0;
  void Paint(std::span<const Span> s, bool d) override {
    // Appended and copied: the rasteriser may deliver a shape in several batches and refills the
    // same buffer after each call.
    spans.insert(spans.end(), s.begin(), s.end());
    // Counts the calls flagged as final, since true adds 1. The rasteriser sets the flag on its
    // last call for a shape, even if that batch is empty.
    done += d;
  }
  void SetColor(Color c) override { color = c; }
};

TEST(NewRasterGraphicContextWithPainter, PaintsThroughTheGivenPainter) {
  RGBAImage img = NewRGBAImage(8, 8);
  auto painter = std::make_unique<RecordingPainter>();
  // Taken before ownership moves into the context; the pointer is valid for as long as gc lives.
  RecordingPainter* seen = painter.get();
  auto gc = NewRasterGraphicContextWithPainter(img, std::move(painter));
  gc->SetFillColor(kRed);
  Square(*gc, 1, 2, 5, 4);
  gc->Fill();
  EXPECT_EQ(seen->color, kRed);
  EXPECT_EQ(seen->done, 1);
  // Each span is row, first column, end column (exclusive) and alpha. In row 2 the cell at x = 1
  // gives columns 1 to 2 and the run after it 2 to 5; both have alpha 255, so they are joined into
  // one span. The cell at x = 5 brings the winding back to 0 and emits nothing.
  EXPECT_EQ(seen->spans, (std::vector<Span>{{2, 1, 5, 255}, {3, 1, 5, 255}}));
  EXPECT_EQ(PaintedPixels(img), 0);  // the image is only the target's size
}

TEST(RasterGraphicContext, NonFiniteAndHugeCoordinatesPaintSafely) {
  // Each list holds three points as x, y pairs.
  const std::vector<std::vector<double>> polygons = {
      {kNaN, 5, 20, 5, 20, 20},
      {kInf, 5, 20, 5, 20, 20},
      {-kInf, -kInf, kInf, kInf, 5, 30},
      {1e300, 5, 20, 5, 20, 20},
      {-1e300, -1e300, 1e300, 0, 0, 1e300},
  };
  for (const auto& pts : polygons) {
    Fixture f(32, 32);
    f.gc->SetLineWidth(3);
    f.gc->SetLineDash(std::vector<double>{2, 1}, 0);
    f.gc->MoveTo(pts[0], pts[1]);
    f.gc->LineTo(pts[2], pts[3]);
    f.gc->LineTo(pts[4], pts[5]);
    f.gc->Close();
    // A copy is needed because the context's own path is consumed by the painting call, while this
    // one is passed along as an extra path.
    Path copy = f.gc->Current().Path;
    f.gc->FillStroke({&copy});
    // The path is empty again here, so the arc and the curve also start from nothing, with radii,
    // angle and control points taken from the same extreme values.
    f.gc->ArcTo(16, 16, pts[0], pts[3], 0, pts[4]);
    f.gc->QuadCurveTo(pts[0], pts[1], pts[2], pts[3]);
    f.gc->Stroke();
    EXPECT_TRUE(f.gc->IsEmpty());
    EXPECT_LE(PaintedPixels(f.img), 32 * 32);
  }
  // A huge transform or line width is no different.
  Fixture g(32, 32);
  g.gc->SetMatrixTransform(Matrix(1e300, 0, 0, 1e300, 0, 0));
  g.gc->SetLineWidth(1e300);
  Square(*g.gc, 0, 0, 1, 1);
  g.gc->FillStroke();
  // The unit square grows to 1e300 pixels from the origin and so covers the whole image.
  EXPECT_EQ(PaintedPixels(g.img), 32 * 32);
}

// Geometry far outside the image is clipped away before dashing and stroking: the pixels inside
// are those of the same drawing kept near the image.
TEST(RasterGraphicContext, GeometryFarOutsideLeavesTheSamePixels) {
  struct Case {
    const char* name;
    std::vector<double> dash;
    double farFrom, farTo, nearFrom, nearTo;  // x ends of a horizontal line at y = 20
  };
  // The dash period is 10, and both -1e7 and -20 are multiples of it, so the dashes fall on the
  // same columns. The near line also starts and ends outside the 100-pixel width, which keeps its
  // ends out of the comparison.
  const Case cases[] = {
      {"solid", {}, -1e7, 1e7, -20, 120},
      {"dashed, pattern in phase", {5, 5}, -1e7, 1e7, -20, 120},
      {"solid, beyond the fixed-point range", {}, -1e12, 1e12, -20, 120},
  };
  for (const Case& c : cases) {
    Fixture far(100, 40), near(100, 40);
    for (auto* f : {&far, &near}) {
      f->gc->SetLineWidth(3);
      f->gc->SetLineDash(c.dash, 0);
      f->gc->SetStrokeColor(kBlue);
    }
    far.gc->MoveTo(c.farFrom, 20);
    far.gc->LineTo(c.farTo, 20);
    near.gc->MoveTo(c.nearFrom, 20);
    near.gc->LineTo(c.nearTo, 20);
    far.gc->Stroke();
    near.gc->Stroke();
    EXPECT_EQ(far.img.Pix, near.img.Pix) << c.name;
    // Guards against two blank images comparing equal.
    EXPECT_GT(PaintedPixels(near.img), 100) << c.name;
  }
  // A dot of a billion pixels' radius covers the image and costs a few segments.
  Fixture dot(40, 40);
  dot.gc->SetFillColor(kRed);
  dot.gc->ArcTo(20, 20, 1e9, 1e9, 0, 2 * std::numbers::pi);
  dot.gc->Close();
  dot.gc->FillStroke();
  EXPECT_EQ(PaintedPixels(dot.img), 40 * 40);
  // Red is the fill. The stroke, black by default, follows the outline a billion pixels away and
  // does not reach the image.
  EXPECT_EQ(dot.img.At(20, 20)[0], 255);
}

// A dash pattern finer than a pixel is not cut: it strokes solid at its on fraction of the
// colour's opacity, what its dashes would average to, at the cost of a solid stroke.
TEST(RasterGraphicContext, DashesFinerThanAPixelStrokeSolidAtTheirOnFraction) {
  Fixture fine(60, 20), solid(60, 20);
  // The on fraction is 1e-5 / (1e-5 + 3e-5) = 1/4, and a quarter of the alpha 200 is the 50 given
  // to the solid stroke.
  fine.gc->SetLineDash(std::vector<double>{1e-5, 3e-5}, 0);
  fine.gc->SetStrokeColor({0, 0, 255, 200});
  solid.gc->SetStrokeColor({0, 0, 255, 50});
  for (auto* f : {&fine, &solid}) {
    f->gc->SetLineWidth(4);
    f->gc->MoveTo(5, 10);
    f->gc->LineTo(55, 10);
    f->gc->Stroke();
  }
  EXPECT_EQ(fine.img.Pix, solid.img.Pix);
  // The stroke is 50 long and 4 wide, about 200 pixels, so this rules out that both images are
  // merely empty.
  EXPECT_GT(PaintedPixels(fine.img), 150);
}

}  // namespace
}  // namespace tickmark::drawing
