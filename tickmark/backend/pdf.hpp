#pragma once
// The PDF back-end: vector pages whose text stays text, for papers, printed reports and archives.
//
//   chart.Render(tickmark::PDF, out);                      // one chart, one page
//
//   tickmark::PDFDocument report({.Title = "Quarterly report"});
//   report.Add(prices);                                    // each chart a page, in order
//   report.Add(volumes);
//   report.Save(out);
//
// A page is the chart's image size at the chart's DPI, 72 points to the inch: each side in pixels
// times one factor, 72 / DPI rounded down to a millionth, so a page keeps the image's proportions
// exactly (a 1024 x 400 chart at 92 DPI is a page of 801.390592 x 313.0432 points). Shapes are
// PDF paths (even-odd fills, butt ends and mitred corners); text is text in the font it was
// drawn with, embedded as a subset of the glyphs drawn, with a map from glyphs back to
// characters so it can be selected, searched and copied. Each glyph sits where the PNG back-end
// puts it (the same layout, advances and kerning) and text is measured as the PNG back-end
// measures it, so the page shows the PNG's layout. Text in a font that cannot be embedded (one not
// made by ParseFont or GetDefaultFont, or read from a WOFF file) is drawn as its glyph outlines.
// Streams are compressed; nothing in a file depends on the time or on chance unless the options
// ask for it, so the same charts give the same bytes.

#include <cstddef>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/time.hpp"

namespace tickmark {

namespace internal {
struct PdfDocumentState;
}

// What a PDF file says about itself beyond its pages.
struct PDFOptions {
  // The document title; when empty, the chart's title (the first page's that has one), else none.
  std::string Title{};
  // The creation time written into the document information; none when zero.
  Time CreationDate{};
  // The file identifier (any bytes, written as hex, both halves the same); none when empty.
  std::string ID{};
};

// The PDF back-end for one chart: one page, written on Save. 96 DPI until SetDPI, as the PNG
// back-end. Throws Error when a side is 0 or less.
[[nodiscard]] std::unique_ptr<Renderer> PDF(int width, int height);

// The PDF back-end with options: chart.Render(tickmark::PDFWithOptions({.ID = "..."}), out).
[[nodiscard]] RendererProvider PDFWithOptions(PDFOptions options);

// A PDF file of several charts, one a page, in the order added. Pages of one document share its
// fonts: each font is embedded once, as a subset of the glyphs all pages draw. Not thread-safe.
class PDFDocument {
 public:
  // An empty document.
  explicit PDFDocument(PDFOptions options = {});

  // Renders chart (any chart kind with Render(RendererProvider, std::ostream&)) as the next page.
  // Throws what the chart's Render throws; a chart that fails adds no page.
  template <class Chart>
  void Add(const Chart& chart) {
    std::ostringstream unused;  // pages write nothing to the stream they are saved to
    chart.Render(Page(), unused);
  }

  // The provider behind Add, for drawing pages by hand: each renderer it makes adds its drawing
  // to the document as one more page when saved (and writes nothing to the stream given to its
  // Save).
  [[nodiscard]] RendererProvider Page();

  // The number of pages added.
  [[nodiscard]] std::size_t PageCount() const noexcept;

  // Writes the document. Saving again writes the whole document again, with any pages added
  // since. Throws Error when there is no page ("the PDF document has no pages") and when the
  // stream fails.
  void Save(std::ostream& w) const;

 private:
  std::shared_ptr<internal::PdfDocumentState> state_;
};

}  // namespace tickmark
