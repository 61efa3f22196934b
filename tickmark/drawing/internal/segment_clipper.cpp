#include "tickmark/drawing/internal/segment_clipper.hpp"

namespace tickmark::drawing {

void SegmentClipper::MoveTo(double x, double y) {
  x_ = x;
  y_ = y;
  open_ = false;
  cut_ = false;
  if (Rect.Contains(x, y)) {
    next_->MoveTo(x, y);
    open_ = true;
  }
}

void SegmentClipper::LineTo(double x, double y) {
  // The common case, a segment inside the rectangle continuing the open sub-path, passes as is.
  if (open_ && Rect.Contains(x_, y_) && Rect.Contains(x, y)) {
    next_->LineTo(x, y);
    x_ = x;
    y_ = y;
    return;
  }
  const auto span = Rect.SegmentSpan(x_, y_, x, y);
  if (!span) {
    if (open_) next_->End();
    open_ = false;
    cut_ = true;
  } else {
    const auto [t0, t1] = *span;
    const double dx = x - x_, dy = y - y_;
    if (t0 > 0 || !open_) {
      if (open_) next_->End();
      // A sub-path whose MoveTo lay outside starts at its entry point.
      cut_ = cut_ || t0 > 0 || !Rect.Contains(x_, y_);
      next_->MoveTo(t0 > 0 ? x_ + t0 * dx : x_, t0 > 0 ? y_ + t0 * dy : y_);
      open_ = true;
    }
    if (t1 < 1) {
      next_->LineTo(x_ + t1 * dx, y_ + t1 * dy);
      next_->End();
      open_ = false;
      cut_ = true;
    } else {
      next_->LineTo(x, y);
    }
  }
  x_ = x;
  y_ = y;
}

void SegmentClipper::LineJoin() {
  if (open_) next_->LineJoin();
}

void SegmentClipper::Close() {
  if (open_ && !cut_) next_->Close();
}

void SegmentClipper::End() {
  next_->End();
  open_ = false;
}

}  // namespace tickmark::drawing
