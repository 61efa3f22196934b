/*
 * Lays n labels on a linear range from 0 to n and hands out one tick for each, in the order given.
 */
#include "tickmark/axis/category_range.hpp"

namespace tickmark {

// The base is built before labels_, so labels.size() is read before the vector is moved from.
CategoryRange::CategoryRange(std::vector<std::string> labels, bool descending)
    : ContinuousRange({.Min = 0,
                       .Max = static_cast<double>(labels.size()),
                       .Domain = 0,
                       .Descending = descending}),
      labels_(std::move(labels)) {}

std::vector<Tick> CategoryRange::GetTicks(Renderer& /*r*/, const Style& /*defaults*/,
                                          const ValueFormatter& /*vf*/) const {
  std::vector<Tick> ticks;
  ticks.reserve(labels_.size());
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    // Three labels give ticks at 0.5, 1.5 and 2.5.
    ticks.push_back({.Value = static_cast<double>(i) + 0.5, .Label = labels_[i]});
  }
  return ticks;
}

std::shared_ptr<CategoryRange> MakeCategoryRange(std::vector<std::string> labels, bool topDown) {
  return std::make_shared<CategoryRange>(std::move(labels), topDown);
}

}  // namespace tickmark
