#include "tickmark/drawing/internal/dasher.hpp"

#include <cmath>

#include "tickmark/drawing/internal/util.hpp"

namespace tickmark::drawing {

bool IsDrawablePattern(std::span<const double> dash) noexcept {
  double sum = 0;
  for (const double v : dash) {
    if (!std::isfinite(v) || v < 0) return false;
    sum += v;
  }
  return sum > 0 && std::isfinite(sum);
}

DashPeriod PeriodOf(std::span<const double> dash) noexcept {
  if (!IsDrawablePattern(dash)) return {};
  // Taken twice when odd, entry i is on when i is even in the repeated pattern.
  const std::size_t rounds = dash.size() % 2 == 0 ? 1 : 2;
  double sum = 0, on = 0;
  for (std::size_t i = 0; i < rounds * dash.size(); ++i) {
    const double v = dash[i % dash.size()];
    sum += v;
    if (i % 2 == 0) on += v;
  }
  return {sum, on / sum};
}

DashVertexConverter::DashVertexConverter(std::span<const double> dash, double dashOffset,
                                         Flattener& next)
    : next_(&next) {
  if (!IsDrawablePattern(dash)) return;
  double sum = 0;
  for (const double v : dash)
    sum += v;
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
  period_ = sum;
}

DashVertexConverter::DashVertexConverter(std::span<const double> dash, double dashOffset,
                                         const ClipRect& clip, Flattener& next)
    : DashVertexConverter(dash, dashOffset, next) {
  clip_ = clip;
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
  const auto span = clip_ ? clip_->SegmentSpan(x_, y_, x, y) : std::pair{0.0, 1.0};
  if (span && span->first == 0 && span->second == 1) {
    dashTo(x, y);
    return;
  }
  const double d = distance(x_, y_, x, y);
  if (!span) {
    skipTo(d, x, y);
    return;
  }
  const auto [t0, t1] = *span;
  const double dx = x - x_, dy = y - y_;
  const double inX = x_ + t0 * dx, inY = y_ + t0 * dy;
  const double outX = x_ + t1 * dx, outY = y_ + t1 * dy;
  if (t0 > 0) skipTo(t0 * d, inX, inY);
  dashTo(outX, outY);
  if (t1 < 1) skipTo((1 - t1) * d, x, y);
}

void DashVertexConverter::skipTo(double length, double x, double y) {
  next_->End();
  next_->MoveTo(x, y);
  x_ = x;
  y_ = y;
  cut_ = true;
  // The position from the start of the current entry, reduced to less than one period past it.
  const std::size_t n = dash_.size();
  double at = distance_ + length;
  if (at >= dash_[currentDash_]) {
    at -= dash_[currentDash_];
    if (++currentDash_ == n) currentDash_ = 0;
    at = std::fmod(at, period_);
  }
  if (!std::isfinite(at)) at = 0;  // a length that overflowed
  for (std::size_t steps = 0; at >= dash_[currentDash_]; ++steps) {
    if (steps == 2 * n) {
      at = 0;  // rounding left a remainder of about a period
      break;
    }
    at -= dash_[currentDash_];
    if (++currentDash_ == n) currentDash_ = 0;
  }
  distance_ = at;
}

void DashVertexConverter::dashTo(double x, double y) {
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
