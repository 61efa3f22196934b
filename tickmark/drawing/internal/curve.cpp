#include "tickmark/drawing/internal/curve.hpp"

#include <cmath>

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

// The stack walk shared by both tracers: judge(piece) decides, split(piece, first, second) halves.
template <class Curve, class Judge, class Split>
void traceCurve(Liner& t, const Curve& curve, Judge judge, Split split) {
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
    const Verdict v = i == kCurveStackDepth - 1 ? Verdict::kEmit : judge(c);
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

void TraceQuad(Liner& t, const QuadCurve& quad, double flatteningThreshold) {
  traceCurve(
      t, quad,
      [flatteningThreshold](const QuadCurve& c) {
        const double dx = c[4] - c[0];
        const double dy = c[5] - c[1];
        const double d = std::abs((c[2] - c[4]) * dy - (c[3] - c[5]) * dx);
        return d == 0 ? Verdict::kStop : flatness(d, dx, dy, flatteningThreshold);
      },
      SubdivideQuad);
}

void TraceCubic(Liner& t, const CubicCurve& cubic, double flatteningThreshold) {
  traceCurve(
      t, cubic,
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

std::pair<double, double> TraceArc(Liner& t, double x, double y, double rx, double ry, double start,
                                   double angle, double scale) {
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
  // The count bound also ends the walk when a += da no longer moves a (a huge start angle).
  double a = start + da;
  for (std::size_t n = 0; n < kMaxCurveSegments && (a < end - da / 4) == clockwise; ++n) {
    t.LineTo(x + std::cos(a) * rx, y + std::sin(a) * ry);
    a += da;
  }
  return last;
}

}  // namespace tickmark::drawing
