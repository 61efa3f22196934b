#pragma once
// Flattening of Bézier curves and elliptical arcs into straight segments.
//
//   TraceQuad(liner, {0, 0, 50, 100, 100, 0}, 0.5);   // LineTo calls along the curve
//   auto [x, y] = TraceArc(liner, 50, 50, 10, 10, 0, std::numbers::pi / 2, 1.0);
//   liner.LineTo(x, y);                                // TraceArc leaves the end point to you
//
// Curves are split at their parameter midpoint (de Casteljau) until each piece is flat enough,
// using a fixed stack of kCurveStackDepth pieces: the first half of a split goes to the next slot
// and the second half replaces the current one, so pieces are emitted from the start of the curve
// to its end. A piece in the last slot is always emitted as a line.
//
// Termination. A curve that never passes the flatness test (all cubic points coinciding,
// coordinates so large that the test overflows) would otherwise be split down to the last slot
// everywhere: 2^31 segments. So every tracer keeps these bounds:
// - a curve or arc with a non-finite input value emits a single line to its end point (TraceQuad,
//   TraceCubic) or no intermediate point at all (TraceArc);
// - a piece whose flatness cannot be judged (the test compares NaN) is emitted as a line, and a
//   cubic piece whose four points coincide is emitted as one zero-length line;
// - at most kMaxCurveSegments LineTo calls per curve: once reached, the rest of the curve is
//   emitted as one line to its end point; an arc emits at most kMaxCurveSegments intermediate
//   points, its step never being smaller than its sweep / kMaxCurveSegments.
// No curve inside even the largest image comes near the cap: a quadratic whose control point lies
// a million pixels off its chord needs about 1,500 segments (a billion pixels, about 47,000).
//
// Clipping. Given a clip rectangle (clip.hpp), a tracer emits a piece that lies wholly outside it
// as one straight line: a Bézier piece whose control points' box misses the rectangle, an arc
// piece whose chord's box, grown by how far the arc bulges from it, misses it. The piece and its
// chord enclose only points outside the rectangle, so neither a fill's winding nor a stroke
// inside it changes, and a dot of a billion pixels' radius costs a few dozen segments. A curve
// that stays inside the rectangle is traced exactly as without one.

#include <array>
#include <cstddef>
#include <utility>

#include "tickmark/drawing/internal/clip.hpp"
#include "tickmark/drawing/internal/flattener.hpp"

namespace tickmark::drawing {

// A quadratic Bézier [x0, y0, x1, y1, x2, y2]: start, control point, end.
using QuadCurve = std::array<double, 6>;
// A cubic Bézier [x0, y0, x1, y1, x2, y2, x3, y3]: start, two control points, end.
using CubicCurve = std::array<double, 8>;

// The number of curve pieces the tracers keep on their stack.
inline constexpr int kCurveStackDepth = 32;
// The most LineTo calls one TraceQuad, TraceCubic or TraceArc makes. Keeps a curve that cannot be
// flattened, or an arc of a huge radius or sweep, from emitting without bound (2^31 segments for a
// curve split down to the last stack slot everywhere).
inline constexpr std::size_t kMaxCurveSegments = std::size_t{1} << 16;

// Splits c at t = 1/2: c1 = [p0, m01, m], c2 = [m, m12, p2], with m01 and m12 the midpoints of
// the control polygon's sides and m the midpoint of those. c1 and c2 may be the storage of c.
void SubdivideQuad(const QuadCurve& c, QuadCurve& c1, QuadCurve& c2) noexcept;
// Splits c at t = 1/2: c1 = [p0, m01, m012, m], c2 = [m, m123, m23, p3]. c1 and c2 may be the
// storage of c.
void SubdivideCubic(const CubicCurve& c, CubicCurve& c1, CubicCurve& c2) noexcept;

// Emits quad as LineTo calls, the last one to its end point. A piece is flat when d^2 <
// flatteningThreshold * (dx^2 + dy^2), with (dx, dy) its chord and d = |(x1 - x2) dy - (y1 - y2)
// dx| (the control point's offset from the chord times the chord's length). When d is exactly 0
// (the control point on the chord's line, or all three points coinciding) tracing stops at once:
// nothing more is emitted for the curve, including pieces still on the stack.
// With clip, pieces outside it are emitted as lines (see the file comment).
void TraceQuad(Liner& t, const QuadCurve& quad, double flatteningThreshold,
               const ClipRect* clip = nullptr);

// Emits cubic as LineTo calls, the last one to its end point. A piece is flat when (d2 + d3)^2 <
// flatteningThreshold * (dx^2 + dy^2), with (dx, dy) its chord and d2, d3 the two control points'
// offsets from the chord times its length. A curve whose four points coincide emits one LineTo.
// With clip, pieces outside it are emitted as lines.
void TraceCubic(Liner& t, const CubicCurve& cubic, double flatteningThreshold,
                const ClipRect* clip = nullptr);

// Emits the intermediate points of the elliptical arc around (x, y) with radii rx, ry from angle
// start sweeping angle (clockwise on screen when angle >= 0) and returns its end point
// (x + cos(start + angle) rx, y + sin(start + angle) ry), which it does not emit. The angular step
// is da = 2 acos(ra / (ra + 0.125 / scale)) with ra = (|rx| + |ry|) / 2, so that a chord deviates
// from the arc by at most 0.125 pixel at that scale; points are emitted at start + k da while they
// are more than a quarter step before the end. A step that is NaN (negative scale) or smaller than
// |angle| / kMaxCurveSegments (huge radius) is raised to the latter. When any value but scale is
// not finite, nothing is emitted and the (possibly non-finite) end point is returned. With clip,
// an arc whose box (x -+ |rx|, y -+ |ry|) is not inside it emits the points start + k da of the
// pieces that can reach it, and each run of them that cannot as one SkipTo to its last point with
// the length of its steps (a run reaching the end stops at the point before it).
[[nodiscard]] std::pair<double, double> TraceArc(Liner& t, double x, double y, double rx, double ry,
                                                 double start, double angle, double scale,
                                                 const ClipRect* clip = nullptr);

}  // namespace tickmark::drawing
