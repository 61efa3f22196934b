#include "tickmark/drawing/internal/dasher.hpp"

#include <algorithm>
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
                                         const DashBounds& bounds, Flattener& next)
    : DashVertexConverter(dash, dashOffset, next) {
  const double halfWidth = bounds.HalfWidth > 0 ? bounds.HalfWidth : 0;
  image_ = bounds.Image;
  clip_ = bounds.Image.Grown(halfWidth);
  const ClipRect& r = bounds.Image;
  const double diagonal = std::hypot(r.Right - r.Left, r.Bottom - r.Top);
  // Two ends, each as long as the stroke is wide within the image.
  dashCost_ = std::max(2 * std::min(2 * halfWidth, diagonal) - kFreeDashEndPeriods * period_, 0.0);
  budgetLeft_ = bounds.EndBudget;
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
  if (dash_.empty() || solid_) {
    next_->LineTo(x, y);
    x_ = x;
    y_ = y;
    return;
  }
  // A segment inside the image is dashed whole (the common case, without the tests below).
  if (!image_ || (image_->Contains(x_, y_) && image_->Contains(x, y))) {
    dashTo(x, y);
    return;
  }
  const auto span = clip_ ? clip_->SegmentSpan(x_, y_, x, y) : std::pair{0.0, 1.0};
  if (!span) {
    skipTo(distance(x_, y_, x, y), x, y);
    return;
  }
  const auto [b0, b1] = besideSpan(x, y);
  const bool besideStart = b0 > span->first, besideEnd = b1 < span->second;
  if (besideStart || besideEnd) {
    const double t0 = std::max(b0, span->first), t1 = std::min(b1, span->second);
    if (t0 < t1) {
      dashPart(x, y, t0, t1, besideStart, besideEnd);
    } else {
      // None of it can reach the image, but a dash may run on across either end.
      dashPart(x, y, 0.5, 0.5, true, true);
    }
    return;
  }
  if (span->first == 0 && span->second == 1) {
    dashTo(x, y);
    return;
  }
  const double d = distance(x_, y_, x, y);
  const auto [t0, t1] = *span;
  const double dx = x - x_, dy = y - y_;
  const double inX = x_ + t0 * dx, inY = y_ + t0 * dy;
  const double outX = x_ + t1 * dx, outY = y_ + t1 * dy;
  if (t0 > 0) skipTo(t0 * d, inX, inY);
  dashTo(outX, outY);
  if (t1 < 1) skipTo((1 - t1) * d, x, y);
}

void DashVertexConverter::SkipTo(double x, double y, double length) {
  if (dash_.empty() || solid_ || !std::isfinite(length)) {
    LineTo(x, y);
    return;
  }
  skipTo(length, x, y);
}

std::pair<double, double> DashVertexConverter::besideSpan(double x, double y) const {
  const double dx = x - x_, dy = y - y_;
  const double squared = dx * dx + dy * dy;
  if (!(squared > 0) || !std::isfinite(squared)) return {0.0, 1.0};
  // The image's corners projected onto the segment, as parameters.
  const ClipRect& r = *image_;
  double lo = HUGE_VAL, hi = -HUGE_VAL;
  for (const auto& [cx, cy] : {std::pair{r.Left, r.Top}, std::pair{r.Right, r.Top},
                               std::pair{r.Left, r.Bottom}, std::pair{r.Right, r.Bottom}}) {
    const double t = ((cx - x_) * dx + (cy - y_) * dy) / squared;
    lo = std::min(lo, t);
    hi = std::max(hi, t);
  }
  if (!std::isfinite(lo) || !std::isfinite(hi)) return {0.0, 1.0};
  return {std::clamp(lo, 0.0, 1.0), std::clamp(hi, 0.0, 1.0)};
}

void DashVertexConverter::dashPart(double x, double y, double t0, double t1, bool keepStart,
                                   bool keepEnd) {
  const double d = distance(x_, y_, x, y);
  const double x0 = x_, y0 = y_, dx = x - x_, dy = y - y_;
  // The point at parameter t, the segment's own end at 1.
  const auto at = [&](double t) {
    return t >= 1 ? std::pair{x, y} : std::pair{x0 + t * dx, y0 + t * dy};
  };
  if (t0 > 0) {
    // A dash running on from the previous segment ends as it would without bounds.
    double kept = 0;
    if (keepStart) {
      const double rest = settle();
      if (currentDash_ % 2 == 0) kept = std::min(t0, rest / d);
    }
    if (kept > 0) {
      spendDash();  // its ends reach across the image as a new dash's would
      const auto [kx, ky] = at(kept);
      dashTo(kx, ky);
    }
    if (kept < t0) {
      const auto [ix, iy] = at(t0);
      skipTo((t0 - kept) * d, ix, iy);
    }
  }
  if (t1 > t0) {
    const auto [ox, oy] = at(t1);
    dashTo(ox, oy);
  }
  if (t1 >= 1) return;
  // Likewise a dash running on into the next segment starts as it would without bounds.
  double from = 1;
  if (keepEnd) {
    const Phase end = advanced((1 - t1) * d);
    if (end.Entry % 2 == 0) from = std::max(t1, 1 - end.Distance / d);
  }
  if (from > t1) {
    const auto [fx, fy] = at(from);
    skipTo((from - t1) * d, fx, fy);
  }
  if (from < 1) {
    spendDash();
    dashTo(x, y);
  }
}

void DashVertexConverter::spendDash() {
  if (dashCost_ == 0) return;
  budgetLeft_ -= dashCost_;
  if (budgetLeft_ < 0) solid_ = true;
}

DashVertexConverter::Phase DashVertexConverter::advanced(double length) const {
  // The position from the start of the current entry, reduced to less than one period past it.
  const std::size_t n = dash_.size();
  Phase p{currentDash_, distance_ + length};
  if (p.Distance >= dash_[p.Entry]) {
    p.Distance -= dash_[p.Entry];
    if (++p.Entry == n) p.Entry = 0;
    p.Distance = std::fmod(p.Distance, period_);
  }
  if (!std::isfinite(p.Distance)) p.Distance = 0;  // a length that overflowed
  for (std::size_t steps = 0; p.Distance >= dash_[p.Entry]; ++steps) {
    if (steps == 2 * n) {
      p.Distance = 0;  // rounding left a remainder of about a period
      break;
    }
    p.Distance -= dash_[p.Entry];
    if (++p.Entry == n) p.Entry = 0;
  }
  return p;
}

void DashVertexConverter::skipTo(double length, double x, double y) {
  if (solid_) {  // the budget ran out earlier on this segment
    next_->LineTo(x, y);
    x_ = x;
    y_ = y;
    return;
  }
  next_->End();
  next_->MoveTo(x, y);
  x_ = x;
  y_ = y;
  cut_ = true;
  const Phase p = advanced(length);
  currentDash_ = p.Entry;
  distance_ = p.Distance;
}

double DashVertexConverter::settle() {
  // The offset is below the pattern's sum, so one round ends it; the bound guards against
  // rounding.
  const std::size_t n = dash_.size();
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
  return rest;
}

void DashVertexConverter::dashTo(double x, double y) {
  if (solid_) {
    next_->LineTo(x, y);
    x_ = x;
    y_ = y;
    return;
  }
  const std::size_t n = dash_.size();
  double rest = settle();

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
    if (dashCost_ > 0 && currentDash_ % 2 == 0) {
      spendDash();
      if (solid_) {
        d = 0;  // the rest of the stroke is drawn solid, beginning with this dash
        break;
      }
    }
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
