#pragma once
// Ticks for a category axis: one labelled tick per category at positions 0, 1, 2, ..., as box
// plots place their boxes, and an unlabelled tick half a category beyond each end, so that an
// axis given these ticks (XAxis.Ticks or YAxis.Ticks) spans the outer boxes whole.
//
//   chart.XAxis.Ticks = tickmark::CategoryTicks(boxes->Labels());

#include <string>
#include <vector>

#include "tickmark/axis/tick.hpp"

namespace tickmark {

// (-0.5, ""), (0, labels[0]), ..., (n - 1, labels[n - 1]), (n - 0.5, ""); empty for no labels.
[[nodiscard]] std::vector<Tick> CategoryTicks(const std::vector<std::string>& labels);

}  // namespace tickmark
