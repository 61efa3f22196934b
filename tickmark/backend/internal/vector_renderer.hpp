#pragma once
// The SVG back-end behind tickmark::SVG: a renderer that writes an SVG document element by element
// into memory and hands it to the output stream on Save.
//
//   auto r = tickmark::SVG(100, 100);   // the <svg> start tag is written at once
//   r->MoveTo(0, 0);
//   r->LineTo(100, 100);
//   r->Stroke();                        // one <path> element
//   r->Save(out);                       // the whole document, in one write
//
// Output is well-formed XML for any input: text bodies are escaped, invalid UTF-8 becomes U+FFFD,
// characters XML 1.0 cannot hold are replaced by U+FFFD, and font family names are escaped both
// for the CSS string and for the XML attribute that hold them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tickmark/backend/internal/styled_renderer.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/box.hpp"

namespace tickmark::internal {

// The document writer: each operation formats one element and appends it to the buffer given at
// construction.
class SvgCanvas {
 public:
  // A writer appending to w, at 92 DPI, with no text rotation. w must outlive the writer.
  explicit SvgCanvas(std::string& w) noexcept : w_(&w) {}

  // Records the size and writes the svg start tag and a line feed.
  void Start(int width, int height);
  // The start tag with width and height attributes of shownWidth by shownHeight and, when that is
  // not the size, a viewBox of the full size, so that viewers scale the drawing to the shown size.
  void StartShownAt(int width, int height, int shownWidth, int shownHeight);
  // A path element: the dash attribute (if any), d, and the style.
  void Path(std::string_view d, const Style& style);
  // The same element from d, leaving d empty. A d longer than the document so far is not copied:
  // the element is built in d's buffer, which then becomes the document's.
  void PathTaking(std::string& d, const Style& style);
  // A text element with its baseline's left end at (x, y), rotated by textTheta when set.
  void Text(int x, int y, std::string_view body, const Style& style);
  // A circle element.
  void Circle(int x, int y, int r, const Style& style);
  // The end tag "</svg>".
  void End();

  // The CSS declarations of a style, joined with ";": stroke width, stroke, fill (the font colour
  // wins over the fill colour), then font size and family when set.
  [[nodiscard]] std::string styleAsSVG(const Style& style) const;
  // "font-family:'Name',sans-serif", or "font-family:sans-serif" without a font or a family name.
  [[nodiscard]] std::string getFontFace(const Style& style) const;
  // The stroke-dasharray attribute ("%0.1f" values joined with ", "); empty without dashes.
  [[nodiscard]] std::string getStrokeDashArray(const Style& style) const;

  // Writer state, internal: resolution, the text rotation when set, and the document size.
  double dpi = 92;
  std::optional<double> textTheta;
  int width = 0;
  int height = 0;

 private:
  std::string* w_;
};

// A writer on buffer: 92 DPI, no text rotation.
[[nodiscard]] inline SvgCanvas NewSvgCanvas(std::string& buffer) noexcept {
  return SvgCanvas(buffer);
}

// The SVG renderer. The pending path is kept as one text of commands separated by line feeds, so
// that building a long path allocates only as the text grows; moves and lines are written in place
// into room reserved at the text's end.
class VectorRenderer final : public internal::StyledRenderer {
 public:
  // An empty document of the given size (the start tag is already in the buffer).
  VectorRenderer(int width, int height);
  // An empty document of the given size, shown at shownWidth by shownHeight (see StartShownAt).
  VectorRenderer(int width, int height, int shownWidth, int shownHeight);
  VectorRenderer(const VectorRenderer&) = delete;
  VectorRenderer& operator=(const VectorRenderer&) = delete;

  void ArcTo(int cx, int cy, double rx, double ry, double startAngle, double delta) override;
  void Circle(double radius, int x, int y) override;
  void ClearTextRotation() override;
  void Close() override;
  void Fill() override;
  void FillStroke() override;
  [[nodiscard]] double GetDPI() const override { return dpi; }
  void LineTo(int x, int y) override;
  [[nodiscard]] Box MeasureText(std::string_view body) override;
  void MoveTo(int x, int y) override;
  void QuadCurveTo(int cx, int cy, int x, int y) override;
  void ResetStyle() override;
  // Writes the document with its end tag. The buffer keeps no end tag, so saving again (or drawing
  // more and saving again) writes a complete document each time. Throws Error when the stream
  // fails.
  void Save(std::ostream& w) override;
  void SetDPI(double dpi) override;
  void SetTextRotation(double radians) override;
  void Stroke() override;
  void Text(std::string_view body, int x, int y) override;

  // The pending path: its commands separated by line feeds.
  [[nodiscard]] std::string_view pendingPath() const noexcept { return {p.data(), pathSize}; }

  // For a renderer built on this one that frames the document itself (the self-contained SVG):
  // the elements written so far, without the start tag.
  [[nodiscard]] std::string_view body() const noexcept {
    return std::string_view(b).substr(bodyStart);
  }
  // For such a renderer: appends elements of its own, as they are, after those written so far.
  void appendMarkup(std::string_view markup) { b.append(markup); }

 private:
  void drawPath(const Style& style);
  // Appends a command of a letter and two integers ("L 1 2"), after a line feed unless the path
  // is empty.
  void appendPoint(char letter, std::int64_t x, std::int64_t y);
  // The pending path as a string of its own length, for appending to it with string functions.
  std::string& settledPath();

  double dpi = 92;
  std::string b;
  SvgCanvas c;
  // The pending path is p[0, pathSize); the rest of p is room for the next commands.
  std::string p;
  std::size_t pathSize = 0;
  std::size_t bodyStart = 0;  // the size of the start tag at the front of b
};

}  // namespace tickmark::internal
