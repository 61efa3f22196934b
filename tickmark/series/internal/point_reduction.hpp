#pragma once
// Point reduction for dense line series: of every run of consecutive points in one pixel column,
// only the first, the lowest, the highest and the last are drawn (the M4 method).
//
//   ColumnReducer reduce;
//   for (const PixelPoint& p : points) reduce.Add(p, [&](PixelPoint q) { r.LineTo(q.X, q.Y); });
//   reduce.Flush([&](PixelPoint q) { r.LineTo(q.X, q.Y); });
//
// Within a column the line only runs up and down, so the kept points span the same rows and join
// the neighbouring columns at the same points: the reduced line covers the same pixels. Only the
// anti-aliased edge of a column can change, because a rasteriser adds the coverage of strokes
// that overlap inside one pixel. A series of a million points over a thousand columns keeps at
// most four thousand.

#include <cstddef>
#include <cstdint>

namespace tickmark::internal {

// A point in integer pixel coordinates.
struct PixelPoint {
  // Column and row.
  std::int64_t X = 0;
  std::int64_t Y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// A line series is reduced when it holds more than this many points per pixel column of its
// canvas on average. Below four a column cannot lose a point; at eight the reduction has work to
// do while no chart of the gallery comes near (their densest series has 0.8 points a column).
inline constexpr std::int64_t kReducePointsPerColumn = 8;

// Whether a series of n points over a canvas width columns wide is reduced by default.
[[nodiscard]] constexpr bool ShouldReducePoints(std::int64_t n, std::int64_t width) noexcept {
  return n / kReducePointsPerColumn > (width > 0 ? width : 0);
}

// The streaming M4 reduction: Add each point in drawing order, then Flush. The points handed to
// emit are a subsequence of those added, in their order: for each run of consecutive points with
// the same X, its first, its extremes in Y (the one that comes first of the two first) and its
// last, each once.
class ColumnReducer {
 public:
  // Takes the next point; emits the kept points of the previous run when p starts a new one.
  template <class Emit>
  void Add(PixelPoint p, Emit&& emit) {
    if (count_ == 0 || p.X != first_.X) {
      Flush(emit);
      first_ = min_ = max_ = last_ = p;
      minAt_ = maxAt_ = lastAt_ = 0;
      count_ = 1;
      return;
    }
    if (p.Y < min_.Y) {
      min_ = p;
      minAt_ = count_;
    }
    if (p.Y > max_.Y) {
      max_ = p;
      maxAt_ = count_;
    }
    last_ = p;
    lastAt_ = count_;
    ++count_;
  }

  // Emits the kept points of the current run; the reducer is then empty.
  template <class Emit>
  void Flush(Emit&& emit) {
    if (count_ == 0) return;
    emit(first_);
    // The extremes in the order they came, each unless it is the first or the last point.
    const bool minFirst = minAt_ <= maxAt_;
    const PixelPoint& a = minFirst ? min_ : max_;
    const PixelPoint& b = minFirst ? max_ : min_;
    const std::size_t aAt = minFirst ? minAt_ : maxAt_, bAt = minFirst ? maxAt_ : minAt_;
    if (aAt != 0 && aAt != lastAt_) emit(a);
    if (bAt != 0 && bAt != lastAt_ && bAt != aAt) emit(b);
    if (lastAt_ != 0) emit(last_);
    count_ = 0;
  }

 private:
  PixelPoint first_, min_, max_, last_;
  std::size_t minAt_ = 0, maxAt_ = 0, lastAt_ = 0, count_ = 0;
};

}  // namespace tickmark::internal
