#pragma once
// Fixtures shared by the x and y axis tests: a 100 x 100 canvas, three ticks over 1..3 and the
// chart's usual axis defaults.

#include <vector>

#include "tickmark/axis/tick.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/continuous_range.hpp"

namespace tickmark::testing {

inline const Box kCanvas = NewBox(0, 0, 100, 100);
inline const std::vector<Tick> kTicks{{1, "1.0"}, {2, "2.0"}, {3, "3.0"}};
inline const Style kDefaults{.StrokeWidth = 1, .StrokeColor = {51, 51, 51, 255}, .FontSize = 10};

// The range 1..3 over a 100 pixel domain.
inline ContinuousRange OneToThree() {
  return ContinuousRange({.Min = 1, .Max = 3, .Domain = 100});
}

}  // namespace tickmark::testing
