#pragma once
// Stroking: a flattened path turned into outline polygons for a non-zero-winding fill.
//
//   Transformer toPixels(tr, rasterSink);
//   LineStroker stroker(toPixels);
//   stroker.HalfLineWidth = lineWidth / 2;   // user units: strokes are built before transforming
//   Flatten(path, stroker, tr.GetScale());
//
// Every segment becomes a rectangle of the line width around it: its two end points offset by
// the perpendicular (nx, ny) of length HalfLineWidth to the left side (+) and the right side (-).
// The rectangles of one sub-path are chained into a single polygon: the left-side points in
// order, then the right-side points in reverse, then back to the first left point. Ends are butt
// ends (nothing reaches past an end point) and corners get no join geometry: the offset edges of
// neighbouring segments are connected by straight edges, and the non-zero fill covers the
// overlaps. Closing a sub-path repeats its first left and right points, which makes a closed
// sub-path an outer and an inner loop joined by two edges, filled as a ring.
//
// The left side goes to the next stage as soon as each segment arrives; the right side is kept
// until End, so a sub-path of n segments holds 4n floats, in storage reused across sub-paths (and
// across strokes, when the caller lends a scratch vector).

#include <vector>

#include "tickmark/drawing/internal/flattener.hpp"

namespace tickmark::drawing {

// Line end styles. The stroker draws butt ends whatever the value; it is carried for the state.
enum class LineCap : int { RoundCap = 0, ButtCap = 1, SquareCap = 2 };
// Corner styles. The stroker draws no join geometry whatever the value; it is carried for the
// state.
enum class LineJoin : int { BevelJoin = 0, RoundJoin = 1, MiterJoin = 2 };

// A Flattener that strokes each sub-path into one polygon on the next stage (not owned, must
// outlive the stroker).
//
// - MoveTo sets the current point and emits nothing.
// - LineTo adds the rectangle from the current point to (x, y). A segment of length 0, or one whose
//   length or offset is not finite (NaN or infinite coordinates, a NaN width), is ignored: nothing
//   is added and the current point stays, so the next segment bridges it.
// - LineJoin does nothing.
// - Close, when the sub-path has a segment, repeats its first left and first right points.
// - End closes the polygon and forwards End; a sub-path without segments emits no outline, but
//   the next stage still receives End. The stroker then starts afresh at (0, 0).
class LineStroker final : public Flattener {
 public:
  // Strokes into next; cap and join are kept for callers but draw no geometry.
  explicit LineStroker(Flattener& next, drawing::LineCap cap = drawing::LineCap::RoundCap,
                       drawing::LineJoin join = drawing::LineJoin::RoundJoin)
      : Cap(cap), Join(join), next_(&next) {}
  // The same, storing the right side in scratch's storage, which is handed back (empty, capacity
  // kept) when the stroker is destroyed: a graphic context that keeps one scratch vector strokes
  // every path without allocating once the vector has grown. scratch must outlive the stroker.
  LineStroker(Flattener& next, std::vector<double>& scratch,
              drawing::LineCap cap = drawing::LineCap::RoundCap,
              drawing::LineJoin join = drawing::LineJoin::RoundJoin);
  ~LineStroker() override;
  LineStroker(const LineStroker&) = delete;
  LineStroker& operator=(const LineStroker&) = delete;

  // Half the stroke width in user units.
  double HalfLineWidth = 0.5;
  drawing::LineCap Cap{};
  drawing::LineJoin Join{};

  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void LineJoin() override {}
  void Close() override;
  void End() override;

 private:
  Flattener* next_{};
  std::vector<double>* scratch_ = nullptr;
  // Whether the sub-path has a segment; its first left (firstX_, firstY_) and right points.
  bool started_ = false;
  double firstX_ = 0, firstY_ = 0;
  double firstRightX_ = 0, firstRightY_ = 0;
  // The right-side points as x, y pairs, in segment order (emitted in reverse).
  std::vector<double> rewind_{};
  // The current point.
  double x_ = 0, y_ = 0;
};

}  // namespace tickmark::drawing
