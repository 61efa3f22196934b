/*
 * Checks the self-contained SVG renderer from two sides: against the PNG renderer for measured
 * boxes and chart layout, and against the saved document for glyph definitions, placements, style,
 * title and escaping. Comparison tests drive both renderers with the same calls and require equal
 * integers or equal call logs. Document tests draw through a renderer that already has font, size
 * and colour, save it to a string and read the elements back with the SVG parser from the test
 * utilities. A forwarding font with a single known kerning pair makes pen positions predictable.
 */
#include "tickmark/backend/internal/self_contained_svg.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "absl/strings/str_format.h"
#include "absl/strings/str_join.h"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/make.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/testing/font_test_util.hpp"
#include "tickmark/testing/svg_elements_test.hpp"

namespace tickmark::internal {
namespace {

using ::testing::HasSubstr;
using testing::SvgElement;
using testing::SvgElements;

constexpr double kPi = std::numbers::pi;
// The channels are 14, 28 and 3c in hexadecimal, so the colour test expects this ink as #14283c.
constexpr Color kInk{20, 40, 60, 255};

// The default font with one kerned pair: A then V come closer by 200 font units.
class KernedFont final : public testing_util::ForwardingFont {
 public:
  // Integer division drops the fraction towards zero, so the result is a whole number in the units
  // of the scale. The order of the pair matters: V followed by A gets 0.
  std::int64_t Kern(std::int64_t scale, GlyphIndex left, GlyphIndex right) const noexcept override {
    if (left != Index(U'A') || right != Index(U'V')) return 0;
    return -200 * scale / UnitsPerEm();
  }
};

// The stream is moved from so that its buffer can be handed over instead of copied; it is not used
// afterwards.
std::string Saved(Renderer& r) {
  std::ostringstream out;
  r.Save(out);
  return std::move(out).str();
}

// A renderer with the default font, the given size and ink colour.
std::unique_ptr<Renderer> WithText(double size = 10, Color color = kInk) {
  // Size and colour have to be set as well as the font, because text in a transparent colour
  // writes no group at all. The DPI stays at the initial 96, which gives the default size of 10
  // the outline scale 960.
  auto r = SelfContainedSVG(200, 100);
  r->SetFont(GetDefaultFont());
  r->SetFontSize(size);
  r->SetFontColor(color);
  return r;
}

// A drawn text becomes one group, so the number of groups tells whether a text was written.
std::vector<SvgElement> Groups(const SvgElements& doc) {
  return doc.Named("g");
}

TEST(SelfContainedSVG, MeasuresTextAsThePngBackEnd) {
  struct Case {
    std::string body;
    double size;
    double dpi;
    double rotation;  // radians; NaN for none
  };
  // NaN can mark the absence of a rotation because no real angle equals it; 0 would be a rotation
  // that is set.
  const double none = std::nan("");
  // The cases cover negative bearings and descenders, text without ink, a control character,
  // characters beyond ASCII, invalid UTF-8, a fractional size at high DPI, angles of both signs,
  // one beyond a full turn (3 pi), and a size of zero.
  const std::vector<Case> cases = {
      {"Ljp", 12, 92, none},
      {"AVA Tokyo", 10, 96, none},
      {"1.0", 10, 96, none},
      {"", 10, 96, none},
      {"   ", 10, 96, none},
      {"x\ny", 18, 92, none},
      {"Ünïcödé ½ € ✓", 24.5, 300, none},
      {"\xff\xfe bad", 9, 92, none},
      {"rotated", 10, 92, kPi / 2},
      {"tilted label", 10, 92, -kPi / 4},
      {"turn", 14, 92, 3 * kPi},
      {"zero", 0, 96, none},
  };
  // The second font makes the A and V in "AVA Tokyo" move closer, so a renderer that ignored
  // kerning would measure a different width from the PNG one.
  const std::shared_ptr<const TrueTypeFont> fonts[] = {GetDefaultFont(),
                                                       std::make_shared<const KernedFont>()};
  for (const auto& font : fonts) {
    for (const Case& c : cases) {
      auto png = PNG(50, 50);
      auto svg = SelfContainedSVG(50, 50);
      // Both renderers receive the same settings in the same order, which leaves the measuring
      // itself as the only source of a difference.
      for (Renderer* r : {png.get(), svg.get()}) {
        r->SetDPI(c.dpi);
        r->SetFont(font);
        r->SetFontSize(c.size);
        if (!std::isnan(c.rotation)) r->SetTextRotation(c.rotation);
      }
      // The sides are whole pixels, so they are compared exactly, without a tolerance.
      const Box want = png->MeasureText(c.body), got = svg->MeasureText(c.body);
      EXPECT_EQ(got.Left, want.Left) << c.body;
      EXPECT_EQ(got.Top, want.Top) << c.body;
      EXPECT_EQ(got.Right, want.Right) << c.body;
      EXPECT_EQ(got.Bottom, want.Bottom) << c.body;
    }
  }
  // Without a font the box is empty, and measuring must not fail.
  EXPECT_EQ(SelfContainedSVG(10, 10)->MeasureText("no font").Width(), 0);
}

// Forwards to a renderer and writes down every call and every measurement, so that two back-ends
// can be shown to lay a chart out alike.
class LoggingRenderer final : public Renderer {
 public:
  // The log is kept as a pointer to the caller's vector, which therefore has to outlive this
  // renderer. The wrapped renderer is owned.
  LoggingRenderer(std::unique_ptr<Renderer> r, std::vector<std::string>& log)
      : r_(std::move(r)), log_(&log) {}
  void ArcTo(int cx, int cy, double rx, double ry, double s, double d) override {
    // %g keeps six significant digits, so radii and angles that differ by less than that produce
    // the same entry.
    add(absl::StrFormat("ArcTo %d %d %g %g %g %g", cx, cy, rx, ry, s, d));
    r_->ArcTo(cx, cy, rx, ry, s, d);
  }
  void Circle(double radius, int x, int y) override {
    add(absl::StrFormat("Circle %g %d %d", radius, x, y));
    r_->Circle(radius, x, y);
  }
  void ClearTextRotation() override { r_->ClearTextRotation(); }
  // Calls without coordinates, and the style setters below, are passed on without an entry: equal
  // logs speak for positions and measurements, not for style.
  void Close() override { r_->Close(); }
  void Fill() override { r_->Fill(); }
  void FillStroke() override { r_->FillStroke(); }
  [[nodiscard]] double GetDPI() const override { return r_->GetDPI(); }
  void LineTo(int x, int y) override {
    add(absl::StrFormat("LineTo %d %d", x, y));
    r_->LineTo(x, y);
  }
  [[nodiscard]] Box MeasureText(std::string_view body) override {
    // The measurement comes first because its result is part of the entry. The layout code sees
    // exactly the box that was logged, so the first differing entry shows where two layouts part.
    const Box b = r_->MeasureText(body);
    add(absl::StrFormat("MeasureText %s %d %d %d %d", body, b.Left, b.Top, b.Right, b.Bottom));
    return b;
  }
  void MoveTo(int x, int y) override {
    add(absl::StrFormat("MoveTo %d %d", x, y));
    r_->MoveTo(x, y);
  }
  void QuadCurveTo(int cx, int cy, int x, int y) override {
    add(absl::StrFormat("QuadCurveTo %d %d %d %d", cx, cy, x, y));
    r_->QuadCurveTo(cx, cy, x, y);
  }
  void ResetStyle() override { r_->ResetStyle(); }
  void Save(std::ostream& w) override { r_->Save(w); }
  void SetDPI(double dpi) override { r_->SetDPI(dpi); }
  void SetFillColor(Color c) override { r_->SetFillColor(c); }
  void SetFont(std::shared_ptr<const TrueTypeFont> f) override { r_->SetFont(std::move(f)); }
  void SetFontColor(Color c) override { r_->SetFontColor(c); }
  void SetFontSize(double size) override { r_->SetFontSize(size); }
  void SetStrokeColor(Color c) override { r_->SetStrokeColor(c); }
  void SetStrokeDashArray(const std::vector<double>& d) override { r_->SetStrokeDashArray(d); }
  void SetStrokeWidth(double width) override { r_->SetStrokeWidth(width); }
  void SetTextRotation(double radians) override { r_->SetTextRotation(radians); }
  void SetTitle(std::string_view title) override { r_->SetTitle(title); }
  void Stroke() override { r_->Stroke(); }
  void Text(std::string_view body, int x, int y) override {
    add(absl::StrFormat("Text %s %d %d", body, x, y));
    r_->Text(body, x, y);
  }

 private:
  void add(std::string line) { log_->push_back(std::move(line)); }
  std::unique_ptr<Renderer> r_;
  std::vector<std::string>* log_;
};

// Renders the chart through a logging wrapper around the given back-end and returns the log. The
// rendered bytes are dropped, since a PNG and an SVG cannot be compared directly.
template <class Chart>
std::vector<std::string> LayoutLog(const Chart& chart, const RendererProvider& backEnd) {
  std::vector<std::string> log;
  std::ostringstream out;
  // The log is captured by reference and declared before the call, so entries written during
  // Render land in the vector returned below.
  chart.Render([&](int w, int h) { return std::make_unique<LoggingRenderer>(backEnd(w, h), log); },
               out);
  return log;
}

TEST(SelfContainedSVG, LaysChartsOutAsThePngBackEnd) {
  // The long title, the axis names and the tick labels turned by 45 degrees make the layout depend
  // on measured text, so a deviation in measuring would shift coordinates in the log.
  Chart line{
      .Title = "Orders and returns over a long wrapped title",
      .TitleStyle = StyleShow(),
      .XAxis = {.Name = "Days",
                .NameStyle = StyleShow(),
                .Style = {.Show = true, .TextRotationDegrees = 45}},
      .YAxis = {.Name = "Count", .NameStyle = StyleShow(), .Style = StyleShow()},
      .Series = {Make<ContinuousSeries>(
          {.Name = "AVA", .XValues = {0, 1, 2, 3}, .YValues = {1.5, 30, 2, 4}})},
  };
  // The legend is built from the chart, so it can be added only once the chart exists.
  line.Elements.push_back(Legend(line));
  const BarChart bars{
      .Title = "Bars",
      .TitleStyle = StyleShow(),
      .Width = 400,
      .XAxis = StyleShow(),
      .YAxis = {.Style = StyleShow()},
      .Bars = {{.Label = "a wrapped bar label", .Value = 3}, {.Label = "W", .Value = 5}}};
  const PieChart pie{.Title = "Pie",
                     .TitleStyle = StyleShow(),
                     .Width = 300,
                     .Height = 300,
                     .Values = {{.Label = "Tokyo", .Value = 2}, {.Label = "Lima", .Value = 3}}};
  const auto png = LayoutLog(line, PNG);
  // Guards the comparisons that follow: two empty logs would also be equal.
  EXPECT_THAT(png, ::testing::Contains(HasSubstr("Text Days")));
  EXPECT_EQ(LayoutLog(line, SelfContainedSVG), png);
  EXPECT_EQ(LayoutLog(bars, SelfContainedSVG), LayoutLog(bars, PNG));
  EXPECT_EQ(LayoutLog(pie, SelfContainedSVG), LayoutLog(pie, PNG));
}

TEST(SelfContainedSVG, PlacesEachGlyphAtThePngPenPositionAndDefinesItOnce) {
  const auto font = std::make_shared<const KernedFont>();
  const GlyphIndex a = font->Index(U'A'), v = font->Index(U'V');
  auto r = WithText(10);  // 10 points at 96 DPI: scale 960, 15 pixels per em
  // Replaces the font from WithText before any text is measured or drawn. Fonts are numbered on
  // first use, so this one gets number 0 and the ids below start with g0.
  r->SetFont(font);
  r->Text("AVA", 10, 50);
  r->Text("A", 100, 80);
  const SvgElements doc(Saved(*r));
  ASSERT_TRUE(doc.WellFormed);
  // Pins the kerning that the next line uses as a literal.
  ASSERT_EQ(font->Kern(960, a, v), -93);
  // Advances and kerning are in 1/64 pixel, hence the division. The V starts after the advance of
  // the A, moved back by 93/64, about 1.45 pixels.
  const double penV = (font->Advance(960, a) - 93) / 64.0;
  // No kerning is added here, because the font kerns A before V but not V before A.
  const double penA2 = penV + font->Advance(960, v) / 64.0;

  const std::string idA = absl::StrFormat("g0-%d-960", a), idV = absl::StrFormat("g0-%d-960", v);
  std::vector<std::string> defined;
  for (const auto& p : doc.Named("path"))
    defined.push_back(p.Attr("id"));
  // The matcher also fails on a surplus element, so a second definition of the A, which is used
  // three times, would be noticed.
  EXPECT_THAT(defined, ::testing::UnorderedElementsAre(idA, idV));

  const auto uses = doc.Named("use");
  ASSERT_EQ(uses.size(), 4u);
  const std::vector<std::pair<std::string, double>> want = {
      {idA, 10}, {idV, 10 + penV}, {idA, 10 + penA2}, {idA, 100}};
  for (std::size_t i = 0; i < uses.size(); ++i) {
    EXPECT_EQ(uses[i].Attr("href"), "#" + want[i].first) << i;
    // The pen offset is added to the anchor: 10 for the three glyphs of the first text, 100 for
    // the single glyph of the second.
    EXPECT_DOUBLE_EQ(std::stod(uses[i].Attr("x")), want[i].second) << i;
  }
  EXPECT_EQ(uses[0].Attr("y"), "50");
  EXPECT_EQ(uses[3].Attr("y"), "80");
}

// Size times DPI gives the scale in the ids: 10 x 96 = 960, 12 x 96 = 1152 and 12 x 192 = 2304.
// Four letters are drawn at three scales, so there are three definitions and four uses.
TEST(SelfContainedSVG, DefinesAGlyphOncePerSizeAndFont) {
  auto r = WithText(10);
  r->Text("aa", 0, 20);
  r->SetFontSize(12);
  r->Text("a", 0, 40);
  r->SetDPI(192);  // the same size at twice the resolution is another scale
  r->Text("a", 0, 60);
  const SvgElements doc(Saved(*r));
  const GlyphIndex a = GetDefaultFont()->Index(U'a');
  std::vector<std::string> ids;
  for (const auto& p : doc.Named("path"))
    ids.push_back(p.Attr("id"));
  // The order is checked too: definitions are written in the order in which the glyphs are first
  // drawn.
  EXPECT_THAT(
      ids, ::testing::ElementsAre(absl::StrFormat("g0-%d-960", a), absl::StrFormat("g0-%d-1152", a),
                                  absl::StrFormat("g0-%d-2304", a)));
  EXPECT_EQ(doc.Named("use").size(), 4u);
  // A space has no ink: no definition and no use.
  auto spaced = WithText();
  spaced->Text(" ", 0, 10);
  const SvgElements blank(Saved(*spaced));
  EXPECT_TRUE(blank.Named("path").empty());
  EXPECT_TRUE(blank.Named("use").empty());
  // The group is still written, so the text stays available as a label even when nothing is
  // visible.
  ASSERT_EQ(Groups(blank).size(), 1u);
  EXPECT_EQ(Groups(blank)[0].Attr("aria-label"), " ");
}

TEST(SelfContainedSVG, WritesColourRotationAndNothingForInvisibleText) {
  struct Case {
    std::string name;
    std::function<void(Renderer&)> setup;
    std::map<std::string, std::string> attrs;  // of the text's group; empty: no group at all
  };
  const std::vector<Case> cases = {
      {"opaque",
       [](Renderer&) {},
       {{"fill", "#14283c"}, {"fill-rule", "evenodd"}, {"fill-opacity", ""}, {"transform", ""}}},
      {"translucent",
       [](Renderer& r) {
         // An alpha of 102 out of 255 is 0.4, written as a separate opacity beside the six-digit
         // colour.
         r.SetFontColor({255, 0, 0, 102});
       },
       {{"fill", "#ff0000"}, {"fill-opacity", "0.4"}}},
      {"quarter turn",
       [](Renderer& r) { r.SetTextRotation(kPi / 2); },
       {{"transform", "rotate(90 10 20)"}}},
      {"negative turn",
       [](Renderer& r) { r.SetTextRotation(-kPi / 2); },
       {{"transform", "rotate(-90 10 20)"}}},
      {"cleared rotation",
       [](Renderer& r) {
         // Clearing has to remove the rotation entirely, so the group carries no transform.
         r.SetTextRotation(1);
         r.ClearTextRotation();
       },
       {{"transform", ""}}},
      {"transparent",
       [](Renderer& r) {
         r.SetFontColor({0, 0, 0, 0});
       },
       {}},
      {"no font", [](Renderer& r) { r.SetFont(nullptr); }, {}},
      {"rotation not finite",
       [](Renderer& r) { r.SetTextRotation(std::numeric_limits<double>::infinity()); },
       {}},
  };
  for (const Case& c : cases) {
    auto r = WithText();
    // Runs after the defaults are in place, so a case changes just the setting it is about.
    c.setup(*r);
    r->Text("Hi", 10, 20);
    const SvgElements doc(Saved(*r));
    ASSERT_TRUE(doc.WellFormed) << c.name;
    const auto groups = Groups(doc);
    // A case without expected attributes demands that no group exists, and there is then nothing
    // further to look up.
    if (c.attrs.empty()) {
      EXPECT_TRUE(groups.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(groups.size(), 1u) << c.name;
    // The anchor (10, 20) of the text returns as the centre in the expected rotate(90 10 20), and
    // the angle has been converted from radians to degrees.
    for (const auto& [name, value] : c.attrs) {
      EXPECT_EQ(groups[0].Attr(name), value) << c.name << ": " << name;
    }
  }
}

TEST(SelfContainedSVG, ResetStyleClearsTheRotationAsThePngBackEnd) {
  auto r = WithText();
  r->SetTextRotation(kPi / 2);
  r->ResetStyle();
  // An unrotated box is shifted to start at 0. Had the quarter turn survived, a box 40 wide and 8
  // high would turn about its centre (20, 4) and reach up to 4 - 20 = -16.
  EXPECT_EQ(r->MeasureText("wide text").Top, 0);
  // The reset keeps the font but empties colour and size. Without a new colour the text would be
  // transparent and there would be no group to inspect.
  r->SetFontColor(kInk);
  r->SetFontSize(10);
  r->Text("wide text", 10, 20);
  const auto groups = Groups(SvgElements(Saved(*r)));
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].Attr("transform"), "");
}

TEST(SelfContainedSVG, FramesTheDocumentForScalingAndScreenReaders) {
  auto r = WithText();
  r->Text("x", 0, 10);
  const std::string doc = Saved(*r);
  // Compared as raw text, because the order counts here: start tag, title, definitions, then the
  // drawing.
  EXPECT_THAT(doc, ::testing::StartsWith(
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                       "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"200\" height=\"100\" "
                       "viewBox=\"0 0 200 100\" role=\"img\">\n<title>Chart</title>\n<defs><path"));
  EXPECT_THAT(doc, ::testing::EndsWith("</g></svg>"));
  // Saving must not use up or alter the collected markup.
  EXPECT_EQ(Saved(*r), doc);  // saving again writes the same document

  auto empty = SelfContainedSVG(5, 6);
  empty->SetTitle("Sales");
  const SvgElements bare(Saved(*empty));
  EXPECT_EQ(bare.RootAttrs.at("viewBox"), "0 0 5 6");
  EXPECT_EQ(bare.RootAttrs.at("role"), "img");
  ASSERT_EQ(bare.Elements.size(), 1u);  // no empty defs
  EXPECT_EQ(bare.Elements[0].Name, "title");
  EXPECT_EQ(bare.Elements[0].Text, "Sales");
}

TEST(SelfContainedSVG, StaysWellFormedForAnyCallerText) {
  // These texts hold markup characters, quotes, whitespace that attribute parsing normalises,
  // control characters and a noncharacter that XML 1.0 does not allow, invalid UTF-8, and the
  // sequence ]]>, which may not stand in character data. The last one needs an explicit length,
  // since construction from a plain literal would stop at the embedded null.
  const std::vector<std::string> hostile = {
      "a < b & c > d",         "\"quoted\" 'single'",    "tab\tline\nreturn\r",
      "\x01\x02\x1f controls", "\xff\xfe\xc0 bad utf8",  "]]> <!-- --> <?pi?>",
      "\xef\xbf\xbe nonchar",  std::string("nul\0x", 5),
  };
  for (const std::string& body : hostile) {
    auto r = WithText();
    // The same text goes through both escaping contexts, element content for the title and an
    // attribute value for the label.
    r->SetTitle(body);
    r->Text(body, 10, 20);
    const std::string doc = Saved(*r);
    const SvgElements parsed(doc);
    ASSERT_TRUE(parsed.WellFormed) << doc;
    ASSERT_EQ(Groups(parsed).size(), 1u);
    const std::string label = Groups(parsed)[0].Attr("aria-label");
    // Characters that XML cannot carry may be changed, but the label must not vanish.
    EXPECT_NE(label, "") << body;
    if (body == "tab\tline\nreturn\r") {
      EXPECT_EQ(label, body);  // character references keep what attribute parsing would flatten
    }
    // Markup characters can be escaped without loss, so both places must give back the original
    // text.
    if (body == "a < b & c > d") {
      EXPECT_EQ(label, body);
      EXPECT_EQ(parsed.Elements[0].Text, body);
    }
  }
}

TEST(SelfContainedSVG, ChartsHandTheirTitleToTheDocument) {
  // Returns the text of the document's first element, which is the title.
  const auto titleOf = [](const auto& chart) {
    std::ostringstream out;
    chart.Render(SelfContainedSVG, out);
    const SvgElements doc(out.str());
    // An EXPECT is needed here because a fatal ASSERT returns without a value and cannot be used
    // in a function that returns a string. The emptiness check below then keeps the lookup valid
    // after a failed parse.
    EXPECT_TRUE(doc.WellFormed);
    return doc.Elements.empty() ? std::string() : doc.Elements[0].Text;
  };
  const auto series = [] { return Make<ContinuousSeries>({.XValues = {0, 1}, .YValues = {1, 2}}); };
  EXPECT_EQ(titleOf(Chart{.Title = "Prices & <volume>", .Series = {series()}}),
            "Prices & <volume>");
  // A chart without a title must end up with the fallback "Chart" instead of an empty title
  // element.
  EXPECT_EQ(titleOf(Chart{.Series = {series()}}), "Chart");
  EXPECT_EQ(titleOf(BarChart{.Title = "Bars",
                             .Bars = {{.Label = "a", .Value = 1}, {.Label = "b", .Value = 2}}}),
            "Bars");
  EXPECT_EQ(titleOf(PieChart{.Title = "Pie", .Values = {{.Label = "a", .Value = 1}}}), "Pie");
}

TEST(SelfContainedSVG, WritesShapesAsTheSvgBackEnd) {
  // Covers lines, a curve, an arc longer than a full turn, dashes and a circle. The reset in the
  // middle separates the styles of the two shapes.
  const auto draw = [](Renderer& r) {
    r.SetStrokeColor(kInk);
    r.SetStrokeWidth(2);
    r.SetStrokeDashArray({4, 2});
    r.MoveTo(0, 0);
    r.LineTo(10, 10);
    r.QuadCurveTo(20, 0, 30, 10);
    r.ArcTo(50, 50, 20, 10, 0, 3 * kPi);
    r.Stroke();
    r.ResetStyle();
    r.SetFillColor({1, 2, 3, 200});
    r.Circle(4.5, 7, 8);
    r.FillStroke();
  };
  auto text = SVG(100, 100), outlines = SelfContainedSVG(100, 100);
  draw(*text);
  draw(*outlines);
  const std::string a = Saved(*text), b = Saved(*outlines);
  // Drops the first line, the start tag, which differs between the two. The self-contained
  // document also puts a title after its start tag, so only the endings can match; with no text
  // drawn there are no definitions in between.
  const std::string body = a.substr(a.find('\n') + 1);
  EXPECT_THAT(b, ::testing::EndsWith(body));
}

TEST(SelfContainedSVG, SaveReportsAFailedStream) {
  auto r = WithText();
  r->Text("x", 1, 2);
  std::ostringstream closed;
  // The stream is already in a failed state before saving, so the error has to come from checking
  // the stream.
  closed.setstate(std::ios::failbit);
  EXPECT_THAT([&] { r->Save(closed); },
              ::testing::ThrowsMessage<Error>(HasSubstr("cannot write the SVG document")));
  // A stream without a buffer starts out with its bad bit set, a second way to fail besides the
  // fail bit above.
  std::ostream nowhere(nullptr);
  EXPECT_THROW(r->Save(nowhere), Error);
}

}  // namespace
}  // namespace tickmark::internal
