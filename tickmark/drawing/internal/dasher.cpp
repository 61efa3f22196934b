#include "tickmark/drawing/internal/dasher.hpp"

#include <cmath>

#include "tickmark/drawing/internal/util.hpp"

namespace tickmark::drawing {

DashVertexConverter::DashVertexConverter(std::span<const double> dash, double dashOffset,
                                         Flattener& next)
    : next_(&next) {
  double sum = 0;
  for (const double v : dash) {
    if (!std::isfinite(v) || v < 0) return;
    sum += v;
  }
  if (!(sum > 0) || !std::isfinite(sum)) return;
  dash_.assign(dash.begin(), dash.end());
  if (dash_.size() % 2 != 0) {
    dash_.insert(dash_.end(), dash.begin(), dash.end());
    sum *= 2;
  }
  if (!std::isfinite(dashOffset)) dashOffset = 0;
  if (dashOffset < 0 || dashOffset >= sum) {
    dashOffset = std::fmod(dashOffset, sum);
    if (dashOffset < 0) dashOffset += sum;
    if (dashOffset >= sum) dashOffset = 0;  // a tiny negative remainder rounds up to sum
  }
  dashOffset_ = dashOffset;
  distance_ = dashOffset;
}

void DashVertexConverter::MoveTo(double x, double y) {
  next_->MoveTo(x, y);
  x_ = x;
  y_ = y;
  distance_ = dashOffset_;
  currentDash_ = 0;
  cut_ = false;
}

void DashVertexConverter::emit(double x, double y) {
  if (currentDash_ % 2 == 0) {
    next_->LineTo(x, y);
  } else {
    next_->End();
    next_->MoveTo(x, y);
  }
}

void DashVertexConverter::LineTo(double x, double y) {
  if (dash_.empty()) {
    next_->LineTo(x, y);
    x_ = x;
    y_ = y;
    return;
  }
  const std::size_t n = dash_.size();
  // Skip the entries the advance has passed (only an offset can pass one). The offset is below
  // the pattern's sum, so one round ends it; the bound guards against rounding.
  double rest = dash_[currentDash_] - distance_;
  for (std::size_t skipped = 0; rest < 0; ++skipped) {
    if (skipped == 2 * n) {
      distance_ = 0;
      rest = dash_[currentDash_];
      break;
    }
    distance_ -= dash_[currentDash_];
    if (++currentDash_ == n) currentDash_ = 0;
    rest = dash_[currentDash_] - distance_;
  }

  double d = distance(x_, y_, x, y);
  if (!std::isfinite(d)) {
    emit(x, y);
    x_ = x;
    y_ = y;
    return;
  }
  bool crossed = false;
  std::size_t boundaries = 0;
  while (d >= rest) {
    if (boundaries == kMaxDashBoundariesPerSegment) {
      d = 0;  // the rest of the segment stays in this state; the entry restarts at its end
      break;
    }
    // rest <= d, so the boundary lies on the remaining piece; a zero-length piece (d and rest
    // both 0, at a zero-length entry) has its boundary at the current point.
    const double t = d > 0 ? rest / d : 0;
    const double bx = x_ + t * (x - x_);
    const double by = y_ + t * (y - y_);
    emit(bx, by);
    d -= rest;
    x_ = bx;
    y_ = by;
    if (++currentDash_ == n) currentDash_ = 0;
    rest = dash_[currentDash_];
    crossed = true;
    ++boundaries;
  }
  if (crossed) {
    distance_ = d;
    cut_ = true;
  } else {
    distance_ += d;
  }
  emit(x, y);
  x_ = x;
  y_ = y;
}

void DashVertexConverter::Close() {
  if (dash_.empty() || !cut_) next_->Close();
}

}  // namespace tickmark::drawing
