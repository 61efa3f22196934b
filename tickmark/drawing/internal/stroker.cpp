/*
 * Sends a sub-path's left side onward segment by segment and stacks its right side in rewind_,
 * which End unwinds to come back along the other side. started_ marks that a first segment has
 * fixed the polygon's start, and End resets it for the next sub-path.
 */
#include "tickmark/drawing/internal/stroker.hpp"

#include <cmath>
#include <cstddef>
#include <utility>

namespace tickmark::drawing {

LineStroker::LineStroker(Flattener& next, std::vector<double>& scratch, drawing::LineCap cap,
                         drawing::LineJoin join)
    : LineStroker(next, cap, join) {
  scratch_ = &scratch;
  rewind_ = std::move(scratch);
  rewind_.clear();
}

LineStroker::~LineStroker() {
  if (scratch_ == nullptr) return;
  rewind_.clear();
  *scratch_ = std::move(rewind_);
}

void LineStroker::MoveTo(double x, double y) {
  x_ = x;
  y_ = y;
}

void LineStroker::LineTo(double x, double y) {
  const double dx = x - x_;
  const double dy = y - y_;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d == 0) return;
  // From (0, 0) to (10, 0) with half width 1 the offset is (0, -1), so the left side runs from (0,
  // -1) to (10, -1).
  const double nx = dy * HalfLineWidth / d;
  const double ny = -dx * HalfLineWidth / d;
  // A NaN length passes the zero test above and is caught here, before any member changes.
  if (!std::isfinite(nx) || !std::isfinite(ny)) return;
  const double leftX = x_ + nx, leftY = y_ + ny;
  if (started_) {
    next_->LineTo(leftX, leftY);
  } else {
    started_ = true;
    firstX_ = leftX;
    firstY_ = leftY;
    firstRightX_ = x_ - nx;
    firstRightY_ = y_ - ny;
    next_->MoveTo(leftX, leftY);
  }
  next_->LineTo(x + nx, y + ny);
  rewind_.insert(rewind_.end(), {x_ - nx, y_ - ny, x - nx, y - ny});
  x_ = x;
  y_ = y;
}

void LineStroker::Close() {
  if (!started_) return;
  next_->LineTo(firstX_, firstY_);
  // Pushed last, so End emits it first.
  rewind_.push_back(firstRightX_);
  rewind_.push_back(firstRightY_);
}

void LineStroker::End() {
  for (std::size_t i = rewind_.size(); i >= 2; i -= 2)
    next_->LineTo(rewind_[i - 2], rewind_[i - 1]);
  if (started_) next_->LineTo(firstX_, firstY_);
  next_->End();
  rewind_.clear();
  started_ = false;
  x_ = y_ = 0;
}

}  // namespace tickmark::drawing
