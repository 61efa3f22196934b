#pragma once
// The PDF back-end behind tickmark::PDF and PDFDocument's pages: a renderer that writes one page's
// content stream as it is drawn.
//
//   auto r = tickmark::PDF(200, 100);
//   r->SetStrokeColor(tickmark::ColorBlack);
//   r->MoveTo(0, 0);
//   r->LineTo(200, 100);
//   r->Stroke();        // "0 0 m 200 100 l S" into the page's content
//   r->Save(out);       // the whole file: page, fonts, cross-reference table
//
// The content stream draws in pixels, y down: the page's first operator maps them onto points.
// Paths are written as they are built and painted only when a paint leaves a mark (a visible
// colour, a stroke width that is finite and not 0), so nothing the page does not show is kept.
// Colour, opacity, width and dash are written only when they change. Text is a run of codes of an
// embedded font (PdfFonts), each glyph placed where the PNG back-end places it.

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tickmark/backend/internal/pdf_document_state.hpp"
#include "tickmark/backend/internal/styled_renderer.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/core/box.hpp"

namespace tickmark::internal {

// One page of a PDF document.
class PdfRenderer final : public StyledRenderer {
 public:
  // A page of width by height pixels at 96 DPI. With a document, Save adds the page to it; without
  // one (null), the renderer is a document of its own, of this one page, written by Save. Throws
  // Error when a side is 0 or less.
  PdfRenderer(int width, int height, std::shared_ptr<PdfDocumentState> document,
              PDFOptions options);
  PdfRenderer(const PdfRenderer&) = delete;
  PdfRenderer& operator=(const PdfRenderer&) = delete;

  void ArcTo(int cx, int cy, double rx, double ry, double startAngle, double delta) override;
  void Circle(double radius, int x, int y) override;
  void ClearTextRotation() override { rotateRadians.reset(); }
  void Close() override;
  void Fill() override { paint(true, false); }
  void FillStroke() override { paint(true, true); }
  [[nodiscard]] double GetDPI() const override { return page.DPI; }
  void LineTo(int x, int y) override;
  // As the PNG back-end measures: the ink box of the glyph outlines, rotated when a rotation is
  // set; the empty box without a font or when a glyph cannot be loaded.
  [[nodiscard]] Box MeasureText(std::string_view body) override;
  void MoveTo(int x, int y) override;
  void QuadCurveTo(int cx, int cy, int x, int y) override;
  // Empties the style, keeping only the font, and clears the text rotation (as the PNG back-end).
  void ResetStyle() override;
  // Writes the file (a renderer of its own document), or adds the page to its document and
  // writes nothing. Saving again writes the whole file again, or adds the page once more.
  // Throws Error when the stream fails.
  void Save(std::ostream& w) override;
  void SetDPI(double dpi) override { page.DPI = DPIOrDefault(dpi); }
  void SetTextRotation(double radians) override;
  void SetTitle(std::string_view title) override { page.Title = title; }
  void Stroke() override { paint(false, true); }
  // The glyphs of body, the left end of the baseline at (x, y), in the font colour; nothing
  // without a font or for a transparent colour; when a glyph cannot be loaded, the glyphs before
  // it are drawn.
  void Text(std::string_view body, int x, int y) override;

  // The page's content stream so far.
  [[nodiscard]] std::string_view content() const noexcept { return page.Content; }

 private:
  // Starts a sub-path at (x, y) unless the path has a current point: the PNG back-end's lines and
  // curves start from the origin on an empty path.
  void ensureStarted();
  void moveTo(double x, double y);
  void curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  // Appends the pending path and the paint operator for the parts that leave a mark, then empties
  // the path.
  void paint(bool fill, bool stroke);
  // Writes the fill (or stroke) colour and opacity operators when they differ from the last ones.
  void setFill(Color c);
  void setStroke(Color c);
  void setLineWidth(double width);
  void setDash(const std::vector<double>& dash);
  // The embedded font's code run, or the outlines of a font that cannot be embedded, at an
  // outline scale (26.6 units per em) of at least 32.
  void textRun(std::size_t font, std::int64_t scale, std::string_view body, int x, int y);
  void textOutlines(std::int64_t scale, std::string_view body, int x, int y);
  // The current document's fonts: the shared document's, or this page's own.
  PdfFonts& fonts() noexcept;

  std::shared_ptr<PdfDocumentState> document;  // null for a document of its own
  PdfDocumentState own{};                      // that document: fonts and options
  PdfPage page{};
  std::optional<double> rotateRadians{};

  std::string path{};
  bool hasPoint = false;
  double lastX = 0, lastY = 0;    // the current point
  double startX = 0, startY = 0;  // the start of the current sub-path
  // What the content stream has set so far (colours as packed RGBA, the initial state black).
  std::optional<Color> fillColor{}, strokeColor{};
  std::optional<double> lineWidth{};
  std::optional<std::vector<double>> dash{};
};

}  // namespace tickmark::internal
