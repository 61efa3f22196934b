/*
 * Turns renderer calls into operations on one graphic context. Path calls go straight to it, while
 * colours, stroke width, dash and font wait in the style s and are copied over by the painting and
 * measuring methods just before use. Fill and Text share the context's single fill colour, so each
 * sets it anew. The text rotation is kept in rotateRadians and enters the context's matrix only
 * inside Text, which puts the identity back afterwards. Save reads the result through the painter.
 */
#include "tickmark/backend/internal/raster_renderer.hpp"

#include <cmath>

#include "tickmark/backend/internal/input_limits.hpp"
#include "tickmark/backend/internal/text_ink_box.hpp"
#include "tickmark/drawing/internal/png.hpp"
#include "tickmark/error.hpp"

namespace tickmark {
namespace {

// Whether a stroke of this colour and width can leave a mark: a transparent colour or a width of
// 0 (or NaN) gives an outline that covers nothing, so it need not be rasterised.
bool strokeVisible(const Style& s) {
  return s.StrokeColor.A != 0 && s.StrokeWidth != 0 && !std::isnan(s.StrokeWidth);
}

}  // namespace

rasterRenderer::rasterRenderer(int width, int height) : rasterRenderer(width, height, 1) {}

rasterRenderer::rasterRenderer(int width, int height, int encodeThreads)
    : encodeThreads(encodeThreads) {
  auto recorder = std::make_unique<drawing::RecordingPainter>(width, height);
  // The raw pointer is taken before the move below, which leaves recorder null.
  painter = recorder.get();
  gc = drawing::NewRasterGraphicContextWithPainter(width, height, std::move(recorder));
}

void rasterRenderer::ResetStyle() {
  resetStyleKeepingFont();
  ClearTextRotation();
}

void rasterRenderer::MoveTo(int x, int y) {
  gc->MoveTo(x, y);
}
void rasterRenderer::LineTo(int x, int y) {
  gc->LineTo(x, y);
}
void rasterRenderer::QuadCurveTo(int cx, int cy, int x, int y) {
  gc->QuadCurveTo(cx, cy, x, y);
}
void rasterRenderer::Close() {
  gc->Close();
}

void rasterRenderer::ArcTo(int cx, int cy, double rx, double ry, double startAngle, double delta) {
  gc->ArcTo(cx, cy, rx, ry, internal::AngleOrZero(startAngle), internal::AngleOrZero(delta));
}

void rasterRenderer::SetTextRotation(double radians) {
  if (std::isfinite(radians)) {
    rotateRadians = radians;
  } else {
    ClearTextRotation();
  }
}

void rasterRenderer::Circle(double radius, int x, int y) {
  const double xf = x, yf = y, r = radius;
  gc->MoveTo(xf - r, yf);
  // Each quarter bulges a little past a true circle: its midpoint lies 0.75 r out on both axes,
  // about 1.06 r from the centre, or 0.6 pixels too far at r = 10.
  gc->QuadCurveTo(xf - r, yf - r, xf, yf - r);
  gc->QuadCurveTo(xf + r, yf - r, xf + r, yf);
  gc->QuadCurveTo(xf + r, yf + r, xf, yf + r);
  gc->QuadCurveTo(xf - r, yf + r, xf - r, yf);
}

void rasterRenderer::applyStroke() {
  gc->SetStrokeColor(s.StrokeColor);
  gc->SetLineWidth(s.StrokeWidth);
  gc->SetLineDash(s.StrokeDashArray, 0);
}

void rasterRenderer::applyText() {
  gc->SetFont(s.Font);
  gc->SetFontSize(s.FontSize);
  gc->SetFillColor(s.FontColor);
}

void rasterRenderer::Stroke() {
  applyStroke();
  if (strokeVisible(s)) {
    gc->Stroke();
  } else {
    gc->BeginPath();  // painting consumes the path even when it leaves no mark
  }
}

void rasterRenderer::Fill() {
  gc->SetFillColor(s.FillColor);
  gc->Fill();
}

void rasterRenderer::FillStroke() {
  gc->SetFillColor(s.FillColor);
  applyStroke();
  if (strokeVisible(s)) {
    gc->FillStroke();
  } else {
    gc->Fill();
  }
}

void rasterRenderer::Text(std::string_view body, int x, int y) {
  // Checked first, so a text that is too long throws before the context or its path changes.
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
  // Tests whether an angle is set, not its value: a stored 0 still takes the matrix route.
  if (!rotateRadians) {
    outline(x, y);
    gc->Fill();
    return;
  }
  gc->SetMatrixTransform(drawing::NewIdentityMatrix());
  // Translating before rotating makes (x, y) the pivot: the glyphs are laid out from (0, 0),
  // turned there and then moved. In the other order the anchor itself would swing round the
  // image's origin.
  gc->Translate(x, y);
  gc->Rotate(*rotateRadians);
  outline(0, 0);
  gc->Fill();
  // Without this the next path would be turned and shifted as well.
  gc->SetMatrixTransform(drawing::NewIdentityMatrix());
}

Box rasterRenderer::MeasureText(std::string_view body) {
  internal::CheckTextLength(body);
  applyText();
  if (!s.Font) return Box{};
  try {
    return TextInkBox(gc->GetStringBounds(body), rotateRadians);
  } catch (const Error&) {
    return Box{};
  }
}

void rasterRenderer::ClearTextRotation() {
  gc->SetMatrixTransform(drawing::NewIdentityMatrix());
  rotateRadians.reset();
}

void rasterRenderer::Save(std::ostream& w) {
  if (auto* collector = dynamic_cast<RGBACollector*>(&w)) {
    collector->SetRGBA(painter->Image());
    return;
  }
  // The recording is null once the painter has switched to a whole image, for instance after
  // image() was called; the pixels are then encoded directly.
  if (const drawing::SpanRecording* recording = painter->Recording()) {
    drawing::EncodePNG(*recording, w, {.Threads = encodeThreads});
  } else {
    drawing::EncodePNG(painter->Image(), w, {.Threads = encodeThreads});
  }
}

std::unique_ptr<Renderer> PNG(int width, int height) {
  return std::make_unique<rasterRenderer>(width, height);
}

RendererProvider PNGWithEncodeThreads(int threads) {
  // threads is captured by value, so the provider may outlive this call.
  return [threads](int width, int height) {
    return std::make_unique<rasterRenderer>(width, height, threads);
  };
}

}  // namespace tickmark
