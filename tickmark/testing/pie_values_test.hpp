#pragma once
// The seven labelled values of the usual example pie, shared by the value and pie chart tests and
// the pie benchmark.

#include "tickmark/chart/value.hpp"

namespace tickmark::testing {

// Seven slices of falling size (10 down to 2) with short, odd and repeated-letter labels.
inline Values SevenSlices() {
  return {{.Label = "Blue", .Value = 10}, {.Label = "Green", .Value = 9},
          {.Label = "Gray", .Value = 8},  {.Label = "Orange", .Value = 7},
          {.Label = "HEANG", .Value = 6}, {.Label = "??", .Value = 5},
          {.Label = "!!", .Value = 2}};
}

}  // namespace tickmark::testing
