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

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tickmark/backend/internal/pdf_document_state.hpp"
#include "tickmark/backend/internal/styled_renderer.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/drawing/internal/glyph_layout.hpp"
#include "tickmark/font/internal/shaped_text.hpp"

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
  // The glyphs laid out for body: as codes of the embedded fonts (embedded: each font of the list
  // by its number in the document), or as outlines when some font cannot be embedded; at an
  // outline scale (26.6 units per em) of at least 32.
  void textRun(const std::array<std::size_t, kMaxFonts>& embedded, std::int64_t scale,
               std::string_view body, int x, int y);
  void textOutlines(const FontList& list, std::int64_t scale, int x, int y);
  // The characters glyph i of glyphs copies as (see PdfFonts::Cid); called for i = 0, 1, ...
  std::u32string_view clusterText(std::string_view body, std::size_t glyph);
  // The current document's fonts: the shared document's, or this page's own.
  PdfFonts& fonts() noexcept;

  std::shared_ptr<PdfDocumentState> document;  // null for a document of its own
  PdfDocumentState own{};                      // that document: fonts and options
  PdfPage page{};
  std::optional<double> rotateRadians{};

  // Buffers of the text being drawn, kept to spare allocations: its glyphs, its clusters' first
  // bytes (with whether a glyph has copied as the cluster yet), one cluster's characters.
  std::vector<drawing::PlacedGlyph> glyphs{};
  std::vector<std::pair<std::uint32_t, bool>> clusters{};
  std::u32string chars{};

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
