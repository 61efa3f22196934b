#pragma once
// Labelled values: the input of bar and pie charts.
//
//   tickmark::Values vs{{.Label = "Blue", .Value = 10}, {.Label = "Green", .Value = 5}};
//   vs.Values();             // {10, 5}
//   vs.ValuesNormalized();   // {0.6666, 0.3333}: shares, rounded down to multiples of 0.0001
//   vs.Normalize();          // the positive elements with their shares as values

#include <string>
#include <vector>

#include "tickmark/backend/style.hpp"

namespace tickmark {

// One labelled value: a bar of a bar chart or a slice of a pie chart.
struct Value {
  tickmark::Style Style{};  // overrides the chart's defaults for this bar or slice
  std::string Label{};      // drawn under the bar or on the slice; empty: no label
  double Value = 0;         // the number charted
};

// A sequence of labelled values, in drawing order. Behaves as a std::vector<Value>.
//
// Shares are rounded down to a multiple of 0.0001 (0.0001 * floor(v / sum / 0.0001)), so the
// shares of positive values can sum to a little less than 1. A sum that overflows to infinity
// although every value is finite is computed on scaled values instead, so huge values still get
// their shares. A sum of 0 gives infinite or NaN shares, and NaN or infinite values give NaN or
// zero shares: callers that chart shares (the pie chart) check their values first.
class ValueList : public std::vector<Value> {
 public:
  using std::vector<Value>::vector;

  // Each element's Value, in order.
  [[nodiscard]] std::vector<double> Values() const;
  // Values() as shares of their sum (zero and negative values count in the sum); same length.
  [[nodiscard]] std::vector<double> ValuesNormalized() const;
  // The elements whose Value is greater than 0, in order, with Style and Label kept and Value
  // replaced by its share of the sum of all values (zero and negative ones included, so a share
  // can exceed 1: 5 and -1 give the single share 1.25). Can be shorter than the receiver, or empty.
  [[nodiscard]] ValueList Normalize() const;
};

// The name the charts use for a sequence of labelled values.
using Values = ValueList;

}  // namespace tickmark
