#pragma once
// A ValuesProvider for tests of derived series: it counts its reads and fails the running test
// when it is read outside [0, Len()), so a test proves that a series never reads out of bounds.

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/series/series.hpp"

namespace tickmark::testing {

class StrictValues : public ValuesProvider {
 public:
  StrictValues(std::vector<double> xs, std::vector<double> ys)
      : XValues(std::move(xs)), YValues(std::move(ys)) {}
  // Points (1, ys[0]), (2, ys[1]), ...
  explicit StrictValues(std::vector<double> ys) : YValues(std::move(ys)) {
    for (std::size_t i = 0; i < YValues.size(); ++i)
      XValues.push_back(static_cast<double>(i + 1));
  }

  std::vector<double> XValues;
  std::vector<double> YValues;
  mutable int Reads = 0;

  [[nodiscard]] int Len() const override { return static_cast<int>(YValues.size()); }
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override {
    if (index < 0 || index >= Len()) {
      ADD_FAILURE() << "read of index " << index << " outside [0, " << Len() << ")";
      return {0, 0};
    }
    ++Reads;
    const auto i = static_cast<std::size_t>(index);
    return {XValues[i], YValues[i]};
  }
};

// from, from + 1, ... to (or downwards when to < from).
inline std::vector<double> Steps(double from, double to) {
  std::vector<double> out;
  const double step = from <= to ? 1 : -1;
  for (double v = from; step > 0 ? v <= to : v >= to; v += step)
    out.push_back(v);
  return out;
}

// The message of a Validate result; empty for none.
inline std::string Message(const std::optional<Error>& e) {
  return e ? std::string(e->what()) : "";
}

// The indexes outside [0, len) that reads must answer with zeros.
inline std::vector<int> IndexesOutside(int len) {
  return {-1, len, len + 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
}

}  // namespace tickmark::testing
