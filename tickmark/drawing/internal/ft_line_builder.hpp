#pragma once
// The last stage of the flattening pipeline: straight segments in pixels into the rasteriser.
//
//   Rasterizer r(img.Width, img.Height);
//   FtLineBuilder toRaster(r);
//   Transformer toPixels(tr, toRaster);
//   Flatten(path, toPixels, tr.GetScale());
//   r.Rasterize(painter);

#include "tickmark/drawing/internal/flattener.hpp"
#include "tickmark/drawing/internal/rasterizer.hpp"

namespace tickmark::drawing {

// A Flattener that feeds a Rasterizer (not owned, must outlive the builder). Coordinates become
// 26.6 fixed point by truncation toward zero, saturating at the Fixed26 limits (NaN gives 0), so
// any double is safe to pass.
//
// - MoveTo starts a new contour at (x * 64, y * 64) (the rasteriser closes the previous one).
// - LineTo adds a straight edge to (x * 64, y * 64).
// - LineJoin, Close and End do nothing: the rasteriser closes contours itself.
class FtLineBuilder final : public Flattener {
 public:
  // Feeds contours into adder, which must outlive the builder.
  explicit FtLineBuilder(Rasterizer& adder) noexcept : Adder(&adder) {}

  // The segment sink.
  Rasterizer* Adder{};

  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void LineJoin() override {}
  void Close() override {}
  void End() override {}
};

}  // namespace tickmark::drawing
