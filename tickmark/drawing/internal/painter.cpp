/*
 * Blends coverage spans into an RGBA image with one current colour. SetColor premultiplies it
 * once, and Paint clips each span before blending the run.
 */
#include "tickmark/drawing/internal/painter.hpp"

#include "tickmark/drawing/image.hpp"
#include "tickmark/drawing/internal/blend.hpp"

namespace tickmark::drawing {

RGBAPainter::RGBAPainter(RGBAImage& img) noexcept : img_(&img) {}

void RGBAPainter::SetColor(Color c) {
  color_ = Premultiply(c);
}

void RGBAPainter::Paint(std::span<const Span> spans, bool /*done*/) {
  if (color_.Alpha == 0) return;
  // An image whose buffer does not match its size is never written.
  const int width = img_->Width, height = img_->Height;
  if (width <= 0 || height <= 0 ||
      img_->Pix.size() != img_->Stride() * static_cast<std::size_t>(height)) {
    return;
  }
  for (const Span& s : spans) {
    const SpanColumns c = VisibleColumns(s, width, height);
    // The range is empty for rows outside the image, so At is reached with a valid row and column.
    if (c.X0 < c.X1) BlendRun(img_->At(c.X0, s.Y), c.X1 - c.X0, color_, s.Alpha);
  }
}

}  // namespace tickmark::drawing
