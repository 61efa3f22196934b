// PDF files from hostile drawings: renderer calls decoded from fuzz bytes (NaN, infinite and huge
// coordinates, widths, dashes, arcs and circles, rotated text of arbitrary bytes, colours, fonts
// parsed from damaged copies of the default font's file) and line charts with hostile labels and
// values, drawn on one page or as pages of a document. Each render ends in a tickmark::Error or
// writes a file that qpdf --check accepts.

#include <sys/wait.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.hpp"
#include "fuzz/fuzz_records.hpp"
#include "tickmark/backend/pdf.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/font/internal/roboto.hpp"
#include "tickmark/make.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/testing/pdf_check_test_util.hpp"

namespace {

using namespace tickmark;
using tickmark::fuzz::FuzzInput;

// The default font, or a copy of its file with a few bytes changed that ParseFont still accepts
// (it reaches HarfBuzz's subsetter when text is drawn).
std::shared_ptr<const TrueTypeFont> PickFont(FuzzInput& in) {
  if (in.Choice(4) != 0) return GetDefaultFont();
  std::vector<unsigned char> bytes(internal::roboto::Roboto.begin(), internal::roboto::Roboto.end());
  const std::size_t edits = in.Int<std::size_t>(1, 8);
  for (std::size_t i = 0; i < edits; ++i) {
    // The table directory and the first tables are where damage matters most.
    const std::size_t at =
        in.Bool() ? in.Int<std::size_t>(0, 1024) : in.Int<std::size_t>(0, bytes.size() - 1);
    bytes[std::min(at, bytes.size() - 1)] = in.Byte();
  }
  try {
    return ParseFont(bytes);
  } catch (const Error&) {
    return GetDefaultFont();
  }
}

int Coordinate(FuzzInput& in) {
  return in.Choice(8) == 0 ? in.Raw<int>() : in.Int<int>(-50, 400);
}

// A sequence of renderer calls.
void Draw(FuzzInput& in, Renderer& r) {
  const std::shared_ptr<const TrueTypeFont> font = PickFont(in);
  for (int step = 0; step < 64 && !in.Empty(); ++step) {
    switch (in.Choice(16)) {
      case 0:
        r.MoveTo(Coordinate(in), Coordinate(in));
        break;
      case 1:
        r.LineTo(Coordinate(in), Coordinate(in));
        break;
      case 2:
        r.QuadCurveTo(Coordinate(in), Coordinate(in), Coordinate(in), Coordinate(in));
        break;
      case 3:
        r.ArcTo(Coordinate(in), Coordinate(in), in.Double(), in.Double(), in.Double(), in.Double());
        break;
      case 4:
        r.Circle(in.Double(), Coordinate(in), Coordinate(in));
        break;
      case 5:
        r.Close();
        break;
      case 6:
        r.SetStrokeColor(fuzz::PickColor(in));
        r.SetFillColor(fuzz::PickColor(in));
        r.SetFontColor(fuzz::PickColor(in));
        break;
      case 7:
        r.SetStrokeWidth(in.Double());
        break;
      case 8: {
        std::vector<double> dash(in.Choice(5));
        for (double& d : dash)
          d = in.Double();
        r.SetStrokeDashArray(dash);
        break;
      }
      case 9:
        r.SetFont(in.Bool() ? font : nullptr);
        r.SetFontSize(in.Choice(4) == 0 ? in.Double() : in.Fraction(1, 40));
        break;
      case 10:
        if (in.Bool()) {
          r.SetTextRotation(in.Double());
        } else {
          r.ClearTextRotation();
        }
        break;
      case 11:
        r.Text(in.String(64, 4096), Coordinate(in), Coordinate(in));
        break;
      case 12:
        (void)r.MeasureText(in.String(64));
        break;
      case 13:
        r.SetDPI(in.Choice(4) == 0 ? in.Double() : in.Fraction(10, 600));
        break;
      case 14:
        if (in.Bool()) {
          r.Fill();
        } else {
          r.FillStroke();
        }
        break;
      default:
        r.Stroke();
        break;
    }
  }
}

// A small line chart with hostile names, styles and values.
Chart PickChart(FuzzInput& in) {
  auto s = Make<ContinuousSeries>({.Name = in.String(32), .Style = fuzz::PickStyle(in)});
  const std::size_t n = in.Choice(12);
  for (std::size_t i = 0; i < n; ++i) {
    s->XValues.push_back(in.Choice(3) == 0 ? in.Double() : static_cast<double>(i));
    s->YValues.push_back(in.Double());
  }
  Chart c{.Title = in.String(48),
          .TitleStyle = fuzz::PickStyle(in),
          .Width = in.Int<int>(1, 700),
          .Height = in.Int<int>(1, 500),
          .DPI = in.Choice(4) == 0 ? in.Double() : in.Fraction(30, 300),
          .XAxis = {.Name = in.String(32),
                    .NameStyle = fuzz::PickStyle(in),
                    .Style = fuzz::PickStyle(in)},
          .YAxis = {.Name = in.String(32),
                    .NameStyle = fuzz::PickStyle(in),
                    .Style = fuzz::PickStyle(in)},
          .Series = {s}};
  if (in.Bool()) c.Elements.push_back(Legend(c, fuzz::PickStyle(in)));
  return c;
}

// qpdf --check must accept the file. qpdf exits with 2 for errors and 3 for warnings; any other
// failure is the machine's (a process that could not start on a loaded machine), tried again.
void CheckFile(const std::string& bytes) {
  const testing_util::PdfFile file("/tmp", bytes);
  testing_util::CommandResult check;
  for (int attempt = 0; attempt < 3; ++attempt) {
    check = file.Check();
    if (check.Status == 0) return;
    if (WIFEXITED(check.Status) && WEXITSTATUS(check.Status) >= 2 && WEXITSTATUS(check.Status) <= 3)
      break;
  }
  std::fprintf(stderr, "qpdf --check (status %d):\n%s\n", check.Status, check.Output.c_str());
  FUZZ_CHECK(check.Status == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  std::ostringstream out;
  try {
    switch (in.Choice(3)) {
      case 0: {
        auto r = PDF(in.Int<int>(1, 600), in.Int<int>(1, 600));
        Draw(in, *r);
        r->Save(out);
        break;
      }
      case 1:
        PickChart(in).Render(PDF, out);
        break;
      default: {
        PDFDocument doc;
        const std::size_t pages = in.Int<std::size_t>(1, 3);
        for (std::size_t i = 0; i < pages; ++i) {
          try {
            doc.Add(PickChart(in));
          } catch (const Error&) {
            // A chart that fails adds no page; the others still make a document.
          }
        }
        if (doc.PageCount() == 0) return 0;
        doc.Save(out);
        break;
      }
    }
  } catch (const Error&) {
    return 0;
  }
  CheckFile(out.str());
  return 0;
}
