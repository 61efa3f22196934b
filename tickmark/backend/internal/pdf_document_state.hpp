#pragma once
// What a PDF file is made of before it is written: its pages (content streams and the resources
// they name), the fonts they share, and the options; and the writer that turns them into a file.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "tickmark/backend/internal/pdf_fonts.hpp"
#include "tickmark/backend/pdf.hpp"

namespace tickmark::internal {

// One page: its size, the content stream drawing it in pixels (the page's matrix turns them into
// points) and the resources that stream names.
struct PdfPage {
  int Width = 0;    // pixels
  int Height = 0;   // pixels
  double DPI = 96;  // finite and positive
  std::string Content{};
  std::set<int> FillAlphas{};     // /f<alpha>: fill opacity alpha / 255
  std::set<int> StrokeAlphas{};   // /s<alpha>: stroke opacity alpha / 255
  std::set<std::size_t> Fonts{};  // /F<n>: font n of the document's fonts
  std::string Title{};            // the chart's title, when it gave one
};

// A document being drawn: the fonts of all its pages, the pages finished so far and the options.
struct PdfDocumentState {
  PDFOptions Options{};
  PdfFonts Fonts{};
  std::vector<PdfPage> Pages{};
};

// The PDF file of pages (at least one) drawing with fonts. Throws Error when a font subset cannot
// be made.
[[nodiscard]] std::string WritePdf(const PdfFonts& fonts, const std::vector<const PdfPage*>& pages,
                                   const PDFOptions& options);

// Writes bytes to w; throws Error "cannot write the PDF document: the output stream failed" when
// the stream fails (or throws).
void WritePdfBytes(std::ostream& w, const std::string& bytes);

}  // namespace tickmark::internal
