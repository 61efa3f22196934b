#include "tickmark/drawing/internal/curve.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tickmark/util/internal/convert.hpp"

namespace tickmark::drawing {
namespace {

template <std::size_t N>
bool allFinite(const std::array<double, N>& c) noexcept {
  for (const double v : c) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// What to do with the piece on top of the stack.
enum class Verdict { kSplit, kEmit, kStop };

// Whether the box of the piece's points misses clip (never without a clip).
template <class Curve>
bool outside(const Curve& c, const ClipRect* clip) noexcept {
  if (clip == nullptr) return false;
  double x0 = c[0], x1 = c[0], y0 = c[1], y1 = c[1];
  for (std::size_t i = 2; i < c.size(); i += 2) {
    x0 = std::min(x0, c[i]);
    x1 = std::max(x1, c[i]);
    y0 = std::min(y0, c[i + 1]);
    y1 = std::max(y1, c[i + 1]);
  }
  return clip->MissesBox(x0, y0, x1, y1);
}

// The stack walk shared by both tracers: judge(piece) decides, split(piece, first, second) halves.
template <class Curve, class Judge, class Split>
void traceCurve(Liner& t, const Curve& curve, const ClipRect* clip, Judge judge, Split split) {
  constexpr std::size_t kEndX = std::tuple_size_v<Curve> - 2;
  if (!allFinite(curve)) {
    t.LineTo(curve[kEndX], curve[kEndX + 1]);
    return;
  }
  std::array<Curve, kCurveStackDepth> stack;
  stack[0] = curve;
  int i = 0;
  std::size_t emitted = 0;
  while (i >= 0) {
    Curve& c = stack[static_cast<std::size_t>(i)];
    const Verdict v = i == kCurveStackDepth - 1 || outside(c, clip) ? Verdict::kEmit : judge(c);
    if (v == Verdict::kStop) return;
    if (v == Verdict::kSplit) {
      split(c, stack[static_cast<std::size_t>(i) + 1], c);
      ++i;
      continue;
    }
    t.LineTo(c[kEndX], c[kEndX + 1]);
    --i;
    if (++emitted == kMaxCurveSegments - 1 && i >= 0) {
      // Slot 0 always keeps the curve's own end point.
      t.LineTo(stack[0][kEndX], stack[0][kEndX + 1]);
      return;
    }
  }
}

// Flat when d^2 < threshold * (dx^2 + dy^2); negated so that a comparison with NaN counts as flat.
Verdict flatness(double d, double dx, double dy, double threshold) noexcept {
  return !(d * d >= threshold * (dx * dx + dy * dy)) ? Verdict::kEmit : Verdict::kSplit;
}

}  // namespace

void SubdivideQuad(const QuadCurve& c, QuadCurve& c1, QuadCurve& c2) noexcept {
  const double x0 = c[0], y0 = c[1], x1 = c[2], y1 = c[3], x2 = c[4], y2 = c[5];
  const double m01x = (x0 + x1) / 2, m01y = (y0 + y1) / 2;
  const double m12x = (x1 + x2) / 2, m12y = (y1 + y2) / 2;
  const double mx = (m01x + m12x) / 2, my = (m01y + m12y) / 2;
  c1 = {x0, y0, m01x, m01y, mx, my};
  c2 = {mx, my, m12x, m12y, x2, y2};
}

void SubdivideCubic(const CubicCurve& c, CubicCurve& c1, CubicCurve& c2) noexcept {
  const double x0 = c[0], y0 = c[1], x1 = c[2], y1 = c[3];
  const double x2 = c[4], y2 = c[5], x3 = c[6], y3 = c[7];
  const double m01x = (x0 + x1) / 2, m01y = (y0 + y1) / 2;
  const double m12x = (x1 + x2) / 2, m12y = (y1 + y2) / 2;
  const double m23x = (x2 + x3) / 2, m23y = (y2 + y3) / 2;
  const double m012x = (m01x + m12x) / 2, m012y = (m01y + m12y) / 2;
  const double m123x = (m12x + m23x) / 2, m123y = (m12y + m23y) / 2;
  const double mx = (m012x + m123x) / 2, my = (m012y + m123y) / 2;
  c1 = {x0, y0, m01x, m01y, m012x, m012y, mx, my};
  c2 = {mx, my, m123x, m123y, m23x, m23y, x3, y3};
}

void TraceQuad(Liner& t, const QuadCurve& quad, double flatteningThreshold, const ClipRect* clip) {
  traceCurve(
      t, quad, clip,
      [flatteningThreshold](const QuadCurve& c) {
        const double dx = c[4] - c[0];
        const double dy = c[5] - c[1];
        const double d = std::abs((c[2] - c[4]) * dy - (c[3] - c[5]) * dx);
        return d == 0 ? Verdict::kStop : flatness(d, dx, dy, flatteningThreshold);
      },
      SubdivideQuad);
}

void TraceCubic(Liner& t, const CubicCurve& cubic, double flatteningThreshold,
                const ClipRect* clip) {
  traceCurve(
      t, cubic, clip,
      [flatteningThreshold](const CubicCurve& c) {
        const double dx = c[6] - c[0];
        const double dy = c[7] - c[1];
        if (dx == 0 && dy == 0 && c[2] == c[0] && c[3] == c[1] && c[4] == c[0] && c[5] == c[1]) {
          return Verdict::kEmit;  // a point: no split can make it flatter
        }
        const double d2 = std::abs((c[2] - c[6]) * dy - (c[3] - c[7]) * dx);
        const double d3 = std::abs((c[4] - c[6]) * dy - (c[5] - c[7]) * dx);
        return flatness(d2 + d3, dx, dy, flatteningThreshold);
      },
      SubdivideCubic);
}

namespace {

// The points start + k da, k = 1 .. count, of an arc around (x, y) that reaches outside clip:
// runs of them whose piece of arc cannot reach clip are replaced by their last point.
class ClippedArc {
 public:
  ClippedArc(Liner& t, const ClipRect& clip, double x, double y, double rx, double ry, double start,
             double da, std::size_t count, std::pair<double, double> last)
      : t_(t),
        clip_(clip),
        x_(x),
        y_(y),
        rx_(rx),
        ry_(ry),
        start_(start),
        da_(da),
        count_(count),
        last_(last),
        bulgeRadius_(std::max(std::abs(rx), std::abs(ry))) {}

  void Trace() { block(0, count_ + 1, at(0), last_); }

 private:
  [[nodiscard]] std::pair<double, double> at(std::size_t k) const {
    const double a = start_ + static_cast<double>(k) * da_;
    return {x_ + std::cos(a) * rx_, y_ + std::sin(a) * ry_};
  }
  // Emits the points i + 1 .. j of the arc (the end point count + 1 excepted), p and q being the
  // points i and j.
  void block(std::size_t i, std::size_t j, std::pair<double, double> p,
             std::pair<double, double> q) {
    const double sweep = static_cast<double>(j - i) * std::abs(da_);
    if (j - i > 1 && sweep < std::numbers::pi) {
      const double bulge = bulgeRadius_ * (1 - std::cos(sweep / 2));
      if (clip_.MissesBox(std::min(p.first, q.first) - bulge, std::min(p.second, q.second) - bulge,
                          std::max(p.first, q.first) + bulge,
                          std::max(p.second, q.second) + bulge)) {
        skip(i, j, q);
        return;
      }
    }
    if (j - i == 1) {
      emit(j, q);
      return;
    }
    const std::size_t m = i + (j - i) / 2;
    const auto mid = at(m);
    block(i, m, p, mid);
    block(m, j, mid, q);
  }
  void emit(std::size_t k, std::pair<double, double> p) {
    if (k <= count_) t_.LineTo(p.first, p.second);
  }
  // Sends the points i + 1 .. j, whose piece misses the rectangle, as one stretch ending at j
  // (q), with the length of their steps; the end point count + 1 stays for the caller, so a run
  // reaching it stops at the point before it.
  void skip(std::size_t i, std::size_t j, std::pair<double, double> q) {
    if (j > count_) {
      j = count_;
      if (j <= i) return;
      q = at(j);
    }
    t_.SkipTo(q.first, q.second, stepsLength(i, j));
  }
  // The length of the steps from point i to point j: equal chords on a circle, summed on an
  // ellipse.
  [[nodiscard]] double stepsLength(std::size_t i, std::size_t j) const {
    if (std::abs(rx_) == std::abs(ry_)) {
      return static_cast<double>(j - i) * 2 * std::abs(rx_) * std::abs(std::sin(da_ / 2));
    }
    double length = 0;
    for (std::pair<double, double> p = at(i); i < j; ++i) {
      const auto q = at(i + 1);
      length += std::hypot(q.first - p.first, q.second - p.second);
      p = q;
    }
    return length;
  }

  Liner& t_;
  const ClipRect& clip_;
  double x_, y_, rx_, ry_, start_, da_;
  std::size_t count_;
  std::pair<double, double> last_;
  double bulgeRadius_;
};

}  // namespace

std::pair<double, double> TraceArc(Liner& t, double x, double y, double rx, double ry, double start,
                                   double angle, double scale, const ClipRect* clip) {
  const double end = start + angle;
  const std::pair<double, double> last{x + std::cos(end) * rx, y + std::sin(end) * ry};
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(rx) || !std::isfinite(ry) ||
      !std::isfinite(start) || !std::isfinite(angle)) {
    return last;
  }
  const bool clockwise = angle >= 0;
  const double ra = (std::abs(rx) + std::abs(ry)) / 2;
  double da = 2 * std::acos(ra / (ra + 0.125 / scale));
  const double minStep = std::abs(angle) / static_cast<double>(kMaxCurveSegments);
  if (!(da >= minStep)) da = minStep;
  if (!clockwise) da = -da;
  const double arx = std::abs(rx), ary = std::abs(ry);
  if (clip != nullptr && !(clip->Contains(x - arx, y - ary) && clip->Contains(x + arx, y + ary))) {
    // As many points as the walk below makes: start + k da still a quarter step before the end.
    const double q = angle / da - 0.25;
    const std::size_t count =
        q > 1 ? std::min(util::Trunc<std::size_t>(std::ceil(q)) - 1, kMaxCurveSegments) : 0;
    ClippedArc(t, *clip, x, y, rx, ry, start, da, count, last).Trace();
    return last;
  }
  // The count bound also ends the walk when a += da no longer moves a (a huge start angle).
  double a = start + da;
  for (std::size_t n = 0; n < kMaxCurveSegments && (a < end - da / 4) == clockwise; ++n) {
    t.LineTo(x + std::cos(a) * rx, y + std::sin(a) * ry);
    a += da;
  }
  return last;
}

}  // namespace tickmark::drawing
