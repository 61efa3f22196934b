/*
 * Draws a picture by sending paths, text and marker stamps to one recording painter. Path calls go
 * straight to the graphic context, while style waits in s and is copied over only when something
 * is painted, so the style at that moment counts. Text is filled as glyph outlines, and marker
 * stamps skip the context and go directly to the painter. Save hands the image to an RGBACollector
 * or encodes it as PNG.
 */
#include "tickmark/backend/internal/raster_renderer.hpp"

#include <cmath>

#include "tickmark/backend/internal/input_limits.hpp"
#include "tickmark/backend/internal/text_ink_box.hpp"
#include "tickmark/drawing/image.hpp"
#include "tickmark/drawing/internal/png.hpp"
#include "tickmark/error.hpp"

namespace tickmark::internal {
namespace {

// Whether a stroke of this colour and width can leave a mark: a transparent colour or a width of
// 0 (or NaN) gives an outline that covers nothing, so it need not be rasterised.
bool strokeVisible(const Style& s) {
  return s.StrokeColor.A != 0 && s.StrokeWidth != 0 && !std::isnan(s.StrokeWidth);
}

}  // namespace

RasterRenderer::RasterRenderer(int width, int height) : RasterRenderer(width, height, 1) {}

RasterRenderer::RasterRenderer(int width, int height, int encodeThreads)
    : encodeThreads(encodeThreads), stamps(width, height) {
  drawing::CheckRGBAImageSize(width, height);  // its errors first, then the side limit
  internal::CheckRasterSides(width, height);
  auto recorder = std::make_unique<drawing::RecordingPainter>(width, height);
  // The pointer is taken before the move because the context owns the painter from then on; it
  // stays usable as long as gc does.
  painter = recorder.get();
  gc = drawing::NewRasterGraphicContextWithPainter(width, height, std::move(recorder));
}

int RasterRenderer::AddMarkerStamp(const internal::MarkerOutline& outline, double edgeWidth) {
  return stamps.Add(outline, edgeWidth);
}

void RasterRenderer::StampMarker(int id, int x, int y, Color fill, Color edge) {
  // This bypasses gc, so a path under construction is neither painted nor lost.
  stamps.Stamp(*painter, id, x, y, fill, edge);
}

void RasterRenderer::ResetStyle() {
  resetStyleKeepingFont();
  ClearTextRotation();
}

void RasterRenderer::MoveTo(int x, int y) {
  gc->MoveTo(x, y);
}
void RasterRenderer::LineTo(int x, int y) {
  gc->LineTo(x, y);
}
void RasterRenderer::QuadCurveTo(int cx, int cy, int x, int y) {
  gc->QuadCurveTo(cx, cy, x, y);
}
void RasterRenderer::Close() {
  gc->Close();
}

void RasterRenderer::ArcTo(int cx, int cy, double rx, double ry, double startAngle, double delta) {
  gc->ArcTo(cx, cy, rx, ry, internal::AngleOrZero(startAngle), internal::AngleOrZero(delta));
}

void RasterRenderer::SetTextRotation(double radians) {
  // A NaN or infinite angle counts as no rotation, which keeps it out of the matrix.
  if (std::isfinite(radians)) {
    rotateRadians = radians;
  } else {
    ClearTextRotation();
  }
}

// Four quadratic curves, starting on the left, each with a corner of the bounding square as its
// control point. For radius 4 at (5, 5) the first runs from (1, 5) by way of (1, 1) to (5, 1).
void RasterRenderer::Circle(double radius, int x, int y) {
  const double xf = x, yf = y, r = radius;
  gc->MoveTo(xf - r, yf);
  gc->QuadCurveTo(xf - r, yf - r, xf, yf - r);
  gc->QuadCurveTo(xf + r, yf - r, xf + r, yf);
  gc->QuadCurveTo(xf + r, yf + r, xf, yf + r);
  gc->QuadCurveTo(xf - r, yf + r, xf - r, yf);
}

void RasterRenderer::applyStroke() {
  gc->SetStrokeColor(s.StrokeColor);
  gc->SetLineWidth(s.StrokeWidth);
  gc->SetLineDash(s.StrokeDashArray, 0);
}

// Glyphs are filled outlines, so the font colour takes the place of the context's fill colour.
// Fill and FillStroke set their own colour again before painting, which keeps it from leaking into
// shapes.
void RasterRenderer::applyText() {
  gc->SetFont(s.Font);
  gc->SetFontSize(s.FontSize);
  gc->SetFillColor(s.FontColor);
}

void RasterRenderer::Stroke() {
  applyStroke();
  if (strokeVisible(s)) {
    gc->Stroke();
  } else {
    gc->BeginPath();  // painting consumes the path even when it leaves no mark
  }
}

void RasterRenderer::Fill() {
  gc->SetFillColor(s.FillColor);
  gc->Fill();
}

void RasterRenderer::FillStroke() {
  gc->SetFillColor(s.FillColor);
  applyStroke();
  if (strokeVisible(s)) {
    gc->FillStroke();
  } else {
    // Filling alone still consumes the path, so an invisible stroke leaves nothing pending.
    gc->Fill();
  }
}

void RasterRenderer::Text(std::string_view body, int x, int y) {
  internal::CheckTextLength(body);
  applyText();
  const auto outline = [&](double px, double py) {
    if (!s.Font) return;  // nothing to draw; the fill below paints only the pending path
    try {
      gc->CreateStringPath(body, px, py);
    } catch (const Error&) {
      // A glyph the font cannot load: the glyphs before it are in the path and get drawn.
    }
  };
  if (!rotateRadians) {
    outline(x, y);
    gc->Fill();
    return;
  }
  // The string is laid out from the origin and then turned and moved by the matrix, so its
  // baseline start stays on (x, y) at any angle.
  gc->SetMatrixTransform(drawing::NewIdentityMatrix());
  gc->Translate(x, y);
  gc->Rotate(*rotateRadians);
  outline(0, 0);
  gc->Fill();
  // Without this reset, shapes drawn after rotated text would be moved and turned with it.
  gc->SetMatrixTransform(drawing::NewIdentityMatrix());
}

Box RasterRenderer::MeasureText(std::string_view body) {
  internal::CheckTextLength(body);
  applyText();
  if (!s.Font) return Box{};
  try {
    // The context's matrix is left alone here; the rotation is passed to TextInkBox together with
    // the bounds.
    return TextInkBox(gc->GetStringBounds(body), rotateRadians);
  } catch (const Error&) {
    return Box{};
  }
}

void RasterRenderer::ClearTextRotation() {
  gc->SetMatrixTransform(drawing::NewIdentityMatrix());
  rotateRadians.reset();
}

void RasterRenderer::Save(std::ostream& w) {
  // A collector passed as the stream gets the pixels themselves, which spares encoding a PNG and
  // decoding it again.
  if (auto* collector = dynamic_cast<RGBACollector*>(&w)) {
    collector->SetRGBA(painter->Image());
    return;
  }
  // The encoder works from the recorded spans when the painter has a recording to give, and from
  // the finished image when the pointer is null.
  if (const drawing::SpanRecording* recording = painter->Recording()) {
    drawing::EncodePNG(*recording, w, {.Threads = encodeThreads});
  } else {
    drawing::EncodePNG(painter->Image(), w, {.Threads = encodeThreads});
  }
}

}  // namespace tickmark::internal

namespace tickmark {

std::unique_ptr<Renderer> PNG(int width, int height) {
  return std::make_unique<internal::RasterRenderer>(width, height);
}

RendererProvider PNGWithEncodeThreads(int threads) {
  // The thread count is captured by value, so the provider can outlive this call; each use makes a
  // new renderer.
  return [threads](int width, int height) {
    return std::make_unique<internal::RasterRenderer>(width, height, threads);
  };
}

}  // namespace tickmark
