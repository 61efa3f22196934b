// The PDF back-end as readers we did not write see it: qpdf checks each file, poppler lists its
// fonts, extracts its text and draws it, and the drawing is compared with our PNG.

#include "tickmark/backend/pdf.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/font/internal/roboto.hpp"
#include "tickmark/make.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/testing/font_test_util.hpp"
#include "tickmark/testing/golden_charts_test_util.hpp"
#include "tickmark/testing/pdf_check_test_util.hpp"
#include "tickmark/testing/system_fonts_test_util.hpp"

namespace tickmark {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing_util::PdfFile;

// Skips the test when the PDF tools are missing (scripts/install-deps installs them).
#define REQUIRE_PDF_TOOLS() \
  if (!testing_util::HavePdfTools()) GTEST_SKIP() << "qpdf or poppler-utils missing"

template <class C>
std::string Rendered(const C& chart, const RendererProvider& provider = PDF) {
  std::ostringstream out;
  chart.Render(provider, out);
  return out.str();
}

// A chart with every kind of text: title, axis names, tick labels and a legend.
Chart Labelled() {
  auto a = Make<ContinuousSeries>(
      {.Name = "Revenue (€)",
       .Style = {.Show = true, .StrokeWidth = 2, .StrokeColor = {0, 116, 217, 255}}});
  auto b = Make<ContinuousSeries>({.Name = "Costs µ",
                                   .Style = {.Show = true,
                                             .StrokeWidth = 2,
                                             .StrokeColor = {255, 65, 54, 255},
                                             .StrokeDashArray = {6, 3}}});
  for (int i = 0; i <= 40; ++i) {
    a->XValues.push_back(i);
    a->YValues.push_back(50 + 30 * std::sin(i * 0.2));
    b->XValues.push_back(i);
    b->YValues.push_back(40 + 10 * std::cos(i * 0.3));
  }
  Chart c{.Title = "Quarterly figures",
          .TitleStyle = {.Show = true},
          .Width = 640,
          .Height = 360,
          .XAxis = {.Name = "Week", .NameStyle = {.Show = true}, .Style = {.Show = true}},
          .YAxis = {.Name = "Amount", .NameStyle = {.Show = true}, .Style = {.Show = true}},
          .Series = {a, b}};
  c.Elements.push_back(Legend(c));
  return c;
}

TEST(PDF, EveryEdgeCaseChartPassesQpdfWithItsFontsEmbeddedAsSubsets) {
  REQUIRE_PDF_TOOLS();
  for (const auto& chart : testing_util::GoldenCharts()) {
    std::ostringstream out;
    try {
      chart.render(PDF, out);
    } catch (const Error&) {
      continue;  // the charts that fail on every back-end
    }
    const PdfFile file(::testing::TempDir(), out.str());
    const testing_util::CommandResult check = file.Check();
    EXPECT_EQ(check.Status, 0) << chart.name << "\n" << check.Output;
    EXPECT_THAT(check.Output, Not(HasSubstr("WARNING"))) << chart.name;
    const std::string fonts = file.Fonts().Output;
    if (out.str().find("/FontFile2") != std::string::npos) {
      EXPECT_THAT(fonts, testing::ContainsRegex("[A-Z]{6}\\+Roboto-Medium +CID TrueType +"
                                                "Identity-H +yes yes yes"))
          << chart.name;
    }
  }
}

TEST(PDF, TextStaysText) {
  REQUIRE_PDF_TOOLS();
  const PdfFile file(::testing::TempDir(), Rendered(Labelled()));
  const std::string text = file.Text().Output;
  for (const char* label : {"Quarterly figures", "Week", "Amount", "Revenue (€)", "Costs µ", "0.00",
                            "22.30", "40.00", "20.00", "54.30", "80.00"}) {
    EXPECT_THAT(text, HasSubstr(label));
  }
}

// Characters the font lacks all draw its missing glyph, and still copy as themselves.
TEST(PDF, MissingGlyphsCopyAsTheirCharacters) {
  REQUIRE_PDF_TOOLS();
  auto r = PDF(300, 60);
  r->SetFont(GetDefaultFont());
  r->SetFontColor({0, 0, 0, 255});
  r->SetFontSize(12);
  r->Text("snow \u2603 and \U0001F600 ok", 5, 30);
  std::ostringstream out;
  r->Save(out);
  const PdfFile file(::testing::TempDir(), out.str());
  EXPECT_EQ(file.Check().Status, 0);
  EXPECT_THAT(file.Text().Output, HasSubstr("snow \u2603 and \U0001F600 ok"));
}

// Lines of text at several sizes and angles, dx pixels to the right of their places.
void DrawText(Renderer& r, int dx) {
  r.SetDPI(92);
  r.SetFont(GetDefaultFont());
  r.SetFontColor({30, 30, 30, 255});
  const struct {
    double size, degrees;
    int x, y;
    const char* text;
  } lines[] = {{8, 0, 10, 20, "Small print: 0.125 µs, AVAWAY Tj"},
               {12, 0, 10, 50, "Quarterly figures (€ millions)"},
               {20, 0, 10, 90, "Kerning: To Ty Wa"},
               {10, -90, 380, 190, "Amount, rotated"},
               {10, 30, 60, 120, "At thirty degrees"}};
  for (const auto& l : lines) {
    r.SetFontSize(l.size);
    if (l.degrees != 0) {
      r.SetTextRotation(l.degrees * M_PI / 180);
    } else {
      r.ClearTextRotation();
    }
    r.Text(l.text, l.x + dx, l.y);
  }
}

std::string Drawn(const RendererProvider& provider, int dx) {
  auto r = provider(400, 200);
  DrawText(*r, dx);
  std::ostringstream out;
  r->Save(out);
  return out.str();
}

// Poppler's drawings of a page of text at the image's size match our PNG within the browser
// check's limits: every edge within a pixel of ours (shifted 128), and the same text 3 pixels to
// the right does not, so every glyph is where the PNG has it. Poppler anti-aliases glyph edges a
// little differently, which on a page dense with text adds up past the mean of 0.6 meant for
// charts, so the mean is held to the check's limit for shapes drawn differently by design (4).
TEST(PDF, DrawsThePngsText) {
  REQUIRE_PDF_TOOLS();
  const auto ours = PdfFile::ReadPngOverWhite(Drawn(PNG, 0), 400, 200, true);
  ASSERT_FALSE(ours.empty());
  const PdfFile file(::testing::TempDir(), Drawn(PDF, 0));
  const PdfFile moved(::testing::TempDir(), Drawn(PDF, 3));
  for (const char* program : {"pdftoppm", "pdftocairo"}) {
    const testing_util::ImageDifference d =
        testing_util::CompareRgb(ours, file.Draw(400, 200, program), 400, 200);
    EXPECT_LE(d.Mean, 4) << program;
    EXPECT_LE(d.Shifted, 128) << program;
    EXPECT_GT(testing_util::CompareRgb(ours, moved.Draw(400, 200, program), 400, 200).Shifted, 128)
        << program;
  }
}

// A whole chart: every edge within a pixel of the PNG's. Poppler draws strokes of one pixel on
// whole pixels (a line along a pixel edge becomes one dark row, where the PNG shades the two
// rows it covers by half), so the mean is held to the browser check's limit for shapes drawn
// differently by design (4).
TEST(PDF, DrawsThePngsChart) {
  REQUIRE_PDF_TOOLS();
  const Chart chart = Labelled();
  const auto ours = PdfFile::ReadPngOverWhite(Rendered(chart, PNG), 640, 360, true);
  ASSERT_FALSE(ours.empty());
  const PdfFile file(::testing::TempDir(), Rendered(chart));
  for (const char* program : {"pdftoppm", "pdftocairo"}) {
    const testing_util::ImageDifference d =
        testing_util::CompareRgb(ours, file.Draw(640, 360, program), 640, 360);
    EXPECT_LE(d.Mean, 4) << program;
    EXPECT_LE(d.Shifted, 128) << program;
  }
}

// Text in several scripts through a fallback list: each font used is embedded as its own subset,
// the page draws the PNG's shaped glyphs (Arabic joined, Devanagari reordered, marks raised), and
// the text copies as its characters.
TEST(PDF, ShapedTextInFallbackFontsStaysText) {
  REQUIRE_PDF_TOOLS();
  const auto latin = testing_util::SystemFont(testing_util::kNotoSans);
  const auto arabic = testing_util::SystemFont(testing_util::kNotoArabic);
  const auto devanagari = testing_util::SystemFont(testing_util::kNotoDevanagari);
  const auto thai = testing_util::SystemFont(testing_util::kNotoThai);
  if (!latin || !arabic || !devanagari || !thai) GTEST_SKIP() << "fonts-noto-core missing";
  const auto font = FontWithFallbacks({latin, arabic, devanagari, thai});
  const auto draw = [&](const RendererProvider& provider) {
    auto r = provider(400, 120);
    r->SetFont(font);
    r->SetFontColor({0, 0, 0, 255});
    r->SetFontSize(14);
    r->Text("Cairo \u0627\u0644\u0642\u0627\u0647\u0631\u0629", 10, 40);
    r->Text("\u0926\u093f\u0932\u094d\u0932\u0940 \u0e01\u0e23\u0e38\u0e07\u0e40\u0e17\u0e1e", 10,
            90);
    std::ostringstream out;
    r->Save(out);
    return out.str();
  };
  const PdfFile file(::testing::TempDir(), draw(PDF));
  EXPECT_EQ(file.Check().Status, 0);
  const std::string fonts = file.Fonts().Output;
  for (const char* family : {"NotoSans-Regular", "NotoSansArabic-Regular",
                             "NotoSansDevanagari-Regular", "NotoSansThai-Regular"}) {
    EXPECT_THAT(fonts, testing::ContainsRegex(std::string("[A-Z]{6}\\+") + family +
                                              " +CID TrueType +Identity-H +yes yes yes"));
  }
  const std::string text = file.Text().Output;
  EXPECT_THAT(text, HasSubstr("Cairo"));
  EXPECT_THAT(text, HasSubstr("\u0627\u0644\u0642\u0627\u0647\u0631\u0629"));
  EXPECT_THAT(text, HasSubstr("\u0e01\u0e23\u0e38\u0e07\u0e40\u0e17\u0e1e"));
  const auto ours = PdfFile::ReadPngOverWhite(draw(PNG), 400, 120, true);
  ASSERT_FALSE(ours.empty());
  const testing_util::ImageDifference d =
      testing_util::CompareRgb(ours, file.Draw(400, 120, "pdftoppm"), 400, 120);
  EXPECT_LE(d.Mean, 4);
  EXPECT_LE(d.Shifted, 128);
}

TEST(PDF, PageIsTheImageAtItsDpiWithExactProportions) {
  const Chart chart{.Width = 1024,
                    .Height = 400,
                    .Series = {Make<ContinuousSeries>({.XValues = {0, 1}, .YValues = {0, 1}})}};
  EXPECT_THAT(Rendered(chart), HasSubstr("/MediaBox[0 0 801.390592 313.0432]"));
  Chart at72 = chart;
  at72.DPI = 72;
  EXPECT_THAT(Rendered(at72), HasSubstr("/MediaBox[0 0 1024 400]"));
}

TEST(PDF, FilesAreReproducibleUnlessTheCallerAsks) {
  const Chart chart = Labelled();
  const std::string a = Rendered(chart), b = Rendered(chart);
  EXPECT_EQ(a, b);
  EXPECT_THAT(a, Not(HasSubstr("/CreationDate")));
  EXPECT_THAT(a, Not(HasSubstr("/ID")));
  EXPECT_THAT(a, HasSubstr("/Title(Quarterly figures)"));
  const std::string dated =
      Rendered(chart, PDFWithOptions({.Title = "Über",
                                      .CreationDate = Time::FromUnixNanos(
                                          1'700'000'000'000'000'000, LoadZone("Europe/Berlin")),
                                      .ID = "0123"}));
  EXPECT_THAT(dated, HasSubstr("/CreationDate(D:20231114231320+01'00')"));
  EXPECT_THAT(dated, HasSubstr("/ID[<30313233><30313233>]"));
  EXPECT_THAT(dated, HasSubstr("/Title<FEFF00DC006200650072>"));
}

class ThrowingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { throw std::runtime_error("disk gone"); }
  std::streamsize xsputn(const char*, std::streamsize) override {
    throw std::runtime_error("disk gone");
  }
};

TEST(PDF, AFailedStreamIsAnErrorAndTheNextSaveWritesTheWholeFile) {
  auto r = PDF(40, 30);
  r->SetStrokeColor({0, 0, 0, 255});
  r->SetStrokeWidth(1);
  r->MoveTo(0, 0);
  r->LineTo(40, 30);
  r->Stroke();
  ThrowingBuffer buffer;
  std::ostream throwing(&buffer);
  throwing.exceptions(std::ios::badbit);
  EXPECT_THAT([&] { r->Save(throwing); },
              ::testing::ThrowsMessage<Error>(HasSubstr("cannot write the PDF document")));
  std::ostringstream closed;
  closed.setstate(std::ios::failbit);
  EXPECT_THROW(r->Save(closed), Error);
  std::ostringstream first, again;
  r->Save(first);
  r->Save(again);
  EXPECT_EQ(first.str(), again.str());
  EXPECT_THAT(again.str(), ::testing::EndsWith("%%EOF\n"));
  if (testing_util::HavePdfTools()) {
    EXPECT_EQ(PdfFile(::testing::TempDir(), again.str()).Check().Status, 0);
  }
}

TEST(PDFDocument, ChartsBecomePagesSharingOneFontSubset) {
  PDFDocument doc({.Title = "Report"});
  std::ostringstream unused;
  EXPECT_THAT([&] { doc.Save(unused); },
              ::testing::ThrowsMessage<Error>(HasSubstr("the PDF document has no pages")));
  doc.Add(Labelled());
  Chart small = Labelled();
  small.Width = 320;
  small.Height = 200;
  small.DPI = 144;
  small.Title = "Zoomed";
  doc.Add(small);
  Chart broken = Labelled();
  broken.Width = -5;
  EXPECT_THROW(doc.Add(broken), Error);
  EXPECT_EQ(doc.PageCount(), 2u);
  std::ostringstream out;
  doc.Save(out);
  if (!testing_util::HavePdfTools()) return;
  const PdfFile file(::testing::TempDir(), out.str());
  EXPECT_EQ(file.Check().Status, 0);
  const std::string info = file.Info().Output;
  EXPECT_THAT(info, testing::ContainsRegex("Pages: +2\n"));
  EXPECT_THAT(info, testing::ContainsRegex("Title: +Report"));
  const std::string fonts = file.Fonts().Output;
  EXPECT_EQ(std::count(fonts.begin(), fonts.end(), '+'), 1) << fonts;  // one subset
  const std::string text = file.Text().Output;
  EXPECT_THAT(text, HasSubstr("Quarterly figures"));
  EXPECT_THAT(text, HasSubstr("Zoomed"));
}

// A font that is not a file the library parsed is drawn as outlines, and the file is still sound.
TEST(PDF, FontsItCannotEmbedAreDrawnAsOutlines) {
  for (const auto& [name, font] :
       std::vector<std::pair<const char*, std::shared_ptr<const TrueTypeFont>>>{
           {"a caller's font class", std::make_shared<testing_util::ForwardingFont>()},
           {"a parsed copy of the default font", ParseFont(internal::roboto::Roboto)}}) {
    auto r = PDF(200, 50);
    r->SetFont(font);
    r->SetFontColor({0, 0, 0, 255});
    r->Text("Outline", 5, 30);
    std::ostringstream out;
    r->Save(out);
    const bool embedded = out.str().find("/FontFile2") != std::string::npos;
    EXPECT_EQ(embedded, std::string(name) != "a caller's font class") << name;
    if (!testing_util::HavePdfTools()) continue;
    const PdfFile file(::testing::TempDir(), out.str());
    EXPECT_EQ(file.Check().Status, 0) << name;
    const auto drawn = file.Draw(200, 50);
    // Dark ink on the page.
    EXPECT_NE(std::count_if(drawn.begin(), drawn.end(), [](unsigned char c) { return c < 96; }), 0)
        << name;
  }
}

}  // namespace
}  // namespace tickmark
