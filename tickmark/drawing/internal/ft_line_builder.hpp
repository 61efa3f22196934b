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

// How far from the origin, in pixels, the builder passes coordinates as they are: just inside
// the Fixed26 limits (2^25 pixels).
inline constexpr double kFixedRangePixels = 33'554'431;

// A Flattener that feeds a Rasterizer (not owned, must outlive the builder). Coordinates become
// 26.6 fixed point by truncation toward zero (NaN gives 0), so any double is safe to pass.
//
// - MoveTo starts a new contour at (x * 64, y * 64) (the rasteriser closes the previous one).
// - LineTo adds a straight edge to (x * 64, y * 64); before any MoveTo, it starts the contour
//   there instead (as Rasterizer::Add does).
// - LineJoin and Close do nothing: the rasteriser closes contours itself.
//
// Edges beyond kFixedRangePixels are cut where they cross the range's sides and their parts
// outside are moved onto the nearest side (the square is clamped to), so they keep their winding
// for every pixel inside it: saturating each end point instead would bend a far edge across the
// image (a stroke a billion pixels wide has its outline there, each edge then crossing every row).
// A contour with such an edge is closed by the builder, with the edge back to its start cut in
// the same way, at End or the next MoveTo. Geometry inside the range reaches the rasteriser
// exactly as without the cut.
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
  void End() override;

 private:
  // Adds the edge from the last point to (x, y), cut at the range's sides.
  void addCut(double x, double y);
  // Adds the cut edge back to the contour's start.
  void close();

  // The contour's start and the last point, as given.
  double startX_ = 0, startY_ = 0, lastX_ = 0, lastY_ = 0;
  bool lastInRange_ = true;
  // A contour was started; it has a point or an edge outside the range, so the builder closes it.
  bool open_ = false;
  bool cut_ = false;
};

}  // namespace tickmark::drawing
