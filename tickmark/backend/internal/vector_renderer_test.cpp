/*
 * Pins down the SVG text that the renderer and its canvas produce, mostly by comparing exact
 * strings. A typical case sets the style, builds a path, paints it, saves the document to a string
 * and compares what lies between the start and end tags. Path tests read the pending path without
 * painting, and style tests call a canvas directly on a plain string. Where the input is extreme
 * or malformed, the document is parsed instead and must be well-formed. Painting empties the
 * pending path but leaves the style, so the order of calls decides what each element holds.
 */
#include "tickmark/backend/internal/vector_renderer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/testing/font_test_util.hpp"
#include "tickmark/testing/svg_elements_test.hpp"

namespace tickmark::internal {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::SvgElement;
using testing::SvgElements;

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kBlack{0, 0, 0, 255};
// Alpha 128 of 255 is about 0.502, which the expected styles show as 0.5.
constexpr Color kBlue{0, 0, 255, 128};
// The shown size equals the size here, so the tag has no viewBox. It ends with the line feed that
// Body looks for.
constexpr const char* kStartTag =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    "width=\"100\" height=\"100\">\n";

using testing_util::NamedFont;

// Save cuts the end tag off its buffer again, so a test can call this, draw more and call it once
// more.
std::string Saved(Renderer& r) {
  std::ostringstream out;
  r.Save(out);
  return out.str();
}

// The elements written after the start tag, without the end tag.
std::string Body(Renderer& r) {
  const std::string doc = Saved(r);
  // The start tag holds no line feed before its last character, so the first one found ends the
  // tag, even though path data further on contains line feeds too.
  const std::size_t start = doc.find('\n') + 1;
  return doc.substr(start, doc.size() - start - std::string("</svg>").size());
}

TEST(SVG, WritesAFramedDocumentWithOnePathPerPaint) {
  auto r = SVG(100, 100);
  r->SetStrokeWidth(2);
  r->SetStrokeColor(kBlack);
  r->SetFillColor(kBlue);
  r->MoveTo(0, 0);
  r->LineTo(100, 100);
  r->LineTo(0, 100);
  r->Close();
  r->FillStroke();
  const std::string doc = Saved(*r);
  // The two spaces after "<path" are expected: the format puts the dash attribute between them,
  // and it is empty without dashes.
  EXPECT_EQ(doc, std::string(kStartTag) +
                     "<path  d=\"M 0 0\nL 100 100\nL 0 100\nZ\" "
                     "style=\"stroke-width:2;stroke:rgba(0,0,0,1.0);fill:rgba(0,0,255,0.5)\"/>"
                     "</svg>");
  EXPECT_TRUE(SvgElements(doc).WellFormed);
}

TEST(SVG, PathCommandsAreJoinedWithLineFeeds) {
  struct Case {
    const char* name;
    std::function<void(Renderer&)> build;
    std::string d;
  };
  // The first case paints with no commands at all, which still writes an element, with an empty d.
  const std::vector<Case> cases = {
      {"nothing", [](Renderer&) {}, ""},
      {"move", [](Renderer& r) { r.MoveTo(1, -2); }, "M 1 -2"},
      {"all kinds",
       [](Renderer& r) {
         r.MoveTo(1, 2);
         r.LineTo(-3, 4);
         r.QuadCurveTo(5, 6, 7, 8);
         r.Close();
       },
       "M 1 2\nL -3 4\nQ5,6 7,8\nZ"},
      {"limits",
       [](Renderer& r) {
         // The limits take the std::to_chars route for negative values and for values from 10000
         // up; INT_MIN needs 11 characters, within the 20 allowed per argument.
         r.MoveTo(INT_MIN, INT_MAX);
         r.LineTo(INT_MAX, INT_MIN);
       },
       "M -2147483648 2147483647\nL 2147483647 -2147483648"},
      {"every digit count",
       [](Renderer& r) {
         // The values sit on the edges of writeInt's branches: one digit, one pair (10, 99), a
         // digit and a pair (100, 999), two pairs (1000, 9999), then std::to_chars from 10000 on
         // and for negatives.
         r.MoveTo(0, 9);
         r.LineTo(10, 99);
         r.LineTo(100, 999);
         r.LineTo(1000, 9999);
         r.LineTo(10000, 123456);
         r.LineTo(-1, -10000);
       },
       "M 0 9\nL 10 99\nL 100 999\nL 1000 9999\nL 10000 123456\nL -1 -10000"},
  };
  for (const auto& c : cases) {
    auto r = SVG(100, 100);
    c.build(*r);
    r->Stroke();
    EXPECT_EQ(Body(*r), "<path  d=\"" + c.d + "\" style=\"stroke-width:0;stroke:none;fill:none\"/>")
        << c.name;
  }
}

TEST(SVG, ArcCommandsStartWithAMoveOrALine) {
  struct Case {
    const char* name;
    bool afterMove;
    double rx, ry, start, delta;
    std::string d;
  };
  // ArcTo adds a quarter turn to the start angle and takes x from the sine and y from minus the
  // cosine. For the first case the start is pi/2, giving x = 50 + 40 = 90 and y = 50; the end is
  // pi, giving x = 50 and y = 50 + 40 = 90. The large-arc flag is set when the remaining sweep
  // exceeds pi, so exactly half a turn keeps 0. A sweep of 2.5 pi leaves 0.5 pi after the two half
  // turns, hence the last arc's 90.00.
  const std::vector<Case> cases = {
      {"quarter", false, 40, 40, 0, kPi / 2, "M 90 50\nA 40 40 90.00 0 1 50 90"},
      {"quarter after a move", true, 40, 40, 0, kPi / 2, "M 0 0\nL 90 50\nA 40 40 90.00 0 1 50 90"},
      {"half turn is not large", false, 40, 40, 0, kPi, "M 90 50\nA 40 40 180.00 0 1 10 50"},
      {"more than half is large", false, 40, 40, 0, 1.5 * kPi, "M 90 50\nA 40 40 270.00 1 1 50 10"},
      {"negative sweep", false, 40, 40, 0, -kPi / 2, "M 90 50\nA 40 40 -90.00 0 1 50 10"},
      {"start angle from +x, clockwise", false, 40, 20, kPi / 2, kPi / 2,
       "M 50 70\nA 40 20 90.00 0 1 10 50"},
      // A whole turn becomes two half turns, so that the circle is drawn.
      {"whole turn", false, 40, 40, 0, 2 * kPi,
       "M 90 50\nA 40 40 0.00 0 1 10 50\nA 40 40 0.00 0 1 90 50"},
      {"negative whole turn", false, 40, 40, 0, -2 * kPi,
       "M 90 50\nA 40 40 0.00 0 1 10 50\nA 40 40 0.00 0 1 90 50"},
      {"more than a turn", false, 40, 40, 0, 2.5 * kPi,
       "M 90 50\nA 40 40 0.00 0 1 10 50\nA 40 40 0.00 0 1 90 50\nA 40 40 90.00 0 1 50 90"},
      {"ellipse turn", false, 40, 20, 0, 2 * kPi,
       "M 90 50\nA 40 20 0.00 0 1 10 50\nA 40 20 0.00 0 1 90 50"},
  };
  for (const auto& c : cases) {
    VectorRenderer r(100, 100);
    // With a command already pending, the arc must join on with a line instead of starting with a
    // move.
    if (c.afterMove) r.MoveTo(0, 0);
    r.ArcTo(50, 50, c.rx, c.ry, c.start, c.delta);
    // Reading pendingPath needs the concrete class, as it is not an override of the renderer
    // interface that SVG returns.
    EXPECT_EQ(r.pendingPath(), c.d) << c.name;
  }
}

TEST(SVG, NonFiniteAndHugeArcsStayDefined) {
  const std::vector<double> values = {0, -1, 1e300, -1e300, kInf, -kInf, kNaN, 2 * kPi, 1e-300};
  for (double radius : values) {
    for (double angle : values) {
      VectorRenderer r(100, 100);
      // Centres at the int limits plus saturated offsets exceed the int range, so the sums have to
      // be made in 64 bits. The second arc adds to a path that is no longer empty, with different
      // angles.
      r.ArcTo(INT_MAX, INT_MIN, radius, -radius, angle, angle);
      r.ArcTo(INT_MIN, INT_MAX, radius, radius, -angle, 3 * angle);
      r.Circle(radius, INT_MAX, INT_MIN);
      r.SetStrokeWidth(radius);
      r.SetStrokeDashArray({radius, angle});
      r.Stroke();
      EXPECT_TRUE(SvgElements(Saved(r)).WellFormed) << radius << " " << angle;
    }
  }
  VectorRenderer r(100, 100);
  // The start x is 2147483647 + 2147483647 = 4294967294, a sum that int could not hold.
  r.ArcTo(INT_MAX, 0, 1e300, 1e300, 0, kPi / 2);
  // The offsets saturate at the int limits (cos(pi/2) is about 6e-17, times 1e300).
  EXPECT_THAT(r.pendingPath(), StartsWith("M 4294967294 -2147483647\n"));
}

TEST(SVG, StyleAsSvgListsStrokeFillAndFont) {
  const auto roboto = GetDefaultFont();
  struct Case {
    const char* name;
    Style style;
    double dpi;
    std::string want;
  };
  // This style has a font but no size, so the family is written without a font-size declaration.
  Style white;
  white.StrokeColor = white.FillColor = white.FontColor = kWhite;
  white.StrokeWidth = 5;
  white.Font = roboto;
  Style sized;
  // Stroke widths are truncated toward zero, so 0.5 becomes 0, and the -2.7 further down becomes
  // -2. The size of 10 points is 10 * 92 / 72 = 12.8 pixels at 92 DPI and 26.7 at 192.
  sized.StrokeWidth = 0.5;
  sized.FontSize = 10;
  Style colours;
  colours.FillColor = kBlue;
  colours.FontColor = kBlack;
  Style fillOnly;
  fillOnly.FillColor = kBlue;
  fillOnly.StrokeWidth = -2.7;
  Style odd;
  // A NaN width is written as 0, so no "nan" reaches the CSS.
  odd.StrokeWidth = kNaN;
  odd.FontSize = kInf;
  const std::vector<Case> cases = {
      {"empty", Style{}, 92, "stroke-width:0;stroke:none;fill:none"},
      {"white", white, 92,
       "stroke-width:5;stroke:rgba(255,255,255,1.0);fill:rgba(255,255,255,1.0);"
       "font-family:'Roboto Medium',sans-serif"},
      {"half width, 10 points", sized, 92, "stroke-width:0;stroke:none;fill:none;font-size:12.8px"},
      {"10 points at 192 DPI", sized, 192, "stroke-width:0;stroke:none;fill:none;font-size:26.7px"},
      {"font colour wins", colours, 92, "stroke-width:0;stroke:none;fill:rgba(0,0,0,1.0)"},
      {"fill colour", fillOnly, 92, "stroke-width:-2;stroke:none;fill:rgba(0,0,255,0.5)"},
      // An infinite size counts as unset: 10 points.
      {"non-finite", odd, 92, "stroke-width:0;stroke:none;fill:none;font-size:12.8px"},
  };
  for (const auto& c : cases) {
    std::string buffer;
    SvgCanvas cv = NewSvgCanvas(buffer);
    cv.dpi = c.dpi;
    EXPECT_EQ(cv.styleAsSVG(c.style), c.want) << c.name;
  }
}

TEST(SVG, FontFaceAndDashArrayAttributes) {
  std::string buffer;
  const SvgCanvas cv = NewSvgCanvas(buffer);
  Style s;
  EXPECT_EQ(cv.getFontFace(s), "font-family:sans-serif");
  // A font with an empty family name must give the same text as no font, not an empty quoted name.
  s.Font = std::make_shared<NamedFont>("");
  EXPECT_EQ(cv.getFontFace(s), "font-family:sans-serif");
  s.Font = GetDefaultFont();
  EXPECT_EQ(cv.getFontFace(s), "font-family:'Roboto Medium',sans-serif");
  // Each CSS hex escape ends with a space that belongs to the escape, so the quote before Neil
  // becomes "\27 " and adds no visible space. After Sans there are two spaces: one closes the
  // escape and the other is the name's own. Markup characters become entities instead, because the
  // CSS string sits inside an XML attribute.
  s.Font = std::make_shared<NamedFont>("O'Neil \"Sans\" a\\b <&> \n\x01 \xFF");
  EXPECT_EQ(cv.getFontFace(s),
            "font-family:'O\\27 Neil \\22 Sans\\22  a\\5c b &lt;&amp;&gt; \\a \\1  \xEF\xBF\xBD"
            "',sans-serif");

  EXPECT_EQ(cv.getStrokeDashArray(Style{}), "");
  s.StrokeDashArray = {5, 2.5};
  EXPECT_EQ(cv.getStrokeDashArray(s), "stroke-dasharray=\"5.0, 2.5\"");
  s.StrokeDashArray = {0.25};
  EXPECT_EQ(cv.getStrokeDashArray(s), "stroke-dasharray=\"0.2\"");  // %.1f rounds to even here
}

TEST(SVG, PaintsTakeTheirOptionSubsets) {
  struct Case {
    const char* name;
    void (Renderer::*paint)();
    std::string want;
  };
  const std::vector<Case> cases = {
      {"stroke ignores the fill", &Renderer::Stroke,
       "<path stroke-dasharray=\"5.0, 5.0\" d=\"M 1 1\" "
       "style=\"stroke-width:3;stroke:rgba(0,0,0,1.0);fill:none\"/>"},
      {"fill ignores the stroke", &Renderer::Fill,
       "<path  d=\"M 1 1\" style=\"stroke-width:0;stroke:none;fill:rgba(0,0,255,0.5)\"/>"},
      {"fill and stroke", &Renderer::FillStroke,
       "<path stroke-dasharray=\"5.0, 5.0\" d=\"M 1 1\" "
       "style=\"stroke-width:3;stroke:rgba(0,0,0,1.0);fill:rgba(0,0,255,0.5)\"/>"},
  };
  for (const auto& c : cases) {
    auto r = SVG(100, 100);
    r->SetStrokeColor(kBlack);
    // Written as 3, since the width is truncated and not rounded.
    r->SetStrokeWidth(3.9);
    r->SetStrokeDashArray({5, 5});
    r->SetFillColor(kBlue);
    r->SetFontColor(kWhite);  // never part of a path's style
    r->MoveTo(1, 1);
    (r.get()->*c.paint)();
    EXPECT_EQ(Body(*r), c.want) << c.name;
  }
}

TEST(SVG, PaintingConsumesThePathButCircleDoesNot) {
  VectorRenderer r(100, 100);
  r.MoveTo(1, 2);
  r.SetFillColor(kBlue);
  // The circle is written at once while the path still waits, so it comes first in the document
  // although the move was made before it. The radius 2.9 is truncated to 2.
  r.Circle(2.9, 10, 10);
  EXPECT_EQ(r.pendingPath(), "M 1 2");
  r.Fill();
  EXPECT_EQ(r.pendingPath(), "");
  // A second fill has no path left to paint and still writes an element with an empty d.
  r.Fill();
  EXPECT_EQ(Body(r),
            "<circle cx=\"10\" cy=\"10\" r=\"2\" style=\"stroke-width:0;stroke:none;"
            "fill:rgba(0,0,255,0.5)\"/>"
            "<path  d=\"M 1 2\" style=\"stroke-width:0;stroke:none;fill:rgba(0,0,255,0.5)\"/>"
            "<path  d=\"\" style=\"stroke-width:0;stroke:none;fill:rgba(0,0,255,0.5)\"/>");
}

TEST(SVG, TextTakesTheTextOptionsAndTheRotation) {
  auto r = SVG(100, 100);
  r->SetFont(GetDefaultFont());
  r->SetFontSize(10);
  r->SetFontColor(kBlack);
  // Fill and stroke colours are set to show that text ignores them: its fill comes from the font
  // colour and its stroke is none.
  r->SetFillColor(kBlue);
  r->SetStrokeColor(kWhite);
  r->Text("Hi", 10, 20);
  // The rotation is written in degrees about the text's own x and y, so the anchor point stays
  // where it was.
  r->SetTextRotation(kPi / 2);
  r->Text("A", 10, 20);
  r->SetTextRotation(-kPi / 2);
  r->Text("B", -5, 7);
  // 2.5 pi is 450 degrees, which is written as 90.00.
  r->SetTextRotation(2.5 * kPi);  // within one turn
  r->Text("C", 0, 0);
  r->ClearTextRotation();
  r->Text("D", 1, 2);
  const std::string style =
      "stroke-width:0;stroke:none;fill:rgba(0,0,0,1.0);font-size:12.8px;"
      "font-family:'Roboto Medium',sans-serif";
  EXPECT_EQ(Body(*r), "<text x=\"10\" y=\"20\" style=\"" + style + "\">Hi</text>" +
                          "<text x=\"10\" y=\"20\" style=\"" + style +
                          "\" transform=\"rotate(90.00,10,20)\">A</text>" +
                          "<text x=\"-5\" y=\"7\" style=\"" + style +
                          "\" transform=\"rotate(-90.00,-5,7)\">B</text>" +
                          "<text x=\"0\" y=\"0\" style=\"" + style +
                          "\" transform=\"rotate(90.00,0,0)\">C</text>" +
                          "<text x=\"1\" y=\"2\" style=\"" + style + "\">D</text>");
}

TEST(SVG, MeasureTextUsesTheFontFace) {
  auto r = SVG(100, 100);
  EXPECT_TRUE(r->MeasureText("Ljp").Equals(Box{}));  // no font
  r->SetFont(GetDefaultFont());
  r->SetFontSize(12);
  const Box box = r->MeasureText("Ljp");
  EXPECT_EQ(box.Top, 0);
  EXPECT_EQ(box.Left, 0);
  EXPECT_EQ(box.Right, 21);
  // The height comes from the font size alone: 12 * 92 / 72 = 15.33, truncated to 15. At 184 DPI
  // it is 30.67, truncated to 30. The width, in contrast, is the advance rounded up to whole
  // pixels.
  EXPECT_EQ(box.Bottom, 15);
  EXPECT_FALSE(box.IsSet);
  EXPECT_EQ(r->MeasureText("").Right, 0);
  EXPECT_EQ(r->MeasureText("").Bottom, 15);  // the height does not depend on the text
  r->SetDPI(184);
  EXPECT_EQ(r->GetDPI(), 184);
  EXPECT_EQ(r->MeasureText("Ljp").Bottom, 30);

  r->SetDPI(92);
  r->SetTextRotation(kPi / 2);
  const Box rotated = r->MeasureText("Ljp");
  // A quarter turn swaps width and height; the tolerance of one pixel leaves room for rounding the
  // rotated corners.
  EXPECT_NEAR(rotated.Width(), 15, 1);
  EXPECT_NEAR(rotated.Height(), 21, 1);
  r->ResetStyle();  // keeps the font and the rotation, drops the size
  EXPECT_EQ(r->MeasureText("Ljp").Width(), 0);
  r->ClearTextRotation();
  r->SetFontSize(1e300);
  // Saturates instead of overflowing, at the int range, so that the layout sums over such boxes
  // (axis labels, names, callouts) cannot overflow either.
  const Box huge = r->MeasureText("Ljp");
  EXPECT_EQ(huge.Right, INT_MAX);
  EXPECT_EQ(huge.Bottom, INT_MAX);
  // A turned box can be wider than the one it came from, so the rotated sides need a limit of
  // their own. The test checks the range and not exact values.
  r->SetTextRotation(1);
  const Box hugeRotated = r->MeasureText("Ljp");
  for (const std::int64_t side :
       {hugeRotated.Top, hugeRotated.Left, hugeRotated.Right, hugeRotated.Bottom}) {
    EXPECT_GE(side, INT_MIN);
    EXPECT_LE(side, INT_MAX);
  }
}

TEST(SVG, ResetStyleKeepsOnlyTheFont) {
  VectorRenderer r(100, 100);
  const auto font = GetDefaultFont();
  r.SetFont(font);
  r.SetFontSize(12);
  r.SetFontColor(kBlack);
  r.SetFillColor(kBlue);
  r.SetStrokeColor(kBlack);
  r.SetStrokeWidth(3);
  r.SetStrokeDashArray({1, 2});
  r.ResetStyle();
  EXPECT_EQ(r.style().Font, font);
  // Zero is the unset size, for which styleAsSVG writes no font-size.
  EXPECT_EQ(r.style().FontSize, 0);
  EXPECT_TRUE(r.style().FillColor.IsZero());
  EXPECT_TRUE(r.style().StrokeColor.IsZero());
  EXPECT_EQ(r.style().StrokeWidth, 0);
  EXPECT_TRUE(r.style().StrokeDashArray.empty());
}

TEST(SVG, HostileTextAndFontNamesStayWellFormed) {
  struct Case {
    std::string body;
    std::string parsed;  // the text content an XML parser reads back
  };
  // Each byte of invalid UTF-8 turns into its own U+FFFD, so the three bytes of the encoded
  // surrogate give three. The explicit length of 8 keeps the NUL and the text after it in the
  // string. Tab, line feed and 0x7F are valid in XML 1.0 and come back unchanged.
  const std::vector<Case> cases = {
      {"a & b < c > d", "a & b < c > d"},
      {"]]> &amp; <![CDATA[x]]>", "]]> &amp; <![CDATA[x]]>"},
      {"\"double\" 'single'", "\"double\" 'single'"},
      {"bad \xFF\xC3 utf-8 \xED\xA0\x80",
       "bad \xEF\xBF\xBD\xEF\xBF\xBD utf-8 "
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::string("nul\0here", 8), "nul\xEF\xBF\xBDhere"},
      {"ctl\x01\x08\x0B\x0C\x1F\x7F",
       "ctl\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
       "\xEF\xBF\xBD\x7F"},
      {"tab\tlf\n", "tab\tlf\n"},
      {"nonchar \xEF\xBF\xBE\xEF\xBF\xBF", "nonchar \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xE2\x82\xAC \xF0\x9F\x98\x80 caf\xC3\xA9", "\xE2\x82\xAC \xF0\x9F\x98\x80 caf\xC3\xA9"},
  };
  // The last name would close the family string and the declarations around it if its quote were
  // written as it is.
  const std::vector<std::string> names = {"Plain",
                                          "O'Neil",
                                          "\"quoted\"",
                                          "a<b>&c",
                                          "back\\slash",
                                          "nl\nx\x01\xFF\xEF\xBF\xBE",
                                          "'); } * { x: url(y) /*"};
  for (const auto& name : names) {
    for (const auto& c : cases) {
      auto r = SVG(100, 100);
      r->SetFont(std::make_shared<NamedFont>(name));
      r->SetFontSize(10);
      r->SetFontColor(kBlack);
      r->SetTextRotation(0.5);
      r->Text(c.body, 5, 6);
      const std::string doc = Saved(*r);
      const SvgElements xml(doc);
      ASSERT_TRUE(xml.WellFormed) << "name " << name << ", body " << c.body << "\n" << doc;
      ASSERT_FALSE(xml.Elements.empty());
      // The text is the one element drawn, and the list begins with it and not with the svg root,
      // which has no style attribute.
      const SvgElement& text = xml.Elements.front();
      EXPECT_EQ(text.Text, c.parsed) << c.body;
      const auto style = text.Attrs.find("style");
      ASSERT_NE(style, text.Attrs.end());
      const std::string& styleText = style->second;
      // The family stays one CSS string: a quote inside it is escaped.
      const std::size_t open = styleText.find("font-family:'");
      ASSERT_NE(open, std::string::npos);
      // The 13 skips "font-family:'" including its opening quote. The next quote must be the
      // closing one, with just the generic fallback after it, since the font family is the last
      // declaration of a style.
      const std::size_t close = styleText.find('\'', open + 13);
      EXPECT_EQ(styleText.substr(close), "',sans-serif") << name;
    }
  }
}

// A stream buffer that accepts nothing.
class FailingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  // Taking 0 bytes makes std::ostream::write set badbit, without an exception unless the stream
  // has them enabled.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(SVG, SaveReportsAFailedStream) {
  FailingBuffer buffer;
  std::ostream failing(&buffer);
  auto r = SVG(10, 10);
  // Nothing throws inside this save, so the failure is noticed from the stream's state after the
  // write.
  EXPECT_THAT([&] { r->Save(failing); },
              ::testing::ThrowsMessage<Error>(HasSubstr("cannot write the SVG document")));
  std::ostream throwing(&buffer);
  // With exceptions enabled the write throws std::ios_base::failure, which Save has to turn into
  // an Error.
  throwing.exceptions(std::ios::badbit | std::ios::failbit);
  EXPECT_THROW(r->Save(throwing), Error);
  std::ostringstream closed;
  // A stream that has failed before the save accepts no output, and its state must be reported
  // just the same.
  closed.setstate(std::ios::failbit);
  EXPECT_THROW(r->Save(closed), Error);
}

// A stream buffer that throws a caller's exception of its own from every write.
class ThrowingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { throw std::runtime_error("disk gone"); }
  std::streamsize xsputn(const char*, std::streamsize) override {
    throw std::runtime_error("disk gone");
  }
};

// The buffer's exception becomes an Error, as on the PNG back-end, and the renderer's document
// stays whole: the next Save writes one closing tag.
TEST(SVG, SaveIntoAThrowingBufferFailsCleanly) {
  auto r = SVG(10, 10);
  r->MoveTo(0, 0);
  r->LineTo(5, 5);
  r->Stroke();
  ThrowingBuffer buffer;
  std::ostream throwing(&buffer);
  // With badbit in the exception mask, the stream rethrows the buffer's own exception, so Save
  // sees a std::runtime_error here and not std::ios_base::failure.
  throwing.exceptions(std::ios::badbit);
  EXPECT_THAT([&] { r->Save(throwing); },
              ::testing::ThrowsMessage<Error>(HasSubstr("cannot write the SVG document")));
  // Saving again shows that the failed attempt also removed its end tag; otherwise the document
  // would now hold two.
  const std::string doc = Saved(*r);
  EXPECT_THAT(doc, ::testing::EndsWith("/></svg>"));
  EXPECT_EQ(doc.find("</svg></svg>"), std::string::npos);
  EXPECT_TRUE(SvgElements(doc).WellFormed);
}

TEST(SVG, SavingAgainWritesACompleteDocumentEachTime) {
  auto r = SVG(100, 100);
  r->MoveTo(0, 0);
  r->Stroke();
  const std::string first = Saved(*r);
  EXPECT_EQ(Saved(*r), first);
  r->LineTo(1, 1);
  r->Stroke();
  const std::string second = Saved(*r);
  // The 6 is the length of "</svg>": the second document must continue the first from just before
  // its end tag.
  EXPECT_THAT(second, StartsWith(first.substr(0, first.size() - 6)));
  EXPECT_THAT(second, ::testing::EndsWith("/></svg>"));
  EXPECT_TRUE(SvgElements(second).WellFormed);
}

TEST(SVG, LongPathsKeepEveryCommand) {
  // Long enough for the path's text to grow several times, with other commands in between the
  // lines written in place.
  VectorRenderer r(100, 100);
  std::string want = "M 0 0";
  r.MoveTo(0, 0);
  for (int i = 1; i <= 30000; ++i) {
    r.LineTo(i, -i);
    want += "\nL " + std::to_string(i) + " " + std::to_string(-i);
    // This happens four times, at 7000, 14000, 21000 and 28000. Both calls cut the string back to
    // the commands written so far, dropping the room reserved behind them, so the next line has to
    // make room again.
    if (i % 7000 == 0) {
      r.QuadCurveTo(1, 2, 3, i);
      r.Close();
      want += "\nQ1,2 3," + std::to_string(i) + "\nZ";
    }
  }
  // The zero-filled room behind the commands must not show up here, which would happen if pathSize
  // and the string's length were confused.
  EXPECT_EQ(r.pendingPath(), want);
  // The path has over 400,000 characters and the document so far is just the start tag, so this
  // takes the branch of PathTaking that builds the element in the path's own buffer and swaps it
  // with the document's.
  r.Stroke();
  EXPECT_EQ(r.pendingPath(), "");
  EXPECT_THAT(Saved(r), HasSubstr("d=\"" + want + "\""));
}

}  // namespace
}  // namespace tickmark::internal
