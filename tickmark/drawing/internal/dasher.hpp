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

#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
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

// The work of a dashed stroke, beyond what it costs solid, has a bound. A dash's stroke records
// work along its outline: its two sides, as long as the dash (the solid stroke's own work), and
// its two ends, each as long as the stroke is wide (up to the image's diagonal). Ends of up to
// kFreeDashEndPeriods pattern periods per dash, together, are free: a stroke up to 8 times wider
// than its period costs at most about that many times its solid stroke, and a solid stroke's work
// grows with its own length. Only a stroke much wider than its period pays, the excess for each
// dash, and once the excesses of one stroke add up to kDashEndBudgetPerPixel pixels of outline
// for each pixel of the image, the rest of the stroke is drawn solid: its dashes, far wider than
// they are apart, then cover the image over and over (a pie's outline stroked wider than the
// image, thousands of flattened segments each cut into dashes that cross all of it, would cost
// minutes).
//
// The pattern periods of dash ends that each dash has free.
inline constexpr double kFreeDashEndPeriods = 16;
// The pixels of dash ends beyond the free share one stroke may add, per pixel of the image.
inline constexpr double kDashEndBudgetPerPixel = 1;

// What a dasher may leave out of one stroke, in user units.
struct DashBounds {
  // The rectangle the stroke's pixels lie in (ClipRectFor with no margin).
  ClipRect Image{};
  // The stroke's half width (NaN or negative counts as 0).
  double HalfWidth = 0;
  // The total length, in user units, the dashes' ends may take beyond their free share, each
  // dash 2 min(2 HalfWidth, Image's diagonal) - kFreeDashEndPeriods periods
  // (kDashEndBudgetPerPixel); unbounded by default.
  double EndBudget = HUGE_VAL;
};

// A Flattener that cuts each sub-path by a dash pattern and forwards the pieces to the next stage
// (not owned, must outlive the converter).
//
// - MoveTo forwards MoveTo, and restarts the pattern: entry 0, advanced by the offset.
// - LineTo forwards the pieces of the segment. A segment whose length is not finite is forwarded
//   whole in the current on/off state and does not advance the pattern.
// - LineJoin and End are forwarded. Close is forwarded only while the sub-path is still one piece
//   (no boundary crossed since MoveTo): closing a cut sub-path would join its last dash to that
//   dash's own start and wipe it out.
// - With bounds, the parts of a segment whose stroke cannot reach the image are not cut: the
//   pattern advances over them by arithmetic, and the next stage sees End there and a MoveTo
//   where the segment comes back. They are the parts outside the image grown by the half width,
//   and the parts beside the image: a piece's stroke (butt ends) reaches only across the segment,
//   so a piece whose span along the segment's direction misses the image's misses the image,
//   however wide the stroke is. A dash that runs on across the segment's start or end is cut as
//   without bounds, so the corner it makes with the next segment stays. A long segment far
//   outside the image thus costs as little as a short one, a stroke wider than the image cuts
//   only the dashes that cross it, and the dashes that can reach the image keep their places.
//   Segments inside it are dashed as without bounds. Once the dashes' ends have spent the
//   budget, the rest of the stroke (this sub-path and the next ones) is forwarded solid.
class DashVertexConverter final : public Flattener {
 public:
  // Dashes the stream with the pattern, starting dashOffset into it, and feeds next.
  DashVertexConverter(std::span<const double> dash, double dashOffset, Flattener& next);
  // The same, leaving out what cannot reach bounds.Image (see the class comment).
  DashVertexConverter(std::span<const double> dash, double dashOffset, const DashBounds& bounds,
                      Flattener& next);

  // The pattern was rejected (see the guarantees): every call is forwarded unchanged.
  [[nodiscard]] bool IsSolid() const noexcept { return dash_.empty(); }

  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  // A stretch outside the clip rectangle of a curve's tracer: the pattern advances over length.
  void SkipTo(double x, double y, double length) override;
  void LineJoin() override { next_->LineJoin(); }
  void Close() override;
  void End() override { next_->End(); }

 private:
  // Forwards the piece ending at (x, y) in the current state: LineTo when on, End and MoveTo when
  // off.
  void emit(double x, double y);
  // Where the pattern stands: an entry and how far into it.
  struct Phase {
    std::size_t Entry = 0;
    double Distance = 0;
  };
  // The phase length units past the current one, its distance below its entry's length.
  [[nodiscard]] Phase advanced(double length) const;
  // Moves past the entries the advance has passed (only an offset can pass one) and returns what
  // is left of the current entry.
  double settle();
  // Dashes the segment from the current point to (x, y).
  void dashTo(double x, double y);
  // Advances the pattern over length units without drawing, to (x, y): End, then MoveTo(x, y).
  void skipTo(double length, double x, double y);
  // The parameter span of the segment from the current point to (x, y) whose pieces' strokes
  // reach across into the image: [0, 1] when it is all of the segment or cannot be judged.
  [[nodiscard]] std::pair<double, double> besideSpan(double x, double y) const;
  // Dashes the segment to (x, y) whose part within [t0, t1] can reach the image, the parts before
  // and after being skipped; keepStart, keepEnd: a dash running on across that end of the
  // segment is cut there as without bounds.
  void dashPart(double x, double y, double t0, double t1, bool keepStart, bool keepEnd);
  // Counts a dash begun against the budget; once spent, the stroke goes on solid.
  void spendDash();

  Flattener* next_{};
  // The current point.
  double x_ = 0, y_ = 0;
  // How far the pattern has advanced into the current entry.
  double distance_ = 0;
  std::vector<double> dash_{};
  std::size_t currentDash_ = 0;
  double dashOffset_ = 0;
  double period_ = 0;  // the pattern's sum
  // The image rectangle and its growth by the half width (none when that is not finite).
  std::optional<ClipRect> image_{};
  std::optional<ClipRect> clip_{};
  // What each dash's ends add to the budget, and what is left of it.
  double dashCost_ = 0;
  double budgetLeft_ = HUGE_VAL;
  // The budget is spent: everything is forwarded solid.
  bool solid_ = false;
  // A boundary was crossed since the last MoveTo.
  bool cut_ = false;
};

}  // namespace tickmark::drawing
