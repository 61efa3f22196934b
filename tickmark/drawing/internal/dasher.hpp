#pragma once
// Dashing: a flattened path cut into on and off pieces before stroking.
//
//   LineStroker stroker(toPixels);
//   DashVertexConverter dasher(std::vector<double>{10, 5}, 0, stroker);
//   Flatten(path, dasher, tr.GetScale());   // 10 on, 5 off, restarting at every MoveTo
//
// The pattern's entries alternate on (even index) and off (odd index) lengths in user units. The
// advance carries across the segments of a sub-path, so a dash may span corners; every MoveTo
// restarts the pattern at the offset. Each dash reaches the next stage as its own sub-path: at
// the end of a dash the converter sends a LineTo to the boundary, and at the end of the following
// gap End() and a MoveTo to the boundary (so a dash's End comes only when its gap ends, or with
// the path's own End). A piece ending exactly on a boundary produces a zero-length segment, which
// the stroker ignores.
//
// Guarantees: a dashing pattern has an even number of finite, non-negative entries with a finite,
// positive sum, and an offset in [0, sum). The constructor makes them hold:
// - a pattern that is empty, has an entry that is negative or not finite, or whose sum is not a
//   finite positive number draws solid: every call is forwarded unchanged;
// - an odd number of entries is repeated once, as SVG does ({5} is 5 on, 5 off; {10, 5, 3} is
//   10 on, 5 off, 3 on, 10 off, 5 on, 3 off);
// - the offset is taken modulo the sum, a negative offset counting back from the pattern's end
//   (offset -3 with {10, 5} starts 12 into the pattern); a non-finite offset counts as 0.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "tickmark/drawing/internal/clip.hpp"
#include "tickmark/drawing/internal/flattener.hpp"

namespace tickmark::drawing {

// The most dash boundaries one segment is cut at. Beyond it the dashes are far below a pixel for
// any segment that crosses even the largest image (a period of 0.05 pixel along a 16384-pixel
// square's diagonal), and without it a pattern of tiny entries over a long segment would emit
// without bound. The rest of a segment that reaches the cap is drawn in the state it is in (on or
// off), and the current entry then starts afresh at the segment's end.
inline constexpr std::size_t kMaxDashBoundariesPerSegment = 1'000'000;

// The shortest dash period, in pixels, that a graphic context cuts into dashes. A finer pattern
// cannot show as dashes on the pixel grid (they average out within each pixel), and cutting it
// would cost a boundary per fraction of a pixel along the whole stroke (a million per segment at a
// period of 1e-5, seconds for a pie's outline): the context strokes it solid instead, at the
// pattern's on fraction of the colour's opacity, which is what the dashes average to.
inline constexpr double kMinDashPeriodPixels = 1;

// The length of one round of a drawable pattern (its sum, twice that for an odd number of
// entries), and the fraction of it that is on (the entries at even indexes of the repeated
// pattern); both 0 for a pattern that is not drawable.
struct DashPeriod {
  double Length = 0;
  double OnFraction = 0;
};
[[nodiscard]] DashPeriod PeriodOf(std::span<const double> dash) noexcept;

// Whether dash keeps the guarantees above without normalising: entries finite and not negative,
// with a finite positive sum (the empty pattern does not).
[[nodiscard]] bool IsDrawablePattern(std::span<const double> dash) noexcept;

// A Flattener that cuts each sub-path by a dash pattern and forwards the pieces to the next stage
// (not owned, must outlive the converter).
//
// - MoveTo forwards MoveTo, and restarts the pattern: entry 0, advanced by the offset.
// - LineTo forwards the pieces of the segment. A segment whose length is not finite is forwarded
//   whole in the current on/off state and does not advance the pattern.
// - LineJoin and End are forwarded. Close is forwarded only while the sub-path is still one piece
//   (no boundary crossed since MoveTo): closing a cut sub-path would join its last dash to that
//   dash's own start and wipe it out.
// - With a clip rectangle, the parts of a segment outside it are not cut: the pattern advances
//   over them by arithmetic, and the next stage sees End there and a MoveTo where the segment
//   comes back. A long segment far outside the image thus costs as little as a short one, and the
//   dashes inside the rectangle keep their places. Segments inside it are dashed as without one.
class DashVertexConverter final : public Flattener {
 public:
  // Dashes the stream with the pattern, starting dashOffset into it, and feeds next.
  DashVertexConverter(std::span<const double> dash, double dashOffset, Flattener& next);
  // The same, leaving out what lies outside clip (see the class comment).
  DashVertexConverter(std::span<const double> dash, double dashOffset, const ClipRect& clip,
                      Flattener& next);

  // The pattern was rejected (see the guarantees): every call is forwarded unchanged.
  [[nodiscard]] bool IsSolid() const noexcept { return dash_.empty(); }

  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void LineJoin() override { next_->LineJoin(); }
  void Close() override;
  void End() override { next_->End(); }

 private:
  // Forwards the piece ending at (x, y) in the current state: LineTo when on, End and MoveTo when
  // off.
  void emit(double x, double y);
  // Dashes the segment from the current point to (x, y).
  void dashTo(double x, double y);
  // Advances the pattern over length units without drawing, to (x, y): End, then MoveTo(x, y).
  void skipTo(double length, double x, double y);

  Flattener* next_{};
  // The current point.
  double x_ = 0, y_ = 0;
  // How far the pattern has advanced into the current entry.
  double distance_ = 0;
  std::vector<double> dash_{};
  std::size_t currentDash_ = 0;
  double dashOffset_ = 0;
  double period_ = 0;  // the pattern's sum
  std::optional<ClipRect> clip_{};
  // A boundary was crossed since the last MoveTo.
  bool cut_ = false;
};

}  // namespace tickmark::drawing
