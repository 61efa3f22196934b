/*
 * Turns n names into n + 2 ticks, the outer two without text.
 */
#include "tickmark/axis/category_ticks.hpp"

namespace tickmark {

std::vector<Tick> CategoryTicks(const std::vector<std::string>& labels) {
  std::vector<Tick> ticks;
  if (labels.empty()) return ticks;
  ticks.reserve(labels.size() + 2);
  ticks.push_back({.Value = -0.5});
  for (std::size_t i = 0; i < labels.size(); ++i) {
    ticks.push_back({.Value = static_cast<double>(i), .Label = labels[i]});
  }
  // Three labels end at 3 - 0.5 = 2.5, half a step past the last at 2.
  ticks.push_back({.Value = static_cast<double>(labels.size()) - 0.5});
  return ticks;
}

}  // namespace tickmark
