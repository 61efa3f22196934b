#pragma once
// The window of inner points a regression series fits and reports: Limit points from Offset on.
// Internal to the regression series, with the reads they share.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "tickmark/series/series.hpp"

namespace tickmark::internal {

// The window over an inner series of innerLen points. A negative Limit or Offset counts as 0
// (unset), and so does a negative innerLen. All arithmetic runs in 64 bits, so Offset + Limit never
// overflows.
struct RegressionWindow {
  int Limit = 0;   // Limit when positive, else innerLen
  int Offset = 0;  // Offset when positive, else 0
  int Len = 0;     // min(Limit, innerLen - Offset), never negative
  int End = 0;     // min(Offset + Limit, innerLen - 1): the fit covers [Offset, End)

  // The number of points the fit covers (0 when End <= Offset).
  [[nodiscard]] int FitCount() const noexcept { return std::max(0, End - Offset); }
};

[[nodiscard]] inline RegressionWindow MakeRegressionWindow(int limit, int offset,
                                                           int innerLen) noexcept {
  innerLen = std::max(innerLen, 0);
  RegressionWindow w{};
  w.Limit = limit > 0 ? limit : innerLen;
  w.Offset = std::max(offset, 0);
  const std::int64_t len = std::min<std::int64_t>(w.Limit, std::int64_t{innerLen} - w.Offset);
  w.Len = static_cast<int>(std::max<std::int64_t>(len, 0));
  w.End = static_cast<int>(
      std::min<std::int64_t>(std::int64_t{w.Offset} + w.Limit, std::int64_t{innerLen} - 1));
  return w;
}

// The window of series s over its inner series (s has the fields Limit, Offset, InnerSeries).
template <class S>
[[nodiscard]] RegressionWindow WindowOf(const S& s) {
  return MakeRegressionWindow(s.Limit, s.Offset, s.InnerSeries ? s.InnerSeries->Len() : 0);
}

// The fitted point at window index: (inner x at index + Offset, fitted(x)), after ensure() has
// made the fit; (0, 0) for an index outside [0, Len) (and so without an inner series).
template <class Ensure, class Fitted>
[[nodiscard]] std::pair<double, double> FittedPointAt(const ValuesProvider* inner,
                                                      const RegressionWindow& w, int index,
                                                      const Ensure& ensure, const Fitted& fitted) {
  if (inner == nullptr || index < 0 || index >= w.Len) return {0, 0};
  ensure();
  const double x = inner->GetValues(index + w.Offset).first;
  return {x, fitted(x)};
}

// The fitted point at the inner index End; (0, 0) without an inner series or for an empty one.
template <class Ensure, class Fitted>
[[nodiscard]] std::pair<double, double> FittedPointAtEnd(const ValuesProvider* inner,
                                                         const RegressionWindow& w,
                                                         const Ensure& ensure,
                                                         const Fitted& fitted) {
  if (inner == nullptr || w.End < 0) return {0, 0};
  ensure();
  const double x = inner->GetValues(w.End).first;
  return {x, fitted(x)};
}

// The x and y values of the inner points the fit covers, [Offset, End).
struct FitPoints {
  std::vector<double> X{};
  std::vector<double> Y{};
};
[[nodiscard]] inline FitPoints ReadFitPoints(const ValuesProvider& inner,
                                             const RegressionWindow& w) {
  const auto count = static_cast<std::size_t>(w.FitCount());
  FitPoints p{std::vector<double>(count), std::vector<double>(count)};
  for (std::size_t i = 0; i < count; ++i) {
    std::tie(p.X[i], p.Y[i]) = inner.GetValues(w.Offset + static_cast<int>(i));
  }
  return p;
}

}  // namespace tickmark::internal
