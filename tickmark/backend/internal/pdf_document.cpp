// The PDF file of a document's pages, and the public providers and document built on it.

#include <absl/strings/str_cat.h>
#include <absl/time/time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "tickmark/backend/internal/pdf_document_state.hpp"
#include "tickmark/backend/internal/pdf_file.hpp"
#include "tickmark/backend/internal/pdf_numbers.hpp"
#include "tickmark/backend/internal/pdf_renderer.hpp"
#include "tickmark/backend/pdf.hpp"
#include "tickmark/error.hpp"

namespace tickmark {
namespace internal {
namespace {

// Points per pixel at a DPI in millionths: 72 / dpi rounded down (so a reader that rounds the page
// up to whole pixels at that DPI gets the image's size), at least one millionth and at most 1000
// points a pixel, so a side of up to 2^31 pixels times it stays within 64 bits.
std::int64_t pointsPerPixelMicro(double dpi) {
  return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(72 / dpi * 1e6)), 1,
                                  1'000'000'000);
}

// Appends a count of millionths as a decimal.
void appendMicro(std::string& out, std::int64_t micro) {
  AppendPdfInt(out, micro / 1'000'000);
  std::int64_t fraction = micro % 1'000'000;
  if (fraction == 0) return;
  std::string digits = absl::StrCat(fraction + 1'000'000).substr(1);
  while (digits.back() == '0')
    digits.pop_back();
  absl::StrAppend(&out, ".", digits);
}

// "D:YYYYMMDDHHmmSS+HH'mm'" in the time's own zone.
std::string pdfDate(const Time& t) {
  const std::string local = absl::FormatTime("%Y%m%d%H%M%S", t.Instant(), t.Zone());
  const std::string offset = absl::FormatTime("%z", t.Instant(), t.Zone());  // +hhmm
  return absl::StrCat("D:", local, offset.substr(0, 3), "'", offset.substr(3, 2), "'");
}

std::string pageResources(const PdfPage& page, const std::vector<int>& fonts) {
  std::string r = "<<";
  if (!page.Fonts.empty()) {
    r.append("/Font<<");
    for (const std::size_t f : page.Fonts)
      absl::StrAppend(&r, "/F", f, " ", fonts[f], " 0 R");
    r.append(">>");
  }
  if (!page.FillAlphas.empty() || !page.StrokeAlphas.empty()) {
    r.append("/ExtGState<<");
    for (const int a : page.FillAlphas) {
      absl::StrAppend(&r, "/f", a, "<</ca ");
      AppendPdfReal(r, a / 255.0);
      r.append(">>");
    }
    for (const int a : page.StrokeAlphas) {
      absl::StrAppend(&r, "/s", a, "<</CA ");
      AppendPdfReal(r, a / 255.0);
      r.append(">>");
    }
    r.append(">>");
  }
  r.append(">>");
  return r;
}

}  // namespace

std::string WritePdf(const PdfFonts& fonts, const std::vector<const PdfPage*>& pages,
                     const PDFOptions& options) {
  PdfFile file;
  const int catalog = file.Reserve(), tree = file.Reserve();
  std::string title = options.Title;
  for (const PdfPage* page : pages) {
    if (title.empty()) title = page->Title;
  }
  const int info = file.Reserve();
  const std::vector<int> fontObjects = fonts.Write(file);

  std::string kids;
  for (const PdfPage* page : pages) {
    const int pageObject = file.Reserve(), matrix = file.Reserve(), content = file.Reserve();
    absl::StrAppend(&kids, kids.empty() ? "" : " ", pageObject, " 0 R");
    const std::int64_t k = pointsPerPixelMicro(page->DPI);
    std::string box = "[0 0 ";
    appendMicro(box, page->Width * k);
    box.push_back(' ');
    appendMicro(box, page->Height * k);
    box.push_back(']');
    file.Object(pageObject, absl::StrCat("<</Type/Page/Parent ", tree, " 0 R/MediaBox", box,
                                         "/Resources", pageResources(*page, fontObjects),
                                         "/Contents[", matrix, " 0 R ", content, " 0 R]>>"));
    // Pixels, y down, onto points, y up; corners mitred as in SVG.
    std::string m;
    appendMicro(m, k);
    m.append(" 0 0 -");
    appendMicro(m, k);
    m.append(" 0 ");
    appendMicro(m, page->Height * k);
    m.append(" cm\n4 M\n");
    file.Stream(matrix, "", m, false);
    file.Stream(content, "", page->Content);
  }
  file.Object(tree, absl::StrCat("<</Type/Pages/Kids[", kids, "]/Count ", pages.size(), ">>"));
  file.Object(catalog, absl::StrCat("<</Type/Catalog/Pages ", tree, " 0 R>>"));
  std::string infoDict = "<</Producer(tickmark)";
  if (!title.empty()) {
    infoDict.append("/Title");
    AppendPdfTextString(infoDict, title);
  }
  if (!options.CreationDate.IsZero()) {
    absl::StrAppend(&infoDict, "/CreationDate(", pdfDate(options.CreationDate), ")");
  }
  infoDict.append(">>");
  file.Object(info, infoDict);
  return file.Finish(catalog, info, options.ID);
}

void WritePdfBytes(std::ostream& w, const std::string& bytes) {
  bool failed = false;
  try {
    w.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    w.flush();
  } catch (...) {
    // A stream with exceptions enabled reports a failure by throwing; the document is unfinished.
    failed = true;
  }
  if (failed || !w) throw Error("cannot write the PDF document: the output stream failed");
}

}  // namespace internal

std::unique_ptr<Renderer> PDF(int width, int height) {
  return std::make_unique<internal::PdfRenderer>(width, height, nullptr, PDFOptions{});
}

RendererProvider PDFWithOptions(PDFOptions options) {
  return [options = std::move(options)](int width, int height) -> std::unique_ptr<Renderer> {
    return std::make_unique<internal::PdfRenderer>(width, height, nullptr, options);
  };
}

PDFDocument::PDFDocument(PDFOptions options)
    : state_(std::make_shared<internal::PdfDocumentState>()) {
  state_->Options = std::move(options);
}

RendererProvider PDFDocument::Page() {
  return [state = state_](int width, int height) -> std::unique_ptr<Renderer> {
    return std::make_unique<internal::PdfRenderer>(width, height, state, PDFOptions{});
  };
}

std::size_t PDFDocument::PageCount() const noexcept {
  return state_->Pages.size();
}

void PDFDocument::Save(std::ostream& w) const {
  if (state_->Pages.empty()) throw Error("the PDF document has no pages");
  std::vector<const internal::PdfPage*> pages;
  for (const internal::PdfPage& p : state_->Pages)
    pages.push_back(&p);
  internal::WritePdfBytes(w, internal::WritePdf(state_->Fonts, pages, state_->Options));
}

}  // namespace tickmark
