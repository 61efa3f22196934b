/*
 * Compares the text a PdfRenderer puts into a page's content stream with the PDF operators
 * expected for a few drawing calls. ContentOf hands a fresh 100 by 100 page to a drawing callback
 * and returns what was written, so cases run through it share no state. No page is saved here, so
 * the checks cover the content stream and not the finished file. Number formatting is checked on
 * its own first, and the expected strings for paths and text depend on it.
 */
#include "tickmark/backend/internal/pdf_renderer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "tickmark/backend/internal/pdf_numbers.hpp"
#include "tickmark/font/font.hpp"

namespace tickmark::internal {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PdfNumbers, RealsAreFixedAndFinite) {
  const struct {
    double v;
    const char* want;
  } cases[] = {
      {0, "0"},
      {2.5, "2.5"},
      {-2.5, "-2.5"},
      {1.0 / 3, "0.333"},
      {-0.0004, "0"},
      {-0.0006, "-0.001"},
      {-0.25, "-0.25"},
      {1e20, "1000000000000"},
      {-1e20, "-1000000000000"},
      {-kInf, "0"},
      {kNaN, "0"},
      {kInf, "0"},
      {123456.0005, "123456.001"},
  };
  for (const auto& c : cases) {
    std::string s;
    AppendPdfReal(s, c.v);
    EXPECT_EQ(s, c.want) << c.v;
  }
}

// What one drawing writes into the page's content stream.
struct ContentCase {
  const char* name;
  std::function<void(Renderer&)> draw;
  const char* want;  // a part of the content; "" when the drawing must leave no content at all
};

std::string ContentOf(const std::function<void(Renderer&)>& draw) {
  PdfRenderer r(100, 100, nullptr, {});
  draw(r);
  // The copy is needed because content() returns a view into r, which is destroyed on return.
  return std::string(r.content());
}

void BlackStroke(Renderer& r, double width) {
  r.SetStrokeColor({0, 0, 0, 255});
  r.SetStrokeWidth(width);
}

TEST(PdfRenderer, WritesWhatLeavesAMark) {
  const ContentCase cases[] = {
      {"a stroked line",
       [](Renderer& r) {
         // Opacity, colour, width and dash must all come before the first m, since PDF allows no
         // state operators between building a path and painting it.
         BlackStroke(r, 2);
         r.MoveTo(1, 2);
         r.LineTo(3, 4);
         r.Stroke();
       },
       "/s255 gs\n0 0 0 RG\n2 w\n[] 0 d\n1 2 m\n3 4 l\nS\n"},
      {"a quadratic curve as its cubic",
       [](Renderer& r) {
         // The cubic's control points lie two thirds of the way from each end to the quadratic's
         // control point: 0 + 2/3 * 3 = 2 and 6 + 2/3 * (3 - 6) = 4, both at y = 2.
         BlackStroke(r, 1);
         r.MoveTo(0, 0);
         r.QuadCurveTo(3, 3, 6, 0);
         r.Stroke();
       },
       "0 0 m\n2 2 4 2 6 0 c\nS\n"},
      {"a quadratic curve whose ends lie the int range apart",
       [](Renderer& r) {
         // The distance from the end to the control point is 4294967295, which does not fit in an
         // int, so the conversion has to subtract in doubles. The second control point is then
         // -2147483648 + 2/3 * 4294967295 = 715827882.
         BlackStroke(r, 1);
         r.MoveTo(0, 0);
         r.QuadCurveTo(2147483647, 0, -2147483647 - 1, 0);
         r.Stroke();
       },
       "0 0 m\n1431655764.667 0 715827882 0 -2147483648 0 c\nS\n"},
      {"a line on an empty path starts at the origin, as on PNG",
       [](Renderer& r) {
         BlackStroke(r, 1);
         r.LineTo(5, 5);
         r.Stroke();
       },
       "0 0 m\n5 5 l\nS\n"},
      {"a half-transparent even-odd fill",
       [](Renderer& r) {
         // Alpha 128 selects the graphics state f128, and the colour components are scaled from
         // 0..255 to 0..1. The operator f* is the even-odd fill, h the Close.
         r.SetFillColor({255, 0, 0, 128});
         r.MoveTo(0, 0);
         r.LineTo(9, 0);
         r.LineTo(9, 9);
         r.Close();
         r.Fill();
       },
       "/f128 gs\n1 0 0 rg\n0 0 m\n9 0 l\n9 9 l\nh\nf*\n"},
      {"fill and stroke with a dash",
       [](Renderer& r) {
         BlackStroke(r, 1.5);
         r.SetStrokeDashArray({4, 2});
         r.SetFillColor({0, 0, 255, 255});
         r.MoveTo(0, 0);
         r.LineTo(9, 9);
         r.FillStroke();
       },
       "1.5 w\n[4 2] 0 d\n0 0 m\n9 9 l\nB*\n"},
      {"a stroke of width 0",
       [](Renderer& r) {
         BlackStroke(r, 0);
         r.MoveTo(0, 0);
         r.LineTo(9, 9);
         r.Stroke();
       },
       ""},
      {"a stroke of width NaN",
       [](Renderer& r) {
         BlackStroke(r, kNaN);
         r.MoveTo(0, 0);
         r.LineTo(9, 9);
         r.Stroke();
       },
       ""},
      {"a transparent fill",
       [](Renderer& r) {
         r.SetFillColor({255, 0, 0, 0});
         r.MoveTo(0, 0);
         r.LineTo(9, 9);
         r.Fill();
       },
       ""},
      {"text without a font",
       [](Renderer& r) {
         // The colour is opaque, so only the missing font can keep the page empty.
         r.SetFontColor({0, 0, 0, 255});
         r.Text("no font", 10, 10);
       },
       ""},
      {"text in a transparent colour",
       [](Renderer& r) {
         // Here the font is set, so only the zero alpha can keep the page empty.
         r.SetFont(GetDefaultFont());
         r.SetFontColor({0, 0, 0, 0});
         r.Text("unseen", 10, 10);
       },
       ""},
  };
  for (const ContentCase& c : cases) {
    const std::string content = ContentOf(c.draw);
    // An empty string is part of every string, so HasSubstr would pass whatever was drawn; these
    // cases need an exact comparison.
    if (*c.want == '\0') {
      EXPECT_EQ(content, "") << c.name;
    } else {
      EXPECT_THAT(content, HasSubstr(c.want)) << c.name;
    }
  }
}

// ResetStyle empties the style but not the renderer's record of what the stream has set. Setting
// the same stroke again therefore writes nothing, and the second and third rounds add only their
// paths.
TEST(PdfRenderer, StateIsWrittenOnlyWhenItChanges) {
  const std::string content = ContentOf([](Renderer& r) {
    for (int i = 0; i < 3; ++i) {
      BlackStroke(r, 1);
      r.MoveTo(0, i);
      r.LineTo(9, i);
      r.Stroke();
      r.ResetStyle();
    }
  });
  EXPECT_EQ(content,
            "/s255 gs\n0 0 0 RG\n1 w\n[] 0 d\n0 0 m\n9 0 l\nS\n0 1 m\n9 1 l\nS\n0 2 m\n9 2 l\nS\n");
}

// Arcs and circles of any angle and radius: a bounded number of finite pieces.
TEST(PdfRenderer, ArcsAndCirclesStayFiniteAndBounded) {
  const struct {
    const char* name;
    double rx, start, delta;
    int pieces;  // 0: at most 8, the pieces of two turns
  } cases[] = {
      {"quarter", 10, 0, M_PI / 2, 1},   {"whole turn", 10, 0, 2 * M_PI, 4},
      {"backwards", 10, 1, -M_PI, 2},    {"a huge sweep", 10, 0, 1e300, 0},
      {"NaN angles", 10, kNaN, kNaN, 1}, {"an infinite radius", kInf, 0, M_PI, 2},
  };
  for (const auto& c : cases) {
    const std::string content = ContentOf([&](Renderer& r) {
      BlackStroke(r, 1);
      r.ArcTo(50, 50, c.rx, c.rx, c.start, c.delta);
      r.Stroke();
    });
    // Each cubic piece ends in the operator c, and no other operator of a plain stroke contains
    // that letter, so counting it counts the pieces. The expected numbers follow one piece per
    // quarter turn: a half turn backwards gives 2.
    const auto pieces = std::count(content.begin(), content.end(), 'c');
    if (c.pieces == 0) {
      EXPECT_LE(pieces, 8) << c.name;
    } else {
      EXPECT_EQ(pieces, c.pieces) << c.name << "\n" << content;
    }
    EXPECT_THAT(content, Not(HasSubstr("n"))) << c.name;  // no nan, inf or "-nan"
  }
  const std::string circle = ContentOf([](Renderer& r) {
    BlackStroke(r, 1);
    r.Circle(kNaN, 5, 5);
    r.FillStroke();
    r.Circle(4, 5, 5);
    r.Stroke();
  });
  EXPECT_THAT(circle, HasSubstr("1 5 m\n"));  // (x - r, y): the circle starts on its left
  EXPECT_THAT(circle, Not(HasSubstr("n")));
}

// Each glyph sits on the PNG layout's pen position: the codes' widths and the array's numbers add
// up to the pen positions LayoutGlyphs gives.
TEST(PdfRenderer, TextRunsPlaceGlyphsOnTheLayoutsPen) {
  PdfRenderer r(200, 100, nullptr, {});
  r.SetDPI(92);
  r.SetFont(GetDefaultFont());
  r.SetFontColor({0, 0, 0, 255});
  // 10 points times 92 DPI is 920 in 26.6 units, and 920 / 64 = 14.375 is the size expected after
  // /F0.
  r.SetFontSize(10);
  r.Text("AVAT", 10, 50);
  const std::string content(r.content());
  // 10 points at 92 DPI: scale 920, 14.375 pixels per em; "AV" and "VA" kern.
  EXPECT_THAT(content, HasSubstr("BT\n/F0 14.375 Tf\n1 0 0 -1 10 50 Tm\n[<0001>"));
  EXPECT_THAT(content, HasSubstr("] TJ\nET\n"));
  // The text matrix is cos, sin, sin, -cos, the minus turning glyphs upright on a page whose y
  // runs down. At -90 degrees that gives 0 -1 -1 0, so the baseline runs up the page.
  r.SetTextRotation(-M_PI / 2);
  r.Text("up", 10, 50);
  EXPECT_THAT(std::string(r.content()), HasSubstr("0 -1 -1 0 10 50 Tm\n"));
}

}  // namespace
}  // namespace tickmark::internal
