#pragma once
// Painters turn the coverage spans of the rasteriser into pixels.
//
//   auto img = tickmark::drawing::NewRGBAImage(100, 100);
//   tickmark::drawing::RGBAPainter painter(img);
//   painter.SetColor({255, 0, 0, 255});
//   rasterizer.Rasterize(painter);   // blends red over img where the shape covers it

#include <cstdint>
#include <span>

#include "tickmark/drawing/color.hpp"
#include "tickmark/drawing/internal/blend.hpp"

namespace tickmark::drawing {

struct RGBAImage;

// A horizontal run of pixels [X0, X1) in row Y that the shape covers by Alpha / 255.
struct Span {
  // Row, first column and one past the last column, and coverage (0 to 255).
  int Y = 0;
  int X0 = 0;
  int X1 = 0;
  std::uint8_t Alpha = 0;
  friend bool operator==(const Span&, const Span&) = default;
};

// The columns [X0, X1) of a span that lie in a width x height picture; empty (X0 >= X1) when the
// span's row is outside it or the span covers nothing.
struct SpanColumns {
  int X0 = 0;
  int X1 = 0;
};
[[nodiscard]] inline SpanColumns VisibleColumns(const Span& s, int width, int height) noexcept {
  if (s.Y < 0 || s.Y >= height || s.Alpha == 0) return {};
  return {s.X0 < 0 ? 0 : s.X0, s.X1 > width ? width : s.X1};
}

// Receives the spans of one rasterisation. Paint is called one or more times per rasterisation
// with spans in increasing row order (and increasing x within a row); the last call has done set,
// and may carry no spans.
class Painter {
 public:
  virtual ~Painter() = default;
  // Paints the spans; done marks the last call for a shape.
  virtual void Paint(std::span<const Span> spans, bool done) = 0;
  // The colour later spans are painted with.
  virtual void SetColor(Color c) = 0;
};

// Blends a colour over an RGBA image, source-over, in proportion to each span's coverage. The
// image stays premultiplied. Spans are clipped to the image, so any span is safe to paint.
// The image must outlive the painter and keep its size while bound.
class RGBAPainter final : public Painter {
 public:
  // Paints into img with opaque black until SetColor.
  explicit RGBAPainter(RGBAImage& img) noexcept;

  // Blends the spans in the colour into the image (spans outside it are clipped).
  void Paint(std::span<const Span> spans, bool done) override;
  void SetColor(Color c) override;

 private:
  RGBAImage* img_{};
  PremultipliedColor color_ = Premultiply({0, 0, 0, 255});
};

}  // namespace tickmark::drawing
