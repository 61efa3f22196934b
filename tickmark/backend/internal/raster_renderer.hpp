#pragma once
// The PNG back-end behind tickmark::PNG: a renderer that draws with the raster graphic context and
// encodes the picture as PNG on Save. What it paints is recorded as spans (span_recording.hpp) and
// composited a band of rows at a time while the PNG is written, so the whole RGBA image is made
// only when it is asked for (image(), an RGBACollector) or when the recording would outgrow it.
//
//   auto r = tickmark::PNG(100, 100);   // a transparent 100 x 100 image, 96 DPI
//   r->SetFillColor(tickmark::ColorBlue);
//   r->Circle(10, 50, 50);
//   r->FillStroke();                    // a blot 20 pixels across
//   r->Save(out);                       // PNG bytes, or the image itself for an RGBACollector
//
// Text is drawn as filled glyph outlines at FontSize * DPI / 64 pixels per em (15 pixels for 10
// points at 96 DPI), and measured by the extents of those outlines, so its metrics differ from
// the SVG back-end's: lay out with the renderer that draws.

#include <memory>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "tickmark/backend/internal/marker_stamper.hpp"
#include "tickmark/backend/internal/raster_marker_stamps.hpp"
#include "tickmark/backend/internal/renderer_settings.hpp"
#include "tickmark/backend/internal/styled_renderer.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/drawing/image.hpp"
#include "tickmark/drawing/internal/raster_graphic_context.hpp"
#include "tickmark/drawing/internal/span_recording.hpp"

namespace tickmark::internal {

// The raster renderer. The style is written into the graphic context only when something is
// painted, so setters are cheap and may come in any order. Markers are stamped (MarkerStamper).
class RasterRenderer final : public internal::StyledRenderer, public MarkerStamper {
 public:
  // A transparent width x height image. Throws Error when a side is 0 or less or the image would
  // need more than 1 GiB.
  RasterRenderer(int width, int height);
  // The same, with Save deflating on encodeThreads threads (see drawing::PNGEncodeOptions).
  RasterRenderer(int width, int height, int encodeThreads);
  RasterRenderer(const RasterRenderer&) = delete;
  RasterRenderer& operator=(const RasterRenderer&) = delete;

  // Appends the arc to the path; it starts with a line from the current point when the path is
  // not empty.
  void ArcTo(int cx, int cy, double rx, double ry, double startAngle, double delta) override;
  // Adds a closed loop of four quadratic curves through the circle's extreme points (control
  // points at the corners of its bounding square); paints nothing.
  void Circle(double radius, int x, int y) override;
  // Sets the context's matrix to the identity and drops the text rotation.
  void ClearTextRotation() override;
  void Close() override;
  void Fill() override;
  void FillStroke() override;
  [[nodiscard]] double GetDPI() const override { return gc->GetDPI(); }
  void LineTo(int x, int y) override;
  // The ink box of the text from the pen start to its rightmost outline point and from its
  // highest point down to the baseline or its lowest point, in whole pixels (ceilings); the
  // bounds of that box rotated about its centre when a rotation is set. The empty box without a
  // font, when a glyph cannot be loaded, and for text without outline points ("", "   ").
  [[nodiscard]] Box MeasureText(std::string_view body) override;
  void MoveTo(int x, int y) override;
  void QuadCurveTo(int cx, int cy, int x, int y) override;
  // Empties the style, keeping only the font, and clears the text rotation.
  void ResetStyle() override;
  // Hands the image to w when w is also an RGBACollector, else writes it as PNG. Throws Error
  // when the stream fails.
  void Save(std::ostream& w) override;
  // Also rescales the font.
  void SetDPI(double dpi) override { gc->SetDPI(internal::DPIOrDefault(dpi)); }
  // No rotation when radians is not finite.
  void SetTextRotation(double radians) override;
  void Stroke() override;
  // Fills the glyph outlines of body with the font colour, the baseline's left end at (x, y),
  // turned about (x, y) when a rotation is set. Draws nothing without a font; when a glyph
  // cannot be loaded, the glyphs before it are drawn.
  void Text(std::string_view body, int x, int y) override;

  // Rasterises the marker once (raster_marker_stamps.hpp).
  int AddMarkerStamp(const internal::MarkerOutline& outline, double edgeWidth) override;
  void StampMarker(int id, int x, int y, Color fill, Color edge) override;

  // The image of what has been drawn (premultiplied RGBA); from then on drawing goes straight into
  // it, and the reference stays valid.
  [[nodiscard]] const drawing::RGBAImage& image() { return painter->Image(); }
  // The graphic context drawing into it.
  [[nodiscard]] drawing::RasterGraphicContext& context() noexcept { return *gc; }

 private:
  // Writes the stroke colour, width and dash (offset 0) of the style into the context.
  void applyStroke();
  // Writes the font, font size and font colour (as the fill colour) into the context.
  void applyText();

  drawing::RecordingPainter* painter = nullptr;  // owned by gc
  std::unique_ptr<drawing::RasterGraphicContext> gc{};
  std::optional<double> rotateRadians{};
  int encodeThreads = 1;
  internal::RasterMarkerStamps stamps;
};

}  // namespace tickmark::internal
