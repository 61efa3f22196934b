#pragma once
// The window of inner points a regression series fits and reports: Limit points from Offset on.
// Internal to the regression series.

#include <algorithm>
#include <cstdint>

namespace tickmark::detail {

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
  RegressionWindow w;
  w.Limit = limit > 0 ? limit : innerLen;
  w.Offset = std::max(offset, 0);
  const std::int64_t len = std::min<std::int64_t>(w.Limit, std::int64_t{innerLen} - w.Offset);
  w.Len = static_cast<int>(std::max<std::int64_t>(len, 0));
  w.End = static_cast<int>(
      std::min<std::int64_t>(std::int64_t{w.Offset} + w.Limit, std::int64_t{innerLen} - 1));
  return w;
}

}  // namespace tickmark::detail
