#pragma once
// Arithmetic progressions, and the shortcuts that make sample data from them.
//
//   tickmark::seq::Range(1, 10);              // {1, 2, ..., 10}
//   tickmark::seq::Range(10, 1);              // {10, 9, ..., 1}
//   tickmark::seq::RangeWithStep(0, 10, 3);   // {0, 3, 6, 9}

#include <vector>

#include "tickmark/seq/provider.hpp"

namespace tickmark::seq {

// The progression from start towards end in steps of step. The step is a magnitude: its sign is
// ignored and the direction comes from comparing start and end, so the last value never passes end.
//
// Len() is trunc(|end - start| / |step|) + 1, saturating at Unbounded: a step of 0 between distinct
// ends (or an infinite span) never arrives and reads as Unbounded; start == end gives one value,
// whatever the step; a NaN bound or step gives one value.
class Linear final : public Provider {
 public:
  // Values from start toward end by the magnitude of step.
  Linear(double start, double end, double step) noexcept : start_(start), end_(end), step_(step) {}

  // start + |step| * index when end > start, else start - |step| * index. Any index is computed by
  // that formula; none is refused.
  [[nodiscard]] double GetValue(int index) const noexcept override;
  [[nodiscard]] int Len() const noexcept override;

  // The first value.
  [[nodiscard]] double Start() const noexcept { return start_; }
  // The bound the values walk toward.
  [[nodiscard]] double End() const noexcept { return end_; }
  // The step as given (its sign included).
  [[nodiscard]] double Step() const noexcept { return step_; }

 private:
  double start_{};
  double end_{};
  double step_{};
};

// The values of Linear(start, end, 1). Throws Error "cannot make an array of an unbounded sequence"
// when the progression is Unbounded (an infinite bound, or more than 2^31 - 2 values).
[[nodiscard]] std::vector<double> Range(double start, double end);

// The values of Linear(start, end, step); throws Error as Range does (also for a step of 0 between
// distinct ends).
[[nodiscard]] std::vector<double> RangeWithStep(double start, double end, double step);

}  // namespace tickmark::seq
