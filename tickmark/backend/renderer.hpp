#pragma once
// The drawing target that every chart element draws through, and its two providers.
//
//   auto r = tickmark::SVG(100, 100);       // or PNG(100, 100), SelfContainedSVG(100, 100)
//   r->SetStrokeColor(tickmark::ColorBlack);
//   r->SetStrokeWidth(2);
//   r->MoveTo(0, 0);
//   r->LineTo(100, 100);
//   r->Stroke();                            // painting consumes the path
//   r->Save(out);                           // std::ostream&
//
// Coordinates are integer pixels (origin top left, y down); angles are radians growing clockwise on
// screen from +x; font sizes are points, turned into pixels as points * DPI / 72.

#include <functional>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "tickmark/core/box.hpp"
#include "tickmark/drawing/color.hpp"

namespace tickmark {

namespace drawing {
struct RGBAImage;
}
class TrueTypeFont;
using drawing::Color;

// An image being drawn. Callers write style state, build one path, paint it once and call
// ResetStyle when an element is done. A renderer serves one image and is saved once.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // An elliptical arc around (cx, cy) with radii rx, ry from startAngle sweeping delta; starts with
  // a line from the current point when the path is not empty.
  virtual void ArcTo(int cx, int cy, double rx, double ry, double startAngle, double delta) = 0;
  // A circle of the given radius centred at (x, y); follow it with FillStroke.
  virtual void Circle(double radius, int x, int y) = 0;
  // No rotation for subsequent text.
  virtual void ClearTextRotation() = 0;
  // Closes the current sub-path.
  virtual void Close() = 0;
  // Fills the pending path with the fill colour.
  virtual void Fill() = 0;
  // Fills, then strokes, the pending path.
  virtual void FillStroke() = 0;
  // Resolution in dots per inch.
  [[nodiscard]] virtual double GetDPI() const = 0;
  // A straight line from the current point to (x, y).
  virtual void LineTo(int x, int y) = 0;
  // The box the text would occupy: top and left 0, right the width, bottom the height in pixels;
  // the bounds of the rotated box when a text rotation is set. The empty box without a font. Sides
  // are clamped to the int range, however large the font size or DPI.
  [[nodiscard]] virtual Box MeasureText(std::string_view body) = 0;
  // Starts a new sub-path at (x, y).
  virtual void MoveTo(int x, int y) = 0;
  // A quadratic Bezier with control point (cx, cy) ending at (x, y).
  virtual void QuadCurveTo(int cx, int cy, int x, int y) = 0;
  // Empties the current style, keeping only the font.
  virtual void ResetStyle() = 0;
  // Writes the finished image to w. Throws Error when the stream fails.
  virtual void Save(std::ostream& w) = 0;
  // The resolution that turns font points into pixels.
  virtual void SetDPI(double dpi) = 0;
  // The colour Fill and FillStroke paint with; the all-zero colour paints nothing.
  virtual void SetFillColor(Color c) = 0;
  // The font of subsequent text and measurements; without one, text is neither drawn nor measured.
  virtual void SetFont(std::shared_ptr<const TrueTypeFont> f) = 0;
  // The colour of subsequent text.
  virtual void SetFontColor(Color c) = 0;
  // Font size in points.
  virtual void SetFontSize(double size) = 0;
  // The colour Stroke and FillStroke draw lines with.
  virtual void SetStrokeColor(Color c) = 0;
  // Dash lengths in pixels, alternating on and off; empty means solid.
  virtual void SetStrokeDashArray(const std::vector<double>& dashArray) = 0;
  // Line width in pixels.
  virtual void SetStrokeWidth(double width) = 0;
  // Rotates subsequent text (and its measurement) about the text's anchor.
  virtual void SetTextRotation(double radians) = 0;
  // Strokes the pending path with the stroke colour, width and dash pattern.
  virtual void Stroke() = 0;
  // Draws the text with the left end of its baseline at (x, y).
  virtual void Text(std::string_view body, int x, int y) = 0;

  // What the image shows, for back-ends that describe it to screen readers (the self-contained
  // SVG's `<title>`); the charts pass their title. The others ignore it, as this default does.
  virtual void SetTitle(std::string_view /*title*/) {}
};

// Makes the renderer of one image of the given pixel size; throws Error when it cannot.
using RendererProvider = std::function<std::unique_ptr<Renderer>(int width, int height)>;

// A stream that wants the raw raster image instead of PNG bytes derives from this too: the PNG
// back-end's Save hands it the image it drew (premultiplied RGBA) and encodes nothing.
class RGBACollector {
 public:
  virtual ~RGBACollector() = default;
  // Receives the finished image from the PNG back-end's Save.
  virtual void SetRGBA(const drawing::RGBAImage& image) = 0;
};

// The SVG back-end: an SVG document written element by element, text as `<text>` elements naming
// the font's family, measured by the font's advances; a viewer without that font draws another
// (SelfContainedSVG draws the same picture everywhere). Never fails.
[[nodiscard]] std::unique_ptr<Renderer> SVG(int width, int height);

// The self-contained SVG back-end: the SVG back-end's shapes, with text drawn as the font's own
// glyph outlines (each glyph at each size defined once and placed with `<use>`) and measured as the
// PNG back-end measures it, so the document shows the PNG's picture in any viewer, whether or not
// the font is installed. Each text run is a group whose aria-label holds the text; the root has a
// viewBox (it scales with CSS), role="img" and a `<title>` (SetTitle's text when not empty, else
// "Chart"). 96 DPI until SetDPI, as the PNG back-end. Never fails.
[[nodiscard]] std::unique_ptr<Renderer> SelfContainedSVG(int width, int height);

// The SVG back-end for documents drawn at a scale factor, such as a chart rendered with Scale 2:
// the width and height attributes are the pixel size divided by displayScale (rounded, at least
// 1), and a viewBox spans the full pixel size, so the document shows at its 1x size and stays sharp
// when shown larger. A displayScale that is not finite and positive counts as 1.
//
//   chart.Scale = 2;
//   chart.Render(tickmark::SVGShownAt(2), out);   // 2048 by 800 pixels, shown as 1024 by 400
[[nodiscard]] RendererProvider SVGShownAt(double displayScale);

// The PNG back-end: an RGBA image drawn by the raster engine and encoded as PNG on Save. Throws
// Error when a side is 0 or less or the image would need more than 1 GiB.
[[nodiscard]] std::unique_ptr<Renderer> PNG(int width, int height);

// The PNG back-end whose Save deflates large images in horizontal stripes on several threads at
// once: threads - 1 extra threads (at most 63) are started for each image of at least 4,194,304
// pixels (2048 x 2048), below which starting threads costs more than it saves; smaller images and
// threads of 1 or less use the calling thread alone. The file can be slightly larger than the
// one-thread file and holds the same pixels. For a chart:
// chart.Render(tickmark::PNGWithEncodeThreads(4), out).
[[nodiscard]] RendererProvider PNGWithEncodeThreads(int threads);

}  // namespace tickmark
