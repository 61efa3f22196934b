#pragma once
// The stage in front of the stroker that drops what lies outside the clip rectangle.
//
//   LineStroker stroker(toPixels);
//   SegmentClipper clipped(rect, stroker);     // rect from ClipRectFor, grown by the half width
//   Flatten(path, clipped, tr.GetScale());
//
// A segment inside the rectangle is forwarded unchanged, so a path inside it strokes exactly as
// without the stage. A segment that crosses the border is cut at it, and one wholly outside is
// dropped: the sub-path ends where it leaves the rectangle and a new one starts where it comes
// back. The stroke of the dropped parts, and the ends made at the cuts, lie outside the
// rectangle's margin and so touch no pixel of the image; coordinates far outside (which would
// saturate the rasteriser's fixed point and bend the stroke) never reach the stroker.

#include "tickmark/drawing/internal/clip.hpp"
#include "tickmark/drawing/internal/flattener.hpp"

namespace tickmark::drawing {

// A Flattener forwarding the parts of each sub-path inside Rect to the next stage (not owned,
// must outlive the clipper).
//
// - MoveTo sets the current point; the next stage sees MoveTo once a segment reaches the
//   rectangle.
// - LineTo forwards the part of the segment inside the rectangle, opening a sub-path at its start
//   when needed (after End, when the sub-path had left the rectangle).
// - LineJoin is forwarded while the sub-path is inside. Close is forwarded only when the sub-path
//   never left the rectangle (closing a cut sub-path would join pieces that are not neighbours).
// - End is forwarded.
class SegmentClipper final : public Flattener {
 public:
  // Clips to rect and feeds next.
  SegmentClipper(const ClipRect& rect, Flattener& next) noexcept : Rect(rect), next_(&next) {}

  // The rectangle kept.
  ClipRect Rect{};

  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void LineJoin() override;
  void Close() override;
  void End() override;

 private:
  Flattener* next_{};
  // The current point.
  double x_ = 0, y_ = 0;
  // The next stage has an open sub-path ending at the current point.
  bool open_ = false;
  // A part of the sub-path was dropped since its MoveTo.
  bool cut_ = false;
};

}  // namespace tickmark::drawing
